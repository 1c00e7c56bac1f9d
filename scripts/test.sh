#!/usr/bin/env bash
# Builds Varnik and runs every test twice, in a normal build and under ASan + UBSan, then gives
# the site-answer decoder a short fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake --preset asan
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

scripts/fuzz.sh 20
