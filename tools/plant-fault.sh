#!/usr/bin/env bash
# Plants one fault in the working tree for one build and test run, then takes it out again and
# rebuilds: a suite is only as good as the faults it catches. The fault is a patch, e.g. from
# `git diff` after a deliberate one-line slip.
#
#   tools/plant-fault.sh FAULT.patch [ctest arguments...]
#
# Prints the tests that failed. Exit status 0: the suite caught the fault; 1: every test passed;
# 2: the patch did not apply or the faulty tree did not build.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 FAULT.patch [ctest arguments...]" >&2
  exit 2
fi
patch="$(realpath "$1")"
shift
build_dir="${SINEWHORL_BUILD_DIR:-build}"

git apply --check "$patch" || exit 2
git apply "$patch"
restore() {
  git apply -R "$patch"
  bash tools/build.sh >/dev/null
}
trap restore EXIT

if ! bash tools/build.sh >/dev/null; then
  echo "the tree with the fault does not build" >&2
  exit 2
fi

log="$(mktemp)"
if ctest --test-dir "$build_dir" --parallel "$(nproc)" --timeout 600 "$@" >"$log" 2>&1; then
  rm -f "$log"
  echo "NOT CAUGHT: every test passed"
  exit 1
fi
echo "caught by:"
sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\).*/  \1/p' "$log"
rm -f "$log"
exit 0
