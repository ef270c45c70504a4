# The image and compression libraries behind the framework's PNG and JPEG decoders. Debian's
# framework package uses the system's copies in place of the ones it normally bundles: on Linux
# those of the build machine, which the framework's own targets link by themselves; on Windows
# static builds for MinGW (tools/mingw-deps.sh), which nothing links unless asked.
# Targets outside the framework's own executables link `sinewhorl_image_libraries`.
add_library(sinewhorl_image_libraries INTERFACE)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/MingwDependencies.cmake)

  # Named by file so that the static archive is taken, never the import library of a zlib DLL.
  find_library(SINEWHORL_MINGW_ZLIB NAMES libz.a REQUIRED)
  find_path(SINEWHORL_MINGW_ZLIB_INCLUDE zlib.h REQUIRED)

  target_include_directories(sinewhorl_image_libraries SYSTEM INTERFACE
    "${SINEWHORL_MINGW_DEPS}/include" "${SINEWHORL_MINGW_ZLIB_INCLUDE}")
  target_link_libraries(sinewhorl_image_libraries INTERFACE
    "${SINEWHORL_MINGW_DEPS}/lib/libpng16.a"
    "${SINEWHORL_MINGW_DEPS}/lib/libjpeg.a"
    "${SINEWHORL_MINGW_ZLIB}")
else()
  target_link_libraries(sinewhorl_image_libraries INTERFACE juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()
