#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow included) into build-fuzz/, then runs each for a fixed number of inputs
# from the committed corpus (CTest label "fuzz"). Longer runs by hand, e.g. 20 minutes:
#   build-fuzz/tests/fuzz/fuzz_state -max_total_time=1200 -timeout=10 -rss_limit_mb=2048 \
#       -malloc_limit_mb=512 -max_len=20000 -dict=tests/fuzz/xml.dict NEW_FOLDER tests/fuzz/corpus/state
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
build_dir="${SINEWHORL_FUZZ_BUILD_DIR:-build-fuzz}"
flags="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer -g"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DSINEWHORL_BUILD_TESTS=OFF -DSINEWHORL_BUILD_HOST=OFF -DSINEWHORL_BUILD_ARTGEN=OFF -DSINEWHORL_BUILD_FUZZERS=ON \
  >/dev/null
cmake --build "$build_dir" --target fuzz_targets --parallel "$(nproc)"

if [ "${1:-}" != "--build-only" ]; then
  ctest --test-dir "$build_dir" -L fuzz --output-on-failure --parallel 4 --timeout 900
fi
