#!/usr/bin/env bash
# Counting solver against Debian's qqwing on the same puzzles, in one run: `varnik-solve --count`
# (counts to two) and `qqwing --solve` (finds one solution) each read the whole file on stdin,
# alternating rounds; the best round of each is kept. Target: ours >= 100x qqwing's throughput.
# Usage: bench/solver_vs_qqwing.sh PUZZLE-FILE [build-dir] [rounds]
#   PUZZLE-FILE: one puzzle a line, 81 characters, 1-9 a digit, 0 or . empty.
set -euo pipefail

file=${1:?usage: bench/solver_vs_qqwing.sh PUZZLE-FILE [build-dir] [rounds]}
build=${2:-build-release}
rounds=${3:-3}
solve="$build/varnik-solve"
[[ -x "$solve" ]] || { echo "build $solve first (cmake --build $build --target varnik-solve)"; exit 1; }
command -v qqwing >/dev/null || { echo "qqwing is missing (scripts/install-deps.sh --with-bench)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Plain 81-character lines only, so that both programs read the same puzzles.
grep -E '^[0-9.]{81}' "$file" | cut -c1-81 >"$work/puzzles"
count=$(wc -l <"$work/puzzles")
((count > 0)) || { echo "no puzzles in $file"; exit 1; }

nanos() {  # runs the command with the puzzles on stdin, prints its wall time in nanoseconds
  local start end
  start=$(date +%s%N)
  "$@" <"$work/puzzles" >"$work/out"
  end=$(date +%s%N)
  echo $((end - start))
}

ours=
theirs=
for ((i = 0; i < rounds; i++)); do
  t=$(nanos "$solve" --count)
  [[ -z "$ours" || $t -lt $ours ]] && ours=$t
  t=$(nanos qqwing --solve --one-line)
  [[ -z "$theirs" || $t -lt $theirs ]] && theirs=$t
done

awk -v n="$count" -v a="$ours" -v b="$theirs" 'BEGIN {
  printf "%d puzzles\n", n
  printf "varnik-solve --count: %10.2f us per puzzle\n", a / n / 1000
  printf "qqwing --solve:       %10.2f us per puzzle\n", b / n / 1000
  printf "ratio (qqwing / ours): %.1fx\n", b / a
}'
