# Debian's JUCE, copied into the build folder with some of its faults mended.
#
# The VST3 wrapper's channel mapper (juce_audio_processors/format_types/juce_VST3Common.h) copies a
# std::vector per input bus on every block - two allocations and two frees on the audio thread
# whenever the side chain is connected. JUCE 7.0.6 binds that mapping by reference; this applies
# the same one-line change to a copy of the installed modules, so nothing of the framework is kept
# in the repository. The wrapper's sources include each other by relative paths, so one header
# cannot be overridden through the include path: the whole module tree is copied.
#
# The other mends are listed in the table below, each with its reason. A mend is a piece of text
# replaced by another; where the replacement needs more than an expression, the code is ours, in
# cmake/juce-mends/, copied into the module beside the file that includes it.
#
# Configuring fails if a piece of text is not found exactly once: the installed JUCE is then not
# the one these changes were made for, and they must be looked at again.
#
# The copy is refreshed file by file, keeping time stamps and skipping files already up to date,
# and the rewritten files are replaced only when their contents change, so configuring again
# rebuilds nothing of JUCE. The copy lies in the build folder below the repository root, which
# tools/build.sh gives ccache as its base folder: every clone compiles it under the same relative
# paths and shares cache entries.
#
# Sets SINEWHORL_PATCHED_JUCE_CONFIG_DIR, the folder to hand to find_package(JUCE).

set(sinewhorl_juce_version 7.0.5)

# The mends, one entry each: file|text as installed|text as mended (the entries form a CMake list:
# a semicolon is written \;, and a line break \n).
set(sinewhorl_juce_patches
  # The channel mapper's per-block vector copy (see above).
  "juce_audio_processors/format_types/juce_VST3Common.h|const auto mapping = map[busIndex]|const auto& mapping = map[busIndex]"
  # Windows: a window's peer asks DXGI for the display adapters and used the factory unchecked,
  # so a machine or session where DXGI gives none (no display adapter, a remote session, Wine
  # without 3D) crashed the host as soon as the editor opened.
  "juce_gui_basics/native/juce_win32_Windowing.cpp|while (factory->EnumAdapters (i, adapter.resetAndGetPointerAddress()) != DXGI_ERROR_NOT_FOUND)|while (factory != nullptr && factory->EnumAdapters (i, adapter.resetAndGetPointerAddress()) != DXGI_ERROR_NOT_FOUND)"
  # Linux: every window ran a timer at the display's refresh rate (100 Hz where the display names
  # none) for as long as it existed, to paint what was asked for - an open plug-in window woke the
  # host a hundred times a second with nothing to paint. The timer now stops once the window has
  # nothing to paint, holds no image and has no v-blank listener, and a repaint or a new listener
  # starts it again.
  "juce_gui_basics/native/juce_linux_Windowing.cpp|        void repaint (Rectangle<int> area)|        bool isIdle() const noexcept { return regionsNeedingRepaint.isEmpty() && image.isNull()\; }\n\n        void repaint (Rectangle<int> area)"
  "juce_gui_basics/native/juce_linux_Windowing.cpp|regionsNeedingRepaint.add (area * peer.currentScaleFactor)\;|regionsNeedingRepaint.add (area * peer.currentScaleFactor)\;\n\n            if (! peer.vBlankManager.isTimerRunning())\n                peer.updateVBlankTimer()\;"
  "juce_gui_basics/native/juce_linux_Windowing.cpp|            repainter->dispatchDeferredRepaints()\;|            repainter->dispatchDeferredRepaints()\;\n\n        stopVBlankTimerWhenIdle()\;"
  "juce_gui_basics/native/juce_linux_Windowing.cpp|    void updateVBlankTimer()|    void stopVBlankTimerWhenIdle()\n    {\n        if (vBlankListeners.isEmpty() && (repainter == nullptr || repainter->isIdle()))\n            vBlankManager.stopTimer()\;\n    }\n\n    void updateVBlankTimer()"
  "juce_gui_basics/windows/juce_VBlankAttachement.cpp|            peer->addVBlankListener (this)\;|            peer->addVBlankListener (this)\;\n            peer->repaint ({})\;"
  # Linux: the wrapper registered one event handler for each of its file descriptors with the
  # host's run loop and withdrew it once; a host that drops one registration per withdrawal (the
  # VST3 SDK's editor host) kept the others, called them after the editor closed and released
  # them after the module was unloaded, a crash at every close. Each descriptor now gets a
  # handler of its own (juce-mends/RunLoopRegistrations.h).
  "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp|#include \"juce_events/native/juce_linux_EventLoopInternal.h\"|#include \"juce_events/native/juce_linux_EventLoopInternal.h\"\n #include \"RunLoopRegistrations.h\""
  "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp|AttachedEventLoop attachedEventLoop|sinewhorl::RunLoopRegistrations attachedEventLoop"
  "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp|attachedEventLoop = AttachedEventLoop()|attachedEventLoop = sinewhorl::RunLoopRegistrations()"
  "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp|attachedEventLoop = AttachedEventLoop (*hostRunLoops.begin(), this)|attachedEventLoop = sinewhorl::RunLoopRegistrations (*hostRunLoops.begin(), *this, LinuxEventLoopInternal::getRegisteredFds())"
  # Linux: closing one of several open editors erased every entry of their shared run loop, so
  # the editors still open got no more events (no repaints, no timers) from that host.
  "juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp|hostRunLoops.erase (runLoop)|sinewhorl::forgetOneRunLoop (hostRunLoops, runLoop)"
  # Linux: the window code looks the window manager's atoms up once, when the plug-in starts, and
  # only if some client of the X server has made them already. A plug-in started before any
  # window manager or host window had (a bare X server, or a window manager still starting) kept
  # atom 0 for them, and its window then set WM_PROTOCOLS under it, read WM_STATE under it, and,
  # once a window manager had started meanwhile, set _NET_WM_WINDOW_TYPE under it: BadAtom, which
  # Xlib's default handler answers by ending the host. The atoms that name a window's properties
  # are made when missing, as other clients make them.
  "juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp|getIfExists (display, \"WM_PROTOCOLS\")|getCreating (display, \"WM_PROTOCOLS\")"
  "juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp|getIfExists (display, \"WM_TAKE_FOCUS\")|getCreating (display, \"WM_TAKE_FOCUS\")"
  "juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp|getIfExists (display, \"WM_DELETE_WINDOW\")|getCreating (display, \"WM_DELETE_WINDOW\")"
  "juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp|getIfExists (display, \"WM_STATE\")|getCreating (display, \"WM_STATE\")"
  "juce_gui_basics/native/x11/juce_linux_XWindowSystem.cpp|getIfExists (display, \"_NET_WM_WINDOW_TYPE\")|getCreating (display, \"_NET_WM_WINDOW_TYPE\")")

