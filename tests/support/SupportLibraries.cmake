# Fixtures compiled once for the tests and the benchmarks, which are configured
# independently of each other: they need no test framework.
include_guard(GLOBAL)

# The layout host built from a layout text.
add_library(kestal_test_support_layout STATIC ${CMAKE_CURRENT_LIST_DIR}/LayoutTestSupport.cpp)
target_link_libraries(kestal_test_support_layout PUBLIC kestal_layout)
target_include_directories(kestal_test_support_layout PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(kestal_test_support_layout PRIVATE ${KESTAL_WARNINGS})

# In-process MIDI ports joined in pairs, to attach the emulator without a device.
add_library(kestal_test_support_midi STATIC ${CMAKE_CURRENT_LIST_DIR}/LoopbackMidiPorts.cpp)
target_link_libraries(kestal_test_support_midi PUBLIC kestal_core)
target_include_directories(kestal_test_support_midi PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(kestal_test_support_midi PRIVATE ${KESTAL_WARNINGS})
