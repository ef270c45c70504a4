# The C libraries the Windows module links, built for MinGW from Debian's sources by
# tools/mingw-deps.sh: libpng, libjpeg, giflib and expat. Their prefix joins the MinGW root as a
# place the find_* calls search, so the project's find_library, find_path and find_package(GIF)
# calls find the MinGW builds as they find the system's copies on Linux.
set(SINEWHORL_MINGW_DEPS "" CACHE PATH "Prefix of the C libraries built for MinGW (tools/mingw-deps.sh)")

foreach(header png.h jpeglib.h gif_lib.h expat.h)
  if(NOT EXISTS "${SINEWHORL_MINGW_DEPS}/include/${header}")
    message(FATAL_ERROR "SINEWHORL_MINGW_DEPS (\"${SINEWHORL_MINGW_DEPS}\") holds no ${header}: "
                        "build the libraries with tools/mingw-deps.sh, or configure through tools/build-windows.sh")
  endif()
endforeach()

list(APPEND CMAKE_FIND_ROOT_PATH "${SINEWHORL_MINGW_DEPS}")
