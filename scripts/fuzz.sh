#!/usr/bin/env bash
# Builds the answer-decoder fuzz target with clang (libFuzzer + ASan + UBSan) in build-fuzz and
# runs it for a short while from the committed seed corpus.
# Usage: scripts/fuzz.sh [seconds]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNIK_FUZZ=ON -DVARNIK_TESTS=OFF -DVARNIK_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target answer_fuzzer

# New inputs go to the build folder's corpus; the committed seeds are only read.
mkdir -p build-fuzz/corpus
build-fuzz/answer_fuzzer build-fuzz/corpus tests/fuzz/corpus \
  -max_total_time="$seconds" -max_len=70000 -print_final_stats=1
