# The layout fixture, compiled once for the tests and the benchmarks, which are configured
# independently of each other: it needs no test framework.
include_guard(GLOBAL)

add_library(kestal_test_support_layout STATIC ${CMAKE_CURRENT_LIST_DIR}/LayoutTestSupport.cpp)
target_link_libraries(kestal_test_support_layout PUBLIC kestal_ui)
target_include_directories(kestal_test_support_layout PUBLIC "${PROJECT_SOURCE_DIR}")
target_compile_options(kestal_test_support_layout PRIVATE ${KESTAL_WARNINGS})
