#!/usr/bin/env bash
# The command-line host end to end, as tools/main.sh and users call it: info, render with a
# side chain and changing block sizes, and a state saved in one process and restored in another.
set -euo pipefail

host="$1"
bundle="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work"

fail() { echo "FAIL: $*" >&2; exit 1; }
expect() { grep -qF -- "$2" <<<"$1" || fail "expected \"$2\" in the output of $3"; }

info="$("$host" info "$bundle")"
expect "$info" "class 0 id: ABCDEF019182FAEB564C4B52534E574C" info
expect "$info" "[parameters] 26" info
expect "$info" "Stereo Link" info

render="$("$host" render "$bundle" --signal sweep --seconds 0.5 --rate 44100 --block 512,64,1000 \
  --set "Attack Time=12.345" --sidechain-signal noise --out "$work/out.wav")"
expect "$render" 'set "Attack Time" to 12.345: now 12.35' render
expect "$render" "processed 22050 samples" render
grep -Eq '^latency: [0-9]+ samples$' <<<"$render" || fail "render reported no latency"
[ -s "$work/out.wav" ] || fail "render wrote no file"

"$host" render "$bundle" --in "$work/out.wav" --block 128 --out "$work/again.wav" >/dev/null ||
  fail "render of a WAV file"

"$host" state-save "$bundle" --set "Theme=7" --set "Stereo Link=0.25" --out "$work/state.bin" >/dev/null
loaded="$("$host" state-load "$bundle" "$work/state.bin")"
grep -Eq '^ *20  Theme +7 *$' <<<"$loaded" || fail "Theme not restored: $loaded"
grep -Eq '^ *10  Stereo Link +0\.25 *$' <<<"$loaded" || fail "Stereo Link not restored: $loaded"

if "$host" render "$bundle" --signal sine --set "No Such Parameter=1" --out "$work/x.wav" >/dev/null 2>&1; then
  fail "an unknown parameter name was accepted"
fi
if "$host" info "$work/missing.vst3" >/dev/null 2>&1; then
  fail "a missing bundle was reported as success"
fi
echo "command-line host: all checks passed"
