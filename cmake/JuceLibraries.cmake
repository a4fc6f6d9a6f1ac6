# JUCE is compiled once, into two static libraries that every target links:
#   kestal_juce_core - modules with no business with the screen (strings, hashes, threads,
#                      messages, MIDI devices); the module protocol and link use only this.
#   kestal_juce_gui  - graphics, components, OpenGL and the audio utilities (keyboard
#                      component, Bluetooth pairing); links kestal_juce_core.
# The JUCE module targets are interface libraries that pull their dependencies' sources in
# too, so the GUI library takes the sources of its own modules only, and the platform
# libraries that those modules declare.

set(KESTAL_JUCE_CORE_MODULES juce_core juce_cryptography juce_events juce_data_structures juce_audio_basics juce_audio_devices)
set(KESTAL_JUCE_GUI_MODULES juce_graphics juce_gui_basics juce_gui_extra juce_opengl
    juce_audio_formats juce_audio_processors juce_audio_utils)

set(KESTAL_JUCE_DEFINITIONS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_PLUGINHOST_VST3=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STANDALONE_APPLICATION=1
    # Tests pump the message loop and run modal states, and the editor's alert about a
    # second instance runs a modal loop of its own.
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # HTTP goes through libcurl on Linux (macOS has its own URL loading).
    list(APPEND KESTAL_JUCE_DEFINITIONS JUCE_USE_CURL=1 JUCE_LOAD_CURL_SYMBOLS_LAZILY=0)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(KESTAL_CURL REQUIRED IMPORTED_TARGET libcurl)
endif()

# What the given modules need from the platform as they declare it themselves (ALSA, FreeType
# and OpenGL on Linux; Cocoa, CoreMIDI and the other frameworks on macOS), without the other
# modules they depend on, which come with sources of their own.
function(kestal_juce_platform_libraries out)
    set(libraries)
    foreach(module IN LISTS ARGN)
        get_target_property(linked juce::${module} INTERFACE_LINK_LIBRARIES)
        foreach(library IN LISTS linked)
            if(TARGET "${library}")
                get_target_property(module_sources "${library}" INTERFACE_JUCE_MODULE_SOURCES)
                if(module_sources)
                    continue()
                endif()
            endif()
            list(APPEND libraries "${library}")
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES libraries)
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()

add_library(kestal_juce_core STATIC)
foreach(module IN LISTS KESTAL_JUCE_CORE_MODULES)
    target_link_libraries(kestal_juce_core PRIVATE juce::${module})
    target_compile_definitions(kestal_juce_core PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
if(TARGET PkgConfig::KESTAL_CURL)
    target_link_libraries(kestal_juce_core PUBLIC PkgConfig::KESTAL_CURL)
endif()
target_compile_definitions(kestal_juce_core PUBLIC ${KESTAL_JUCE_DEFINITIONS})
target_compile_features(kestal_juce_core PUBLIC cxx_std_17)
# Consumers see the same headers and settings that JUCE was compiled with.
target_include_directories(kestal_juce_core INTERFACE
    $<TARGET_PROPERTY:kestal_juce_core,INCLUDE_DIRECTORIES>)
target_compile_definitions(kestal_juce_core INTERFACE
    $<TARGET_PROPERTY:kestal_juce_core,COMPILE_DEFINITIONS>)
set_target_properties(kestal_juce_core PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(kestal_juce_gui STATIC)
foreach(module IN LISTS KESTAL_JUCE_GUI_MODULES)
    get_target_property(module_sources juce::${module} INTERFACE_JUCE_MODULE_SOURCES)
    target_sources(kestal_juce_gui PRIVATE ${module_sources})
    target_compile_definitions(kestal_juce_gui PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
kestal_juce_platform_libraries(kestal_gui_platform_libraries ${KESTAL_JUCE_GUI_MODULES})
target_link_libraries(kestal_juce_gui PRIVATE ${kestal_gui_platform_libraries})
target_link_libraries(kestal_juce_gui PUBLIC kestal_juce_core)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_compile_definitions(kestal_juce_gui PUBLIC JUCE_USE_XRANDR=1 JUCE_USE_XINERAMA=1)
endif()
# Debian's JUCE reads PNG and JPEG through the system's libraries instead of its own copies.
if(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_link_libraries(kestal_juce_gui PRIVATE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
set_target_properties(kestal_juce_gui PROPERTIES POSITION_INDEPENDENT_CODE ON)
