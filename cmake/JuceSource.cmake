# Where JUCE comes from: the installed JUCE package by default, or a JUCE source tree named
# at configure time (-DKESTAL_JUCE_DIR=/path/to/JUCE), which is then built with the project.
# Either way the same juce:: module targets and JUCE's CMake functions are there afterwards.

set(KESTAL_JUCE_DIR "" CACHE PATH "A JUCE source tree to build with instead of the installed JUCE package")

if(KESTAL_JUCE_DIR)
    get_filename_component(kestal_juce_dir "${KESTAL_JUCE_DIR}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
    foreach(expected IN ITEMS CMakeLists.txt modules/juce_core/juce_core.h extras/Build/CMake/JUCEUtils.cmake)
        if(NOT EXISTS "${kestal_juce_dir}/${expected}")
            message(FATAL_ERROR
                "KESTAL_JUCE_DIR is \"${KESTAL_JUCE_DIR}\", which is not a JUCE source tree: "
                "${kestal_juce_dir}/${expected} does not exist. Name the top folder of a JUCE 7 "
                "source tree, or leave KESTAL_JUCE_DIR empty to use the installed JUCE package.")
        endif()
    endforeach()
    message(STATUS "JUCE from the source tree ${kestal_juce_dir}")
    add_subdirectory("${kestal_juce_dir}" "${CMAKE_BINARY_DIR}/JUCE" EXCLUDE_FROM_ALL)
else()
    find_package(JUCE CONFIG REQUIRED)
endif()
