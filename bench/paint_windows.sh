#!/usr/bin/env bash
# Board painting with the GDI+ painter under Wine: milliseconds per paint for a few boards
# (target: 2 ms or less), with a digest of the pixels to compare painters by.
#
#   bench/paint_windows.sh [windows-build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
windows=${1:-build-win64}
rounds=${2:-200}
[[ -f $windows/bench/paint_bench.exe ]] ||
  { echo "build it first: cmake --build $windows --target paint_bench"; exit 2; }
export WINEPREFIX="${WINEPREFIX:-${VARNIK_WINEPREFIX:-$HOME/.cache/varnik/wine}}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No window is shown: no X server is needed.
scripts/wine-run.sh "$windows/bench/paint_bench.exe" "$rounds"
