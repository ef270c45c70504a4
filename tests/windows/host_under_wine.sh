#!/usr/bin/env bash
# The Windows module in the cross-built command-line host under Wine, checked against the Linux
# module in the Linux host: the same identity, buses, parameters and programs (only the module
# file, its entry points and the class identifiers' byte order are Windows' own), the same audio
# for the same input, and states that either module restores from the other, as projects moved
# between the two systems need; and the module's editor opens in the host's window.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine.sh"

windows_build="$1"
linux_host="$2"
linux_bundle="$3"
windows_host="$windows_build/host/sinewhorl-host.exe"
windows_bundle="$(windows_path "$windows_build/Sinewhorl_artefacts/Release/VST3/Sinewhorl.vst3")"
work="$(mktemp -d)"
use_wine "$windows_build/wineprefix"
trap 'wineserver -w; rm -rf "$work"' EXIT
# A render may differ by rounding alone: far below anything audible (-120 dBFS).
render_tolerance=1e-6

fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { grep -qxF -- "$2" <<<"$1" || fail "expected the line \"$2\" in the output of $3"; }
windows() { run_wine "$windows_host" "$@"; }
linux() { "$linux_host" "$@"; }

# --- identity, buses, parameters, programs -------------------------------------------------------
windows_info="$(windows info "$windows_bundle")"
linux_info="$(linux info "$linux_bundle")"
expect "$windows_info" "exports: GetPluginFactory yes, ModuleEntry no, ModuleExit no, InitDll yes, ExitDll yes" info
expect "$windows_info" "class 0 id: 01EFCDAB8291EBFA564C4B52534E574C" info
expect "$windows_info" "class 1 id: 01EFCDAB3412CDAB564C4B52534E574C" info
expect "$windows_info" "second GetPluginFactory call: same answers, same object" info
expect "$windows_info" "[parameters] 26" info

platform_lines='^(file or identifier|uid|library|exports|class [0-9]+ id):'
diff <(grep -Ev "$platform_lines" <<<"$linux_info") <(grep -Ev "$platform_lines" <<<"$windows_info") >"$work/info.diff" ||
  fail "the modules describe themselves differently:
$(cat "$work/info.diff")"

# --- audio ---------------------------------------------------------------------------------------
# A side chain, blocks of changing size, every algorithm, oversampling and feedback both ways.
render_both() {
  local name="$1"
  shift
  local settings=(--signal sweep --seconds 0.25 --rate 44100 --block 512,64,1000 --sidechain-signal noise "$@")
  local windows_out
  windows_out="$(windows render "$windows_bundle" "${settings[@]}" --out "$(windows_path "$work/$name.win.wav")")"
  linux render "$linux_bundle" "${settings[@]}" --out "$work/$name.linux.wav" >/dev/null
  expect "$windows_out" "processed 11025 samples" "render $name"
  python3 "$here/compare_wav.py" "$work/$name.linux.wav" "$work/$name.win.wav" "$render_tolerance" >/dev/null ||
    fail "render $name differs between the modules"
}

for algorithm in 1 2 3 4 5 6 7 15; do
  render_both "algorithm$algorithm" --set "Algorithm=$algorithm" --set "Feedback=0.7" --set "Kappa=0.6" \
    --set "Gamma=0.3" --set "Lambda=0.8" --set "Ext Side Chain=1" --set "Side Chain Mode=$((algorithm % 10))"
done
render_both plain --set "Oversampling=0" --set "Allow Feedback=0" --set "Attack Time=12.345"

# A WAV file written by the Windows host reads back into it.
windows render "$windows_bundle" --in "$(windows_path "$work/plain.win.wav")" --block 128 \
  --out "$(windows_path "$work/again.wav")" >/dev/null || fail "render of a WAV file"
[ -s "$work/again.wav" ] || fail "the render of a WAV file wrote nothing"

# --- state ---------------------------------------------------------------------------------------
windows state-save "$windows_bundle" --set "Theme=7" --set "Stereo Link=0.25" \
  --out "$(windows_path "$work/windows.state")" >/dev/null
linux state-save "$linux_bundle" --set "Theme=7" --set "Stereo Link=0.25" --out "$work/linux.state" >/dev/null
cmp -s "$work/windows.state" "$work/linux.state" || fail "the modules store the same settings differently"

for restored in "$(linux state-load "$linux_bundle" "$work/windows.state")" \
  "$(windows state-load "$windows_bundle" "$(windows_path "$work/linux.state")")"; do
  grep -Eq '^ *20  Theme +7 *$' <<<"$restored" || fail "Theme not restored: $restored"
  grep -Eq '^ *10  Stereo Link +0\.25 *$' <<<"$restored" || fail "Stereo Link not restored: $restored"
done

# --- editor --------------------------------------------------------------------------------------
# The module's own editor attached to a window of the host's, as a Windows host shows it. Wine's
# null driver draws nothing, but every window call is made. Screenshots are the X11 host's alone.
editor_out="$(windows editor "$windows_bundle" --seconds 0.3)"
grep -Eq '^editor: 680 x 640 at -?[0-9]+, -?[0-9]+$' <<<"$editor_out" || fail "editor window: $editor_out"
if windows editor "$windows_bundle" --seconds 0.1 --screenshot "$(windows_path "$work/shot.png")" \
  >/dev/null 2>"$work/shot.err"; then
  fail "a screenshot was reported taken"
fi
grep -q "X11 only" "$work/shot.err" || fail "the screenshot's refusal: $(cat "$work/shot.err")"

# --- errors --------------------------------------------------------------------------------------
if windows render "$windows_bundle" --signal sine --set "No Such Parameter=1" \
  --out "$(windows_path "$work/x.wav")" >/dev/null 2>&1; then
  fail "an unknown parameter name was accepted"
fi
if windows info "$(windows_path "$work/missing.vst3")" >/dev/null 2>&1; then
  fail "a missing bundle was reported as success"
fi
echo "Windows module under Wine: all checks passed"
