#!/usr/bin/env bash
# Writes the reference renders of tests/host/golden/references and the long renders' hashes
# (tests/host/golden/long-renders.txt) from the current build. Run it
# when the sound is meant to change (and say why in the commit); never to make a test pass.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh >/dev/null
build_dir="${SINEWHORL_BUILD_DIR:-build}"
bundle="$PWD/$build_dir/Sinewhorl_artefacts/Release/VST3/Sinewhorl.vst3"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

HOME="$home" XDG_CONFIG_HOME="$home/.config" SINEWHORL_BUNDLE="$bundle" SINEWHORL_GOLDEN_REGENERATE=1 \
  "$build_dir/tests/host/golden/host_golden_tests" --gtest_filter='EveryAlgorithmAndPath/*:EveryAlgorithmAndSetting/*'
du -ch tests/host/golden/references/* | tail -1
