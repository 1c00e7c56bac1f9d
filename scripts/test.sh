#!/usr/bin/env bash
# Builds Varnik and runs every test: in a normal build, on the Debian package, in the Windows
# builds (under Wine), with a short fuzzing run of the site-answer decoder, and again under
# ASan + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# The run configures several build folders from the same sources (tests, packages, the update
# end to end, Windows): ccache compiles a file once for all of those with the same flags.
# Relative paths and no build-folder hash let one folder's objects serve another's.
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
# Depend mode takes a file's headers from the compiler's own dependency list, so a file not yet
# in the cache costs no extra preprocessor run.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
# Each part says how long it took, so a slow run shows where its time went.
started=$SECONDS
part() {
  local name=$1 begun=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - begun)) s (run so far: $((SECONDS - started)) s)"
}

linux() {
  cmake -S . -B build
  cmake --build build -j"$jobs"
  ctest --test-dir build --output-on-failure -j"$jobs"
}
asan() {
  cmake --preset asan
  cmake --build --preset asan -j"$jobs"
  ctest --preset asan -j"$jobs"
}
part "Linux build and tests" linux
part "Debian package" scripts/check-package.sh
part "Windows" scripts/test-windows.sh
part "fuzzing" scripts/fuzz.sh 20
part "ASan + UBSan" asan