# Files of our own added to the copied modules: file in cmake/juce-mends|module folder to put it in.
set(sinewhorl_juce_additions
  "DescriptorEventHandler.h|juce_audio_plugin_client/VST3"
  "RunLoopRegistrations.h|juce_audio_plugin_client/VST3")

# The package is the build machine's, also when cross-building: its module sources are
# platform-neutral, so the search is never re-rooted into a cross toolchain's folder.
file(GLOB sinewhorl_multiarch_cmake_dirs LIST_DIRECTORIES true /usr/lib/*/cmake)
find_path(SINEWHORL_SYSTEM_JUCE_CONFIG_DIR
  NAMES JUCEConfig.cmake
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/cmake ${sinewhorl_multiarch_cmake_dirs} /usr/lib/cmake
  PATH_SUFFIXES JUCE-${sinewhorl_juce_version}
  NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH
  DOC "Debian's JUCE CMake package folder (juce-modules-source)")
if(NOT SINEWHORL_SYSTEM_JUCE_CONFIG_DIR)
  message(FATAL_ERROR "JUCE ${sinewhorl_juce_version} from Debian's juce-modules-source is not installed "
                      "(run tools/setup.sh)")
endif()

# How often `old` occurs in `text`.
function(sinewhorl_count_occurrences text old result)
  string(LENGTH "${text}" length_before)
  string(REPLACE "${old}" "" without "${text}")
  string(LENGTH "${without}" length_without)
  string(LENGTH "${old}" old_length)
  math(EXPR occurrences "(${length_before} - ${length_without}) / ${old_length}")
  set(${result} ${occurrences} PARENT_SCOPE)
endfunction()

# Writes `text` to `destination` only when it differs from what is there, so the file's time
# stamp, and with it everything compiled from it, stays put.
function(sinewhorl_write_if_different destination text)
  file(WRITE "${destination}.new" "${text}")
  file(COPY_FILE "${destination}.new" "${destination}" ONLY_IF_DIFFERENT)
  file(REMOVE "${destination}.new")
endfunction()

function(sinewhorl_patch_failed source what found)
  message(FATAL_ERROR "Patching JUCE: expected ${what} in ${source}, found ${found}. The installed JUCE is "
                      "not the ${sinewhorl_juce_version} this build patches; see cmake/PatchedJuce.cmake.")
endfunction()

set(sinewhorl_system_juce_config "${SINEWHORL_SYSTEM_JUCE_CONFIG_DIR}/JUCEConfig.cmake")
file(STRINGS "${sinewhorl_system_juce_config}" sinewhorl_modules_line REGEX "^set\\(JUCE_MODULES_DIR \"[^\"]+\"")
string(REGEX REPLACE "^set\\(JUCE_MODULES_DIR \"([^\"]+)\".*" "\\1" sinewhorl_system_juce_modules
                     "${sinewhorl_modules_line}")
if(NOT IS_DIRECTORY "${sinewhorl_system_juce_modules}/juce_core")
  message(FATAL_ERROR "Patching JUCE: no module folder named in ${sinewhorl_system_juce_config}")
endif()

set(sinewhorl_patched_juce "${CMAKE_BINARY_DIR}/patched-juce")
set(SINEWHORL_PATCHED_JUCE_CONFIG_DIR "${sinewhorl_patched_juce}/cmake/JUCE-${sinewhorl_juce_version}")

# The modules, with the mended files written separately.
set(sinewhorl_patched_files)
foreach(sinewhorl_patch IN LISTS sinewhorl_juce_patches)
  string(REGEX REPLACE "\\|.*" "" sinewhorl_file "${sinewhorl_patch}")
  list(APPEND sinewhorl_patched_files "${sinewhorl_file}")
endforeach()
list(REMOVE_DUPLICATES sinewhorl_patched_files)
set(sinewhorl_copy_exclusions)
foreach(sinewhorl_file IN LISTS sinewhorl_patched_files)
  string(REPLACE "." "\\." sinewhorl_pattern "${sinewhorl_file}")
  list(APPEND sinewhorl_copy_exclusions REGEX "/${sinewhorl_pattern}$" EXCLUDE)
endforeach()
file(COPY "${sinewhorl_system_juce_modules}/"
  DESTINATION "${sinewhorl_patched_juce}/modules"
  ${sinewhorl_copy_exclusions})

foreach(sinewhorl_file IN LISTS sinewhorl_patched_files)
  set(sinewhorl_source "${sinewhorl_system_juce_modules}/${sinewhorl_file}")
  file(READ "${sinewhorl_source}" sinewhorl_text)
  foreach(sinewhorl_patch IN LISTS sinewhorl_juce_patches)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" sinewhorl_matched "${sinewhorl_patch}")
    if(NOT CMAKE_MATCH_1 STREQUAL sinewhorl_file)
      continue()
    endif()
    set(sinewhorl_unpatched_line "${CMAKE_MATCH_2}")
    set(sinewhorl_patched_line "${CMAKE_MATCH_3}")
    sinewhorl_count_occurrences("${sinewhorl_text}" "${sinewhorl_unpatched_line}" sinewhorl_found)
    if(NOT sinewhorl_found EQUAL 1)
      sinewhorl_patch_failed("${sinewhorl_source}" "the line\n  ${sinewhorl_unpatched_line}\nonce" ${sinewhorl_found})
    endif()
    string(REPLACE "${sinewhorl_unpatched_line}" "${sinewhorl_patched_line}" sinewhorl_text "${sinewhorl_text}")
  endforeach()
  sinewhorl_write_if_different("${sinewhorl_patched_juce}/modules/${sinewhorl_file}" "${sinewhorl_text}")
endforeach()

foreach(sinewhorl_addition IN LISTS sinewhorl_juce_additions)
  string(REGEX MATCH "^([^|]*)\\|(.*)$" sinewhorl_matched "${sinewhorl_addition}")
  set(sinewhorl_source "${CMAKE_CURRENT_LIST_DIR}/juce-mends/${CMAKE_MATCH_1}")
  file(COPY_FILE "${sinewhorl_source}" "${sinewhorl_patched_juce}/modules/${CMAKE_MATCH_2}/${CMAKE_MATCH_1}"
       ONLY_IF_DIFFERENT)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${sinewhorl_source}")
endforeach()

# The CMake package, naming the copied modules and its own folder instead of Debian's.
file(COPY "${SINEWHORL_SYSTEM_JUCE_CONFIG_DIR}/"
  DESTINATION "${SINEWHORL_PATCHED_JUCE_CONFIG_DIR}"
  REGEX "/JUCEConfig\\.cmake$" EXCLUDE)
file(READ "${sinewhorl_system_juce_config}" sinewhorl_text)
sinewhorl_count_occurrences("${sinewhorl_text}" "${sinewhorl_system_juce_modules}" sinewhorl_found)
if(sinewhorl_found LESS 2)
  sinewhorl_patch_failed("${sinewhorl_system_juce_config}" "the module folder in JUCE_MODULES_DIR and juce_add_module"
                         "${sinewhorl_found} mention(s)")
endif()
string(REPLACE "${sinewhorl_system_juce_modules}" "${sinewhorl_patched_juce}/modules" sinewhorl_text "${sinewhorl_text}")
string(REPLACE "${SINEWHORL_SYSTEM_JUCE_CONFIG_DIR}" "${SINEWHORL_PATCHED_JUCE_CONFIG_DIR}" sinewhorl_text
               "${sinewhorl_text}")
sinewhorl_write_if_different("${SINEWHORL_PATCHED_JUCE_CONFIG_DIR}/JUCEConfig.cmake" "${sinewhorl_text}")

# An update of Debian's package configures again, which refreshes the copy and checks the lines.
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${sinewhorl_system_juce_config}")
foreach(sinewhorl_file IN LISTS sinewhorl_patched_files)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    "${sinewhorl_system_juce_modules}/${sinewhorl_file}")
endforeach()

# A build folder configured before keeps JUCE_DIR pointing at Debian's package, which
# find_package would prefer to any PATHS given.
set(JUCE_DIR "${SINEWHORL_PATCHED_JUCE_CONFIG_DIR}" CACHE PATH "JUCE's CMake package: the patched copy" FORCE)
