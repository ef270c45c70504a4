# Cross build for 64-bit Windows with Debian's MinGW-w64. The POSIX thread model is the one whose
# C++ runtime has std::thread and std::mutex; its winpthread, like the GCC runtime, is linked
# statically, so the module needs no DLL beyond those Windows ships.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SINEWHORL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SINEWHORL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SINEWHORL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SINEWHORL_MINGW_TRIPLE}-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Libraries and headers come from the MinGW root only, never the build machine's Linux ones.
set(CMAKE_FIND_ROOT_PATH /usr/${SINEWHORL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Programs run on the build machine: juceaide, the framework's Linux helper, makes the binary
# data of both builds. The framework's CMake package is the build machine's too (its module
# sources are platform-neutral), so packages are also looked for outside the MinGW root: in
# Debian's folder of architecture-specific packages, or wherever a find_package call's PATHS
# point, such as a patched copy of the framework made in the build folder.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
list(APPEND CMAKE_PREFIX_PATH /usr/lib/x86_64-linux-gnu/cmake)
