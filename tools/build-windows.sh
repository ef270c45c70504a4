#!/usr/bin/env bash
# Cross-builds the 64-bit Windows module and the Windows command-line host with MinGW-w64 into
# build/windows (incremental, ccache). Needs what tools/setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
build_dir="${SINEWHORL_WINDOWS_BUILD_DIR:-${SINEWHORL_BUILD_DIR:-build}/windows}"
deps="$(bash tools/mingw-deps.sh)"

# Configured once; again only when the image libraries' build changed.
if [ ! -f "$build_dir/build.ninja" ] || ! grep -qxF "SINEWHORL_MINGW_DEPS:PATH=$deps" "$build_dir/CMakeCache.txt"; then
  cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DSINEWHORL_MINGW_DEPS="$deps" \
    -DSINEWHORL_BUILD_ARTGEN=OFF
fi
cmake --build "$build_dir" --parallel "$(nproc)"
