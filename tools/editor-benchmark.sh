#!/usr/bin/env bash
# What an open editor costs, on an X server of its own (Xvfb):
#  - the CPU share of the host's `editor` command with the plug-in's window open (utime + stime of
#    the process from /proc over the wall time of a window of seconds), beside the X server's, with
#    the plug-in idle and with white noise playing through it at 48 kHz (meters moving), on the main
#    page and on the expert page (the level history moving too); and, for comparison, the CPU time
#    the same noise costs rendered through the plug-in offline, per second of sound;
#  - the time editors take to open in one process (sinewhorl-editor-benchmark): the first, later
#    ones while others are open, and the first again once all are closed.
#   tools/editor-benchmark.sh [BUNDLE]
# EDITOR_BENCH_SECONDS (20) is the length of each measured window, EDITOR_BENCH_INSTANCES (4) the
# number of editors opened. The host and the open-time program come from this tree's build; BUNDLE
# (default: this tree's) may be another build of the plug-in, an older one say.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh >/dev/null
build_dir="${SINEWHORL_BUILD_DIR:-build}"
host="$build_dir/host/sinewhorl-host"
open_bench="$build_dir/tools/benchmark/sinewhorl-editor-benchmark"
bundle="$(realpath "${1:-$build_dir/Sinewhorl_artefacts/Release/VST3/Sinewhorl.vst3}")"
seconds="${EDITOR_BENCH_SECONDS:-20}"
instances="${EDITOR_BENCH_INSTANCES:-4}"
settle=3 # seconds after the window appears before measuring: its first paints, the history's fill
ticks_per_second="$(getconf CLK_TCK)"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A private user folder: the plug-in's preset and settings files start at their defaults.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$XDG_CONFIG_HOME"

# An X server of its own on a free display.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

# CPU time of a process so far, in clock ticks.
cpu_ticks() {
  cut -d')' -f2 "/proc/$1/stat" | awk '{ print $12 + $13 }'
}

now() {
  date +%s.%N
}

# One row: the host's editor command, its window kept open for the settle time and the measured
# window; `page` names the tab clicked once it is up (main: none).
measure() {
  local label="$1" page="$2"
  shift 2
  : >"$work/out"
  "$@" >"$work/out" 2>"$work/err" &
  local pid=$!
  for _ in $(seq 300); do
    grep -q '^editor:' "$work/out" && break
    sleep 0.1
  done
  if ! grep -q '^editor:' "$work/out"; then
    cat "$work/err" >&2
    return 1
  fi
  if [ "$page" = expert ]; then
    # "editor: W x H at X, Y": the expert tab's centre lies at (346, 39) of the window.
    read -r x y < <(sed -n 's/^editor: .* at \(-\?[0-9]*\), \(-\?[0-9]*\)$/\1 \2/p' "$work/out")
    xdotool mousemove $((x + 346)) $((y + 39)) click 1
  fi
  sleep "$settle"

  local start host0 x0 end host1 x1
  start=$(now)
  host0=$(cpu_ticks "$pid")
  x0=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  end=$(now)
  host1=$(cpu_ticks "$pid")
  x1=$(cpu_ticks "$xvfb_pid")
  wait "$pid"

  awk -v label="$label" -v h="$((host1 - host0))" -v x="$((x1 - x0))" -v t="$ticks_per_second" \
    -v wall="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" \
    'BEGIN { printf "| %s | %.2f %% | %.2f %% |\n", label, 100 * h / t / wall, 100 * x / t / wall }'
}

held=$((settle + seconds + 2))
echo "CPU share of one core with the editor open (${seconds} s each), $bundle"
echo
echo "| case | host's editor command | X server |"
echo "|---|---|---|"
measure "idle, main page" main "$host" editor "$bundle" --seconds "$held"
measure "idle, expert page" expert "$host" editor "$bundle" --seconds "$held"
measure "noise at 48 kHz, main page" main "$host" editor "$bundle" --seconds "$held" --signal noise
measure "noise at 48 kHz, expert page" expert "$host" editor "$bundle" --seconds "$held" --signal noise

# The processing alone: the same noise rendered offline, CPU time per second of sound.
render_seconds=60
read -r user system < <( (TIMEFORMAT='%U %S' && time "$host" render "$bundle" --signal noise --seconds "$render_seconds" \
  --out "$work/noise.wav" >/dev/null) 2>&1 | tail -1)
awk -v u="$user" -v s="$system" -v n="$render_seconds" \
  'BEGIN { printf "\nThe noise rendered offline through the plug-in: %.2f %% of a core per second of sound\n\n", 100 * (u + s) / n }'

"$open_bench" --bundle "$bundle" --instances "$instances" 2>/dev/null
