#!/usr/bin/env bash
# Start-up of the Windows build under Wine as a player starts it: the launcher at the top of a
# portable folder (which starts versions/<version>/varnik-sudoku.exe), timed from process start
# to the first painted pixels of its window, against the floor: an empty Win32 window of the same
# size under the same Wine (bench/empty_window_win32.cpp). Each round runs both, and the game
# started directly (the launcher's share), in alternating order, on one bare X server with Wine's
# server already running (as it is for any program after the first). Prints min/median/max of
# each and of the rounds' ratios (target: median ratio 1.3 or less).
#
#   bench/startup_windows.sh [linux-build-dir] [windows-build-dir] [rounds] [before-build-dir]
#
# With a fourth folder (the programs and DLLs of another build, e.g. before a change), each round
# also starts that build through its launcher, so the two are compared in one run.
# The Linux build provides bench/wait_visible (cmake --build build --target wait_visible); the
# Windows build the programs and bench/empty_window.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
linux=${1:-build}
windows=${2:-build-win64}
rounds=${3:-15}
before=${4:-}
[[ -x $linux/bench/wait_visible ]] ||
  { echo "build it first: cmake --build $linux --target wait_visible"; exit 2; }
for program in varnik-sudoku.exe varnik-launcher.exe varnik-online.exe bench/empty_window.exe; do
  [[ -f $windows/$program ]] || { echo "build the Windows programs first ($program)"; exit 2; }
done
wait_visible=$(realpath "$linux/bench/wait_visible")

work=$(mktemp -d)
exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -u "$display_pipe" display_number
export DISPLAY=":$display_number"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
keeper=
finish() {
  [[ -z $keeper ]] || kill "$keeper" 2>/dev/null || true
  scripts/wine-server.sh stop
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
scripts/wine-server.sh start >/dev/null
# A default build: its site is the placeholder, so no update check runs.
unset VARNIK_SITE_BASE

# The portable folder as a player unpacks it (with the signature library beside the game).
version=$(scripts/wine-run.sh "$windows/varnik-sudoku.exe" --version | tr -d '\r' | cut -d' ' -f2)
portable="$work/portable"
mkdir -p "$portable/versions/$version"
cp "$windows/varnik-sudoku.exe" "$windows/varnik-online.exe" "$windows"/*.dll "$portable/versions/$version/"
cp "$windows/varnik-launcher.exe" "$portable/varnik-sudoku.exe"
echo "$version" >"$portable/current"
if [[ -n $before ]]; then
  old="$work/before"
  mkdir -p "$old/versions/$version"
  cp "$before/varnik-sudoku.exe" "$before/varnik-online.exe" "$before"/*.dll "$old/versions/$version/"
  cp "$before/varnik-launcher.exe" "$old/varnik-sudoku.exe"
  echo "$version" >"$old/current"
fi
floor="$windows/bench/empty_window.exe"

# One start: milliseconds to the first painted pixels. The output goes to a file, never a pipe:
# the game started by the launcher holds the launcher's output handles, and lives on after
# wait_visible ends the launcher; every Windows program left is ended before the next start.
start() {
  "$wait_visible" --painted --settle-ms 0 wine "$1" >"$work/one.txt" 2>/dev/null ||
    echo "-1" >"$work/one.txt"
  wine taskkill /f /im varnik-sudoku.exe /im empty_window.exe </dev/null >/dev/null 2>&1 || true
  cut -d' ' -f1 "$work/one.txt"
}

# Wine's desktop process (explorer.exe) was seen starting again with a window shown after the
# others had closed, adding 0.3 to 1 s, which a Windows desktop never does: a window of another
# program stays open under the measured ones for the whole run.
cp "$floor" "$work/keep_desktop.exe"
wine "$work/keep_desktop.exe" </dev/null >/dev/null 2>&1 &
keeper=$!
sleep 1
# One start of each first: the first programs of a prefix load Wine's libraries from disk.
start "$portable/varnik-sudoku.exe" >/dev/null
start "$floor" >/dev/null
[[ -z $before ]] || start "$old/varnik-sudoku.exe" >/dev/null
: >"$work/rounds.txt"
for round in $(seq "$rounds"); do
  if ((round % 2)); then
    f=$(start "$floor")
    l=$(start "$portable/varnik-sudoku.exe")
    g=$(start "$portable/versions/$version/varnik-sudoku.exe")
    b=$([[ -z $before ]] || start "$old/varnik-sudoku.exe")
  else
    b=$([[ -z $before ]] || start "$old/varnik-sudoku.exe")
    g=$(start "$portable/versions/$version/varnik-sudoku.exe")
    l=$(start "$portable/varnik-sudoku.exe")
    f=$(start "$floor")
  fi
  echo "$f $l $g ${b:-0}" >>"$work/rounds.txt"
done

summary() { # column of rounds.txt (or "ratio"), label
  awk -v column="$1" '$1 > 0 && $2 > 0 && (column != "before" || $4 > 0) {
      print (column == "ratio" ? $2 / $1 : column == "before" ? $4 / $1 : $column) }' \
    "$work/rounds.txt" | sort -n |
    awk -v label="$2" '{ a[NR] = $1 } END {
      if (NR == 0) { printf "%s: no round succeeded\n", label; exit }
      m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
      printf "%-38s min %8.2f  median %8.2f  max %8.2f  (%d rounds)\n", label, a[1], m, a[NR], NR }'
}
echo "rounds (empty window, launcher -> game, game alone, before; ms):" $(tr "\n" ";" <"$work/rounds.txt")
summary 1 "empty window, ms to first paint:"
summary 2 "launcher -> game, ms to first paint:"
summary 3 "game alone (no launcher), ms:"
summary ratio "ratio launcher / empty (target 1.3):"
if [[ -n $before ]]; then
  summary 4 "before: launcher -> game, ms:"
  summary before "before: ratio launcher / empty:"
fi
