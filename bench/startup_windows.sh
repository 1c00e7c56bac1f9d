#!/usr/bin/env bash
# Time to the main window of the Windows build under Wine against the Linux build, on the same
# bare X server, with Wine's server already running (as it is for any program after the first):
# milliseconds from process start until the first top-level window is mapped. Prints the
# medians and their ratio.
#
#   bench/startup_windows.sh [linux-build-dir] [windows-build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
linux=${1:-build-release}
windows=${2:-build-win64}
rounds=${3:-15}
[[ -x $linux/bench/wait_visible && -x $linux/varnik-sudoku ]] ||
  { echo "build first: cmake --preset release && cmake --build --preset release"; exit 2; }
[[ -f $windows/varnik-sudoku.exe ]] || { echo "build the Windows program first"; exit 2; }

work=$(mktemp -d)
exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -u "$display_pipe" display_number
export DISPLAY=":$display_number"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
finish() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
mkdir -p "$WINEPREFIX"
wineserver -p
wine cmd /c exit >/dev/null 2>&1
# The start-up check goes to a site that is not there: keep it from waiting on DNS.
export VARNIK_SITE_BASE=http://127.0.0.1:9/

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
# One start of each first: the first Windows program of a prefix loads Wine's own libraries.
"$linux/bench/wait_visible" wine "$windows/varnik-sudoku.exe" >/dev/null
for _ in $(seq "$rounds"); do
  "$linux/bench/wait_visible" "$linux/varnik-sudoku" | cut -d' ' -f1 >>"$work/linux.txt"
  "$linux/bench/wait_visible" wine "$windows/varnik-sudoku.exe" | cut -d' ' -f1 >>"$work/wine.txt"
  # A Windows program left behind by the kill would hold the next one's window back.
  wine taskkill /f /im varnik-sudoku.exe >/dev/null 2>&1 || true
done
lt=$(median <"$work/linux.txt")
wt=$(median <"$work/wine.txt")
printf 'linux: %s ms to the main window (median of %s)\n' "$lt" "$rounds"
printf 'wine:  %s ms\n' "$wt"
awk -v a="$wt" -v b="$lt" 'BEGIN {printf "ratio: %.2f (target <= 2.0)\n", a/b}'
