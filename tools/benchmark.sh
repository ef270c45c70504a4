#!/usr/bin/env bash
# DSP throughput as a host sees it, beside compressors users pick on Linux (LSP, Calf, Zam and
# x42 darc, hosted as LV2), all measured in the same run: the heap per instance, then for every
# case instructions per stereo frame counted by callgrind (repeatable however busy the machine
# is) beside the wall-clock time (rounds of every case in turn on one core, the median of the
# per-round ratios), each with its ratio to the LSP compressor; last, the
# oversampler alone, the project's own against the framework's.
#   tools/benchmark.sh             everything
#   tools/benchmark.sh --timing [OPTIONS]   the wall-clock tables only; OPTIONS go to the program,
#                                  e.g. --block 512 --noise-only --compare OTHER/Sinewhorl.vst3
#   tools/benchmark.sh --callgrind [OPTIONS]   instructions only, OPTIONS as above (e.g. --block 512,
#                                  or --bundle OTHER/Sinewhorl.vst3 to count another build)
# BENCH_SECONDS (5) and BENCH_REPEATS (5) shape the timing passes, BENCH_CALLGRIND_SECONDS (2)
# the counted ones, BENCH_JOBS (4) how many callgrind runs go at once.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh >/dev/null
build_dir="${SINEWHORL_BUILD_DIR:-build}"
bench="$build_dir/tools/benchmark/sinewhorl-benchmark"
oversampler_bench="$build_dir/tools/benchmark/sinewhorl-oversampler-benchmark"
mode="${1:-all}"
options=("${@:2}")
seconds="${BENCH_SECONDS:-5}"
repeats="${BENCH_REPEATS:-5}"
callgrind_seconds="${BENCH_CALLGRIND_SECONDS:-2}"
jobs="${BENCH_JOBS:-4}"

if [ "$mode" = "--timing" ]; then
  exec "$bench" --seconds "$seconds" --repeats "$repeats" "${options[@]}"
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Instructions per stereo frame of one case of a benchmark program, counted inside the function
# that renders.
count_instructions() {
  local program="$1" frames="$2" name="$3"
  shift 3
  valgrind --tool=callgrind --callgrind-out-file="$out/cg.$name" --toggle-collect='*renderForBenchmark*' \
    "$program" "$@" >/dev/null 2>"$out/log.$name" || {
    cat "$out/log.$name" >&2
    return 1
  }
  local total
  total=$(grep -E '^(summary|totals):' "$out/cg.$name" | tail -1 | awk '{print $2}')
  echo $((total / frames)) >"$out/ir.$name"
}
export -f count_instructions
export out

if [ "$mode" != "--callgrind" ]; then
  "$bench" --heap
  echo
  "$bench" --seconds "$seconds" --repeats "$repeats" --tsv "$out/timing.tsv" "${options[@]}" >/dev/null
fi

"$bench" --list "${options[@]}" >"$out/cases"
frames=$(awk -v s="$callgrind_seconds" 'BEGIN { printf "%d", 48000 * s + 0.5 }')
cut -f1 "$out/cases" | xargs -P "$jobs" -I{} bash -c \
  'count_instructions "$0" "$1" "$2" --seconds "$3" --only "$2" "${@:4}"' "$bench" "$frames" {} \
  "$callgrind_seconds" "${options[@]}"

echo "Instructions per stereo frame (callgrind, ${callgrind_seconds} s per case) and wall-clock median" \
  "(${seconds} s, ${repeats} rounds; the ratio is the median of the per-round ratios) per stereo frame," \
  "48 kHz stereo white noise at -6 dBFS or silence"
echo
echo "| plug-in / algorithm | oversampling | block | input | instructions per frame | ratio to LSP | ns per frame | ratio to LSP |"
echo "|---|---|---|---|---|---|---|---|"
while IFS=$'\t' read -r key name; do
  printf '%s\t%s\t%s\t%s\n' "$key" "$name" "$(cat "$out/ir.$key")" \
    "$(awk -v k="$key" -F'\t' '$1 == k { print $2 "\t" $3 }' "$out/timing.tsv" 2>/dev/null)"
done <"$out/cases" | awk -F'\t' '
  {
    split($1, part, ":")
    group = part[3] ":" part[4]
    if (part[1] == "lsp") lspIr[group] = $3
    ratioIr = lspIr[group] > 0 ? sprintf("%.2f", $3 / lspIr[group]) : "-"
    ns = $4 == "" ? "-" : $4
    ratioNs = $5 == "" ? "-" : $5
    input = part[4] == "idle" ? "silence" : "noise"
    printf "| %s | %s | %s | %s | %d | %s | %s | %s |\n", $2, part[2], part[3], input, $3, ratioIr, ns, ratioNs
  }'

echo
echo "The oversampler alone: up- and down-sampling stereo noise 4x, per stereo frame at the host rate"
echo
echo "| oversampler | block | instructions per frame | ns per frame |"
echo "|---|---|---|---|"
for block in 64 512; do
  for which in framework ours scalar; do
    count_instructions "$oversampler_bench" "$frames" "oversampler.$which.$block" \
      --oversampler "$which" --seconds "$callgrind_seconds" --block "$block"
    ns=$("$oversampler_bench" --oversampler "$which" --seconds "$seconds" --block "$block" | awk '{print $(NF-4)}')
    echo "| $which | $block | $(cat "$out/ir.oversampler.$which.$block") | $ns |"
  done
done
