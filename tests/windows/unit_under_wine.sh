#!/usr/bin/env bash
# The Windows test program (version resource, manifest, per-user folder, preset and settings files
# in the roaming application-data folder, the editor rendered off-screen, picture decoding,
# untrusted XML and state blocks) under Wine, in the build's own prefix: a scratch profile, so the
# program may replace the preset folder's content.
set -euo pipefail
source "$(dirname "$0")/wine.sh"

windows_build="$1"
bundle="$2"
use_wine "$windows_build/wineprefix"

export SINEWHORL_MODULE
SINEWHORL_MODULE="$(windows_path "$bundle/Contents/x86_64-win/Sinewhorl.vst3")"
export SINEWHORL_SCRATCH_PROFILE=1
run_wine "$windows_build/tests/windows/windows_tests.exe"
