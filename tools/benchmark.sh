#!/usr/bin/env bash
# DSP throughput: the timing table (60 s of noise per case), then instructions per stereo frame
# counted by callgrind (2 s per case), which stay the same however busy the machine is.
#   tools/benchmark.sh            both tables
#   tools/benchmark.sh --timing   timing only
#   tools/benchmark.sh --callgrind instructions only
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh >/dev/null
build_dir="${SINEWHORL_BUILD_DIR:-build}"
bench="$build_dir/tools/benchmark/sinewhorl-benchmark"
mode="${1:-all}"

if [ "$mode" != "--callgrind" ]; then
  "$bench" --seconds "${BENCH_SECONDS:-60}"
  echo
fi

if [ "$mode" != "--timing" ]; then
  seconds=2
  frames=$((48000 * seconds))
  out="$(mktemp -d)"
  echo "Instructions per stereo frame (callgrind, ${seconds} s of noise per case)"
  echo
  echo "| plug-in / algorithm | oversampling | block | instructions per stereo frame | ratio to LSP |"
  echo "|---|---|---|---|---|"
  names=([0]="LSP compressor" [1]=Classic [2]=Log2 [3]=Linear [4]=LinLog [5]=LogLin [6]=Analog [7]=Chaos [15]=Black-Scholes)
  for block in 64 512; do
    peer=""
    for os in 0 1; do
      for algorithm in 0 1 2 3 4 5 6 7 15; do
        if [ "$algorithm" = 0 ] && [ "$os" = 1 ]; then continue; fi
        valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='*renderForBenchmark*' \
          "$bench" --seconds "$seconds" --only "$algorithm:$os:$block" >/dev/null 2>"$out/log" || {
          cat "$out/log" >&2
          exit 1
        }
        total=$(grep -E '^(summary|totals):' "$out/cg" | tail -1 | awk '{print $2}')
        per_frame=$((total / frames))
        [ "$algorithm" = 0 ] && peer=$per_frame
        ratio=$(awk -v a="$per_frame" -v b="$peer" 'BEGIN { printf "%.2f", a / b }')
        label=$([ "$algorithm" = 0 ] && echo "-" || ([ "$os" = 1 ] && echo "4x" || echo "off"))
        echo "| ${names[$algorithm]} | $label | $block | $per_frame | $ratio |"
      done
    done
  done
  rm -rf "$out"
fi
