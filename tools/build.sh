#!/usr/bin/env bash
# Configures and builds everything into build/ (incremental: reruns only what changed).
# Arguments go to CMake's configure step, e.g. a second folder built with sanitizers:
#   SINEWHORL_BUILD_DIR=build-asan bash tools/build.sh -DSINEWHORL_SANITIZE="address;undefined"
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-time_macros}" CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
build_dir="${SINEWHORL_BUILD_DIR:-build}"

if [ ! -f "$build_dir/build.ninja" ] || (($#)); then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build "$build_dir" --parallel "$(nproc)"
