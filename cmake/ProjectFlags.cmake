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

# How the bundle's library links. It exports only the VST3 entry points: hidden visibility
# alone leaves the standard library's template instances (vague linkage, default visibility by
# its own pragma) and its GNU-unique symbols exported; the latter would also keep the library
# from unloading.
function(sinewhorl_bundle_link_options target)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(map "${PROJECT_SOURCE_DIR}/cmake/Vst3Exports.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
  endif()
  # Clang links its sanitizer run-times into executables only; a sanitized bundle takes them
  # from the (equally sanitized) host that loads it, which the framework's --no-undefined forbids.
  if(SINEWHORL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_link_options(${target} PRIVATE "LINKER:-z,undefs")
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

# Sources of the plug-in's shared code, named relative to the calling folder: each folder lists
# its own once, and they compile into `Sinewhorl` with warnings as errors.
function(sinewhorl_plugin_sources)
  list(TRANSFORM ARGN PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE sources)
  target_sources(Sinewhorl PRIVATE ${sources})
  sinewhorl_strict_sources(${sources})
endfunction()

# Sanitizers for a whole build folder, the framework's sources included, so a fault our code
# provokes inside the framework is reported too. Any report ends the process (no recovery), so
# it fails the test that caused it. GCC's `undefined` leaves out float-cast-overflow, which is
# how an out-of-range float reaches an integer conversion: it is named on its own. Dividing a
# float by zero is left out: the signal code relies on IEEE infinities.
#   -DSINEWHORL_SANITIZE="address;undefined"   or   -DSINEWHORL_SANITIZE=thread
set(SINEWHORL_SANITIZE "" CACHE STRING "Sanitizers for every target: empty, address;undefined, or thread")
set_property(CACHE SINEWHORL_SANITIZE PROPERTY STRINGS "" "address;undefined" "address" "undefined" "thread")

function(sinewhorl_enable_sanitizers)
  set(known address undefined thread)
  foreach(name IN LISTS SINEWHORL_SANITIZE)
    if(NOT name IN_LIST known)
      message(FATAL_ERROR "SINEWHORL_SANITIZE: unknown sanitizer '${name}' (known: ${known})")
    endif()
  endforeach()
  if("thread" IN_LIST SINEWHORL_SANITIZE AND "address" IN_LIST SINEWHORL_SANITIZE)
    message(FATAL_ERROR "SINEWHORL_SANITIZE: thread cannot be combined with address")
  endif()

  set(checks ${SINEWHORL_SANITIZE})
  if("undefined" IN_LIST checks)
    list(APPEND checks float-cast-overflow)
  endif()
  list(JOIN checks "," joined)
  # Frame pointers and line tables make the reports' stacks readable at a small cost.
  add_compile_options(-fsanitize=${joined} -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=${joined})

  # Checked code compiles at -O1, the level the sanitizers are made for: with the checks in,
  # the framework's largest sources take several times longer at -O3 than at -O1. The
  # framework's recommended flags would add -O3 after ours, so they are emptied here.
  add_compile_options(-O1)
  if(TARGET juce_recommended_config_flags)
    set_property(TARGET juce_recommended_config_flags PROPERTY INTERFACE_COMPILE_OPTIONS "")
  endif()
endfunction()

if(SINEWHORL_SANITIZE)
  sinewhorl_enable_sanitizers()
endif()
