#!/usr/bin/env bash
# Counting solver against Debian's qqwing on the same puzzles, in one run: `varnik-solve --count`
# (counts to two) and `qqwing --solve` (finds one solution) each read the whole file on stdin,
# alternating rounds; the best round of each is kept, less the best time of the same program on
# empty input (starting a process and reading the clock take milliseconds, which would swamp a
# fast solver on a small file). Target: ours >= 100x qqwing's throughput.
# Usage: bench/solver_vs_qqwing.sh PUZZLE-FILE [build-dir] [rounds] [copies]
#   PUZZLE-FILE: one puzzle a line, 81 characters, 1-9 a digit, 0 or . empty.
#   copies: the file is fed this many times over (default 1); a run of ours should take well over
#   the start-up time, or its noise decides the figure (2000 easy puzzles want about 10 copies).
set -euo pipefail

file=${1:?usage: bench/solver_vs_qqwing.sh PUZZLE-FILE [build-dir] [rounds] [copies]}
build=${2:-build-release}
rounds=${3:-3}
copies=${4:-1}
solve="$build/varnik-solve"
[[ -x "$solve" ]] || { echo "build $solve first (cmake --build $build --target varnik-solve)"; exit 1; }
command -v qqwing >/dev/null || { echo "qqwing is missing (scripts/install-deps.sh --with-bench)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Plain 81-character lines only, so that both programs read the same puzzles.
grep -E '^[0-9.]{81}' "$file" | cut -c1-81 >"$work/once"
for ((i = 0; i < copies; i++)); do cat "$work/once"; done >"$work/puzzles"
count=$(wc -l <"$work/puzzles")
((count > 0)) || { echo "no puzzles in $file"; exit 1; }

: >"$work/empty"

nanos() {  # runs the command with the file $1 on stdin, prints its wall time in nanoseconds
  local input=$1 start end
  shift
  start=$(date +%s%N)
  "$@" <"$input" >"$work/out"
  end=$(date +%s%N)
  echo $((end - start))
}

best() {  # the smaller of two numbers, the first one empty at the start
  if [[ -z "$1" || $2 -lt $1 ]]; then echo "$2"; else echo "$1"; fi
}

ours= theirs= oursIdle= theirsIdle=
for ((i = 0; i < rounds; i++)); do
  ours=$(best "$ours" "$(nanos "$work/puzzles" "$solve" --count)")
  oursIdle=$(best "$oursIdle" "$(nanos "$work/empty" "$solve" --count)")
  theirs=$(best "$theirs" "$(nanos "$work/puzzles" qqwing --solve --one-line)")
  theirsIdle=$(best "$theirsIdle" "$(nanos "$work/empty" qqwing --solve --one-line)")
done
ours=$((ours - oursIdle))
theirs=$((theirs - theirsIdle))

awk -v n="$count" -v a="$ours" -v b="$theirs" 'BEGIN {
  printf "%d puzzles\n", n
  printf "varnik-solve --count: %10.2f us per puzzle\n", a / n / 1000
  printf "qqwing --solve:       %10.2f us per puzzle\n", b / n / 1000
  printf "ratio (qqwing / ours): %.1fx\n", b / a
}'
