#!/usr/bin/env bash
# The Windows module as a file: a 64-bit DLL where hosts look for it, exporting the three VST3
# entry points and nothing else, and importing only DLLs that Windows itself ships. A module that
# needs the MinGW runtime DLLs (libstdc++, libgcc, winpthread) loads only where those happen to lie
# on the search path, which on a user's machine means nowhere.
set -euo pipefail

bundle="$1"
module="$bundle/Contents/x86_64-win/Sinewhorl.vst3"
objdump=x86_64-w64-mingw32-objdump

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$module" ] || fail "no module at $module"
headers="$("$objdump" -p "$module")"
grep -q "file format pei-x86-64" <<<"$headers" || fail "not a 64-bit PE file"
sed -n '/^Characteristics/,/^$/p' <<<"$headers" | grep -qx $'\tDLL' || fail "not a DLL"

exports="$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -n 's/^\s*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')"
[ "$exports" = "ExitDll GetPluginFactory InitDll " ] || fail "exports are \"$exports\""

system_dlls=(advapi32 bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 dwmapi dwrite dxgi gdi32 gdiplus imm32 kernel32
  msimg32 msvcrt ntdll ole32 oleaut32 opengl32 rpcrt4 setupapi shcore shell32 shlwapi user32 userenv uxtheme version
  wininet winmm ws2_32 wsock32)
imports="$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sed 's/\.dll$//' | sort -u)"
[ -n "$imports" ] || fail "no import table read"
for dll in $imports; do
  [[ " ${system_dlls[*]} " == *" $dll "* ]] || fail "imports $dll.dll, which Windows does not ship"
done

echo "Windows module: exports $exports; imports" $imports
