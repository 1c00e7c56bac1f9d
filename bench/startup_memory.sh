#!/usr/bin/env bash
# Where a program's memory is at its first painted frame (the moment bench/startup.sh reads it):
# one run on a bare X server, its /proc/PID/smaps summed per mapping, largest proportional share
# (PSS) first, in KiB. File-backed figures count every page mapped into the process, including
# the kernel's fault-around neighbours of each page actually read.
#
#   bench/startup_memory.sh [build-dir] [program [args...]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
shift || true
program=("${@:-$build/varnik-sudoku}")
rows=${VARNIK_ROWS:-30}
[[ -x $build/bench/first_paint && -x ${program[0]} ]] || { echo "build first (see bench/startup.sh)"; exit 2; }

work=$(mktemp -d)
xvfb=
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -br -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start"; exit 2; }
export DISPLAY=:$number

colours=$("$build/bench/first_paint" --calibrate "${program[@]}" 2>/dev/null)
read -r ms cpu pss _ < <("$build/bench/first_paint" --colours "$colours" --smaps "$work/smaps" \
  "${program[@]}" 2>/dev/null)
printf '%s: first frame at %s ms, %s ms CPU, %s KiB PSS\n' "${program[0]}" "$ms" "$cpu" "$pss"
printf '%8s %8s  %s\n' Pss Rss mapping
awk '/^[0-9a-f]+-[0-9a-f]+ / { name = $6 == "" ? "[anon]" : $6 }
     /^Pss:/ { pss[name] += $2 }
     /^Rss:/ { rss[name] += $2 }
     END { for (n in rss) if (rss[n] > 0) printf "%8d %8d  %s\n", pss[n], rss[n], n }' "$work/smaps" |
  sort -rn | head -n "$rows"
