# Precompiled JUCE headers (and GoogleTest's, for the tests), shared by every target of the
# project that compiles against JUCE. Parsing these headers is about half of what a source of
# this project costs to compile; clang loads a precompiled header lazily and saves most of
# that. GCC is left out by default: on the machines measured, loading its precompiled header
# (hundreds of megabytes) cost as much as the parsing it saves.
#
# A precompiled header can only be used with the same compiler options and macro values it
# was made with, so there is one per kind of target: JUCE without or with its GUI modules,
# without or with the test framework, and for the libraries that the fuzzers' coverage
# instruments. Each is made once, by a target of its own, and reused by all of that kind.

if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(kestal_precompile_default ON)
else()
    set(kestal_precompile_default OFF)
endif()
option(KESTAL_PRECOMPILE_HEADERS "Precompile the JUCE and test framework headers"
       ${kestal_precompile_default})

set(KESTAL_PCH_CORE_HEADERS
    <juce_core/juce_core.h>
    <juce_cryptography/juce_cryptography.h>
    <juce_events/juce_events.h>
    <juce_data_structures/juce_data_structures.h>
    <juce_audio_basics/juce_audio_basics.h>
    <juce_audio_devices/juce_audio_devices.h>)
set(KESTAL_PCH_GUI_HEADERS
    ${KESTAL_PCH_CORE_HEADERS}
    <juce_graphics/juce_graphics.h>
    <juce_gui_basics/juce_gui_basics.h>
    <juce_gui_extra/juce_gui_extra.h>
    <juce_opengl/juce_opengl.h>
    <juce_audio_formats/juce_audio_formats.h>
    <juce_audio_processors/juce_audio_processors.h>
    <juce_audio_utils/juce_audio_utils.h>)
set(KESTAL_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# The targets whose usage requirements (macros, include folders) reach <target>: what it
# links, and what those pass on to their users, transitively.
function(kestal_usage_closure target out)
    get_target_property(queue ${target} LINK_LIBRARIES)
    if(NOT queue)
        set(queue)
    endif()
    set(seen)
    while(queue)
        list(POP_FRONT queue item)
        # Link-only dependencies pass on no compile settings.
        if(item MATCHES "^\\$<LINK_ONLY:" OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${item}")
        # Imported targets are seen only in the folder that found them; their names count.
        if(TARGET "${item}")
            get_target_property(next "${item}" INTERFACE_LINK_LIBRARIES)
            if(next)
                list(APPEND queue ${next})
            endif()
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The owner of one kind's precompiled header, made on first use.
function(kestal_precompiled_header_owner kind out)
    set(owner kestal_pch_${kind})
    if(NOT TARGET ${owner})
        set(source "${CMAKE_BINARY_DIR}/pch/${owner}.cpp")
        if(NOT EXISTS "${source}")
            file(WRITE "${source}" "// Compiles the precompiled header once for the targets that reuse it.\n")
        endif()
        add_library(${owner} OBJECT "${source}")
        target_include_directories(${owner} PRIVATE "${PROJECT_SOURCE_DIR}")
        target_compile_options(${owner} PRIVATE ${KESTAL_WARNINGS})
        if(kind MATCHES "gui")
            target_link_libraries(${owner} PRIVATE kestal_juce_gui)
            set(headers ${KESTAL_PCH_GUI_HEADERS})
        else()
            target_link_libraries(${owner} PRIVATE kestal_juce_core)
            set(headers ${KESTAL_PCH_CORE_HEADERS})
        endif()
        if(kind MATCHES "test")
            find_package(GTest REQUIRED)
            target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock)
            list(APPEND headers ${KESTAL_PCH_TEST_HEADERS})
            target_compile_options(${owner} PRIVATE ${KESTAL_TEST_DEBUG_INFO})
        endif()
        if(kind MATCHES "fuzz")
            target_compile_options(${owner} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
        target_precompile_headers(${owner} PRIVATE ${headers})
    endif()
    set(${out} ${owner} PARENT_SCOPE)
endfunction()

# The targets defined in <dir> and the folders below it that belong to this project.
function(kestal_project_targets dir out)
    get_directory_property(targets DIRECTORY "${dir}" BUILDSYSTEM_TARGETS)
    get_directory_property(subdirs DIRECTORY "${dir}" SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${subdir}" NORMALIZE inside)
        if(inside)
            kestal_project_targets("${subdir}" sub_targets)
            list(APPEND targets ${sub_targets})
        endif()
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Gives every target of the project that compiles against JUCE the precompiled header of its
# kind. Called once, after all targets are defined. JUCE's own libraries and the embedded
# data are left alone (position-independent code, and sources that gain nothing), and so are
# the fuzzers (few sources, options of their own).
function(kestal_use_precompiled_headers)
    if(NOT KESTAL_PRECOMPILE_HEADERS)
        return()
    endif()
    kestal_project_targets("${PROJECT_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$"
           OR target MATCHES "^kestal_pch_")
            continue()
        endif()
        get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
        get_target_property(options ${target} COMPILE_OPTIONS)
        if(pic OR "-fsanitize=fuzzer" IN_LIST options)
            continue()
        endif()
        kestal_usage_closure(${target} closure)
        if("kestal_juce_gui" IN_LIST closure)
            set(kind gui)
        elseif("kestal_juce_core" IN_LIST closure)
            set(kind core)
        else()
            continue()
        endif()
        if("GTest::gtest" IN_LIST closure OR "GTest::gmock" IN_LIST closure)
            string(APPEND kind _test)
        endif()
        if("-fsanitize=fuzzer-no-link" IN_LIST options)
            string(APPEND kind _fuzz)
        endif()
        kestal_precompiled_header_owner(${kind} owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    endforeach()
endfunction()
