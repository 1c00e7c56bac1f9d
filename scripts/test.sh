#!/usr/bin/env bash
# Builds Varnik and runs every test: in a normal build, on the Debian package, in the Windows
# builds (under Wine), with a short fuzzing run of the site-answer decoder, and again under
# ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

scripts/check-package.sh

scripts/test-windows.sh

scripts/fuzz.sh 20

cmake --preset asan
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"
