# Flags for the project's own sources. JUCE's own module sources trigger false-positive
# warnings on GCC 12, so -Werror is applied per target to our code only.
add_library(sinewhorl_warnings INTERFACE)
target_compile_options(sinewhorl_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)

# The signal code relies on IEEE NaN/Inf behaviour and on the written order of sums:
# never -ffast-math, and no fused multiply-adds that would change results across builds.
add_library(sinewhorl_fp INTERFACE)
target_compile_options(sinewhorl_fp INTERFACE -ffp-contract=off -fno-fast-math)

# Options every JUCE-using target of the project shares.
set(SINEWHORL_JUCE_DEFINITIONS
  JUCE_VST3_CAN_REPLACE_VST2=0
  JUCE_WEB_BROWSER=0
  JUCE_USE_CURL=0
  JUCE_USE_FLAC=0
  JUCE_USE_OGGVORBIS=0
  JUCE_USE_MP3AUDIOFORMAT=0
  JUCE_USE_LAME_AUDIO_FORMAT=0
  JUCE_USE_WINDOWS_MEDIA_FORMAT=0
  JUCE_DISPLAY_SPLASH_SCREEN=0
  JUCE_REPORT_APP_USAGE=0
  JUCE_STRICT_REFCOUNTEDPOINTER=1)

# A static library of ours that ends up inside the plug-in's bundle: its symbols stay inside
# the bundle instead of joining the host process's global namespace.
function(sinewhorl_hidden_symbols target)
  set_target_properties(${target} PROPERTIES
    VISIBILITY_INLINES_HIDDEN TRUE
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
endfunction()

# The bundle's library exports only the VST3 entry points. Hidden visibility alone leaves the
# standard library's template instances (vague linkage, default visibility by its own pragma)
# and its GNU-unique symbols exported; the latter would also keep the library from unloading.
function(sinewhorl_vst3_exports target)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(map "${PROJECT_SOURCE_DIR}/cmake/Vst3Exports.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
  endif()
endfunction()

# Sources of a target that are the project's own: warnings as errors and strict FP.
function(sinewhorl_own_sources target)
  target_link_libraries(${target} PRIVATE sinewhorl_warnings sinewhorl_fp)
endfunction()

# A static library that compiles the given JUCE modules once and re-exports their include
# paths and definitions, so several executables can share one copy of the framework.
function(sinewhorl_juce_library target)
  cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
  add_library(${target} STATIC)
  target_link_libraries(${target}
    PRIVATE ${ARG_MODULES}
    PUBLIC juce::juce_recommended_config_flags)
  target_compile_definitions(${target} PUBLIC ${SINEWHORL_JUCE_DEFINITIONS} ${ARG_DEFINITIONS})
  target_compile_definitions(${target} INTERFACE
    $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
  target_include_directories(${target} INTERFACE
    $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE TRUE)
  sinewhorl_hidden_symbols(${target})
endfunction()

# Our sources inside a JUCE target (whose module sources must not get -Werror).
set(SINEWHORL_STRICT_OPTIONS -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion -Werror)
function(sinewhorl_strict_sources)
  set_property(SOURCE ${ARGN} TARGET_DIRECTORY Sinewhorl APPEND PROPERTY COMPILE_OPTIONS ${SINEWHORL_STRICT_OPTIONS})
endfunction()
