#!/usr/bin/env bash
# Start-up time and memory of the game against sgt-puzzles' Solo, in the same run, on a bare
# X server (no window manager): milliseconds from process start to the main window being
# mapped, and resident memory shortly after. Prints the medians and the ratios, and what the
# launcher of a portable folder adds to the time (the same game started through it).
#
#   bench/startup.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
rounds=${2:-15}
solo=/usr/games/sgt-solo
[[ -x $solo ]] || { echo "sgt-puzzles is needed: scripts/install-deps.sh --with-bench"; exit 2; }
[[ -x $build/bench/wait_visible && -x $build/varnik-sudoku ]] ||
  { echo "build first: cmake --preset release && cmake --build --preset release"; exit 2; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

# The game's start-up check goes to a site that is not there: keep it from waiting on DNS.
export VARNIK_SITE_BASE=${VARNIK_SITE_BASE:-http://127.0.0.1:9/}

# A portable folder around the same game: the launcher at its top, the game in versions/.
portable=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$portable"' EXIT
version=$("$build/varnik-sudoku" --version | cut -d' ' -f2)
mkdir -p "$portable/versions/$version"
cp "$build/varnik-sudoku" "$build/varnik-online" "$portable/versions/$version/"
cp "$build/varnik-launcher" "$portable/varnik-sudoku"
echo "$version" >"$portable/current"

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

: >/tmp/varnik-startup.txt
: >/tmp/solo-startup.txt
: >/tmp/launcher-startup.txt
for _ in $(seq "$rounds"); do
  "$build/bench/wait_visible" "$build/varnik-sudoku" >>/tmp/varnik-startup.txt
  "$build/bench/wait_visible" "$solo" >>/tmp/solo-startup.txt
  "$build/bench/wait_visible" "$portable/varnik-sudoku" >>/tmp/launcher-startup.txt
done
lt=$(cut -d' ' -f1 /tmp/launcher-startup.txt | median)
vt=$(cut -d' ' -f1 /tmp/varnik-startup.txt | median)
vm=$(cut -d' ' -f2 /tmp/varnik-startup.txt | median)
st=$(cut -d' ' -f1 /tmp/solo-startup.txt | median)
sm=$(cut -d' ' -f2 /tmp/solo-startup.txt | median)
printf 'varnik: %s ms to visible, %s KiB resident (medians of %s)\n' "$vt" "$vm" "$rounds"
printf 'solo:   %s ms to visible, %s KiB resident\n' "$st" "$sm"
awk -v a="$lt" -v b="$vt" \
  'BEGIN {printf "through the launcher: %s ms, %+.1f ms (target <= 10)\n", a, a-b}'
awk -v a="$vt" -v b="$st" -v c="$vm" -v d="$sm" \
  'BEGIN {printf "ratios: time %.2f (target <= 0.60), memory %.2f (target <= 0.50)\n", a/b, c/d}'
