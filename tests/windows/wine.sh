# Sourced by the checks that run Windows programs: a Wine of the build's own, with no display.
#   use_wine PREFIX      makes or reuses the prefix (64-bit, graphics driver "null"); when the
#                        calling script exits, waits until Wine has ended in it (wineserver -w)
#   run_wine PROGRAM...  runs a program and keeps its status; output with Unix line ends
#   windows_path PATH    the path as Windows programs under Wine see it

export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: nothing here needs them, and installing them would ask for a download. No
# debugger either: a program that crashes must end and fail its test, not wait for a debugger.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d"

use_wine() {
  WINEPREFIX="$(realpath -m "$1")"
  export WINEPREFIX
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Tests may start together; one of them makes the prefix while the others wait. A prefix made
  # with other settings than these is made anew.
  local settings_version=2
  (
    flock 9
    if [ "$(cat "$WINEPREFIX/.sinewhorl-ready" 2>/dev/null)" != "$settings_version" ]; then
      rm -rf "$WINEPREFIX"
      wine wineboot --init >/dev/null 2>&1
      # The framework makes a hidden message window; with no X display the "null" driver gives
      # it one that is never shown.
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
      # A window's peer asks DXGI for the display adapters and uses the factory unchecked; with
      # no display Wine's usual renderer gives none, its renderer without 3D gives one.
      wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /d no3d /f >/dev/null 2>&1
      wineserver -w
      echo "$settings_version" >"$WINEPREFIX/.sinewhorl-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
  # Wine's server lingers a few seconds after its last program; waiting once per script rather
  # than after every program keeps the checks quick.
  trap 'wineserver -w' EXIT
}

run_wine() {
  local status=0 out
  out="$(mktemp)"
  wine "$@" >"$out" 2>"$out.err" || status=$?
  tr -d '\r' <"$out"
  tr -d '\r' <"$out.err" >&2
  rm -f "$out" "$out.err"
  return "$status"
}

# A new prefix maps drive Z: to the Unix root.
windows_path() {
  local path
  path="$(realpath -m "$1")"
  echo "Z:${path//\//\\}"
}
