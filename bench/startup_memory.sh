#!/usr/bin/env bash
# Where the game's resident memory is after start-up: one run on a bare X server, the same
# moment bench/startup.sh reads VmRSS, summed per mapping (largest first), in KiB. File-backed
# figures count every page mapped into the process, including the kernel's fault-around
# neighbours of each page actually read.
#
#   bench/startup_memory.sh [build-dir] [program] [rows]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
program=${2:-$build/varnik-sudoku}
rows=${3:-30}
[[ -x $build/bench/wait_visible && -x $program ]] || { echo "build first (see bench/startup.sh)"; exit 2; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
smaps=$(mktemp)
trap 'kill $xvfb 2>/dev/null || true; rm -f "$smaps"' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display
export VARNIK_SITE_BASE=${VARNIK_SITE_BASE:-http://127.0.0.1:9/}

read -r ms rss < <("$build/bench/wait_visible" --smaps "$smaps" "$program" 2>/dev/null)
printf '%s: %s ms to visible, %s KiB resident\n' "$program" "$ms" "$rss"
printf '%8s %8s  %s\n' Rss Private mapping
awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anon]" : $6 }
     /^Rss:/ { rss[name] += $2 }
     /^Private_(Clean|Dirty):/ { priv[name] += $2 }
     END { for (n in rss) if (rss[n] > 0) printf "%8d %8d  %s\n", rss[n], priv[n], n }' "$smaps" |
  sort -rn | head -n "$rows"
