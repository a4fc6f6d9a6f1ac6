# JUCE is compiled once, into two static libraries that every target links:
#   kestal_juce_core - modules with no business with the screen (strings, hashes, threads,
#                      messages, MIDI devices); the module protocol and link use only this.
#   kestal_juce_gui  - graphics, components, OpenGL and the audio utilities (keyboard
#                      component, Bluetooth pairing); links kestal_juce_core.
# The JUCE module targets are interface libraries that pull their dependencies'
# sources in too, so the GUI library takes the sources of its own modules only.

set(KESTAL_JUCE_CORE_MODULES juce_core juce_cryptography juce_events juce_data_structures juce_audio_basics juce_audio_devices)
set(KESTAL_JUCE_GUI_MODULES juce_graphics juce_gui_basics juce_gui_extra juce_opengl
    juce_audio_formats juce_audio_processors juce_audio_utils)

set(KESTAL_JUCE_DEFINITIONS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_PLUGINHOST_VST3=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STANDALONE_APPLICATION=1
    # Tests pump the message loop and run modal states; the product never enters a modal loop.
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTAL_CURL REQUIRED IMPORTED_TARGET libcurl)

add_library(kestal_juce_core STATIC)
pkg_check_modules(KESTAL_CORE_DEPS REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(kestal_juce_core PUBLIC PkgConfig::KESTAL_CURL PkgConfig::KESTAL_CORE_DEPS)
foreach(module IN LISTS KESTAL_JUCE_CORE_MODULES)
    target_link_libraries(kestal_juce_core PRIVATE juce::${module})
    target_compile_definitions(kestal_juce_core PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_compile_definitions(kestal_juce_core PUBLIC ${KESTAL_JUCE_DEFINITIONS})
target_compile_features(kestal_juce_core PUBLIC cxx_std_17)
# Consumers see the same headers and settings that JUCE was compiled with.
target_include_directories(kestal_juce_core INTERFACE
    $<TARGET_PROPERTY:kestal_juce_core,INCLUDE_DIRECTORIES>)
target_compile_definitions(kestal_juce_core INTERFACE
    $<TARGET_PROPERTY:kestal_juce_core,COMPILE_DEFINITIONS>)
target_link_libraries(kestal_juce_core PUBLIC rt dl pthread z)
set_target_properties(kestal_juce_core PROPERTIES POSITION_INDEPENDENT_CODE ON)

add_library(kestal_juce_gui STATIC)
foreach(module IN LISTS KESTAL_JUCE_GUI_MODULES)
    get_target_property(module_sources juce::${module} INTERFACE_JUCE_MODULE_SOURCES)
    target_sources(kestal_juce_gui PRIVATE ${module_sources})
    target_compile_definitions(kestal_juce_gui PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_link_libraries(kestal_juce_gui PRIVATE juce::juce_vst3_headers juce::juce_lilv_headers)
target_link_libraries(kestal_juce_gui PUBLIC kestal_juce_core)
target_compile_definitions(kestal_juce_gui PUBLIC JUCE_USE_XRANDR=1 JUCE_USE_XINERAMA=1)

pkg_check_modules(KESTAL_GUI_DEPS REQUIRED IMPORTED_TARGET freetype2 gl)
target_link_libraries(kestal_juce_gui PUBLIC PkgConfig::KESTAL_GUI_DEPS juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
set_target_properties(kestal_juce_gui PROPERTIES POSITION_INDEPENDENT_CODE ON)
