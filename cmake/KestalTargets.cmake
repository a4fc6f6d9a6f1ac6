# Helpers that keep every folder's CMakeLists.txt short. Sources are globbed per folder
# (not recursively), so adding a class to a folder needs no build-file edit.

set(KESTAL_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Debug information for the tests, the benchmarks and the tools that serve them: function
# names and lines, which is what their stack traces show, at a quarter less compile time than
# full information. The product itself keeps the build type's.
set(KESTAL_TEST_DEBUG_INFO
    $<$<AND:$<CONFIG:RelWithDebInfo>,$<CXX_COMPILER_ID:GNU>>:-g1>
    $<$<AND:$<CONFIG:RelWithDebInfo>,$<CXX_COMPILER_ID:Clang>>:-gline-tables-only>)
if(KESTAL_LLD)
    set(KESTAL_TEST_LINK_OPTIONS -fuse-ld=lld)
endif()

# kestal_library(<name> DIRS <folders relative to the top> LINK <libraries>)
function(kestal_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LINK" ${ARGN})
    set(sources)
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB dir_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${dir_sources})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} PUBLIC ${ARG_LINK})
        target_compile_options(${name} PRIVATE ${KESTAL_WARNINGS})
        # The fuzzers link these libraries: their coverage guides the search.
        if(KESTAL_FUZZ)
            target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${name} INTERFACE ${ARG_LINK})
    endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(kestal_add_subdirectories)
    file(GLOB subfolders LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
    foreach(subfolder IN LISTS subfolders)
        if(IS_DIRECTORY "${subfolder}" AND EXISTS "${subfolder}/CMakeLists.txt")
            add_subdirectory("${subfolder}")
        endif()
    endforeach()
endfunction()
