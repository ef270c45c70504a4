#!/usr/bin/env bash
# One fuzz target's CI run: first the large reproducers, each read whole, then a fixed number of
# inputs from the committed corpus and its mutations. Any crash, timeout, memory blow-up or
# sanitizer report fails the run and leaves the input in WORK_FOLDER.
# Usage: run_fuzzer.sh TARGET CORPUS_FOLDER RUNS WORK_FOLDER
set -euo pipefail

target="$1"
corpus="$2"
runs="$3"
work="$4"
here="$(cd "$(dirname "$0")" && pwd)"

rm -rf "$work"
mkdir -p "$work/new"

# Bounded means: no input runs longer than 10 s, no process grows beyond 2 GiB, no single
# allocation exceeds 512 MiB.
limits=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -artifact_prefix="$work/")

python3 "$here/make_large_seeds.py" "$work/large"
large="$work/large/$(basename "$corpus")"
if [ -d "$large" ]; then
  "$target" "${limits[@]}" "$large"/*
fi

# The first folder takes what the run discovers; the committed corpus is only read. Inputs stay
# below 20,000 bytes so mutations stay fast; the factory preset file is the largest seed.
"$target" "${limits[@]}" -seed=1 -runs="$runs" -max_len=20000 -dict="$here/xml.dict" -print_final_stats=1 \
  "$work/new" "$corpus"
