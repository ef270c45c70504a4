#!/usr/bin/env bash
# The whole test suite on a fresh machine: install, build, run every test. Then the in-process
# suites again, built with the address and undefined-behaviour sanitizers in a second folder,
# where any sanitizer report fails the test that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/build.sh
# The 64-bit Windows module, cross-built; the tests labelled "windows" check it under Wine.
bash tools/build-windows.sh

# The fuzz targets, in their own clang build with sanitizers, for a fixed number of inputs each.
bash tools/fuzz.sh

build_dir="${SINEWHORL_BUILD_DIR:-build}"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 600

sanitized_dir="${build_dir}-asan"
SINEWHORL_BUILD_DIR="$sanitized_dir" bash tools/build.sh \
  -DSINEWHORL_SANITIZE="address;undefined" -DSINEWHORL_BUILD_HOST=OFF -DSINEWHORL_BUILD_ARTGEN=OFF
ctest --test-dir "$sanitized_dir" --label-regex unit --output-on-failure --parallel "$(nproc)" --timeout 600
