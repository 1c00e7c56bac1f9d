#!/usr/bin/env bash
# Start-up to the first painted frame: the game as a player starts it against sgt-puzzles' Solo
# (as it starts by default, first in its session, and with GTK's OpenGL off: GDK_GL=disable,
# as every later GTK start of a session is, see run()) and against an empty Qt window (the floor
# every Qt program pays), in paired rounds on one bare X server.
#
# Each round starts the four programs one after the other (in a rotating order) and reads, at the
# first painted frame (bench/first_paint.c): milliseconds from the start, CPU time (user + system
# of the process tree) and proportional memory (PSS). The game is started through the launcher of
# a portable folder laid out as scripts/package.sh lays it out (stripped programs), with the
# build's own site: a default build's placeholder site makes no request. Prints, per figure, the
# ratios of each round (and the game's excess over the empty window) as min / median / max.
#
#   bench/startup.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
rounds=${2:-15}
solo=/usr/games/sgt-solo
[[ -x $solo ]] || { echo "sgt-puzzles is needed: scripts/install-deps.sh --with-bench"; exit 2; }
for program in bench/first_paint bench/empty_window varnik-sudoku varnik-launcher; do
  [[ -x $build/$program ]] ||
    { echo "build first: cmake --preset release && cmake --build --preset release"; exit 2; }
done
# As a player has it: no test site from the environment.
unset VARNIK_SITE_BASE VARNIK_SCREENSHOT QT_QPA_PLATFORM QT_SCALE_FACTOR

work=$(mktemp -d)
# A desktop session's runtime folder, private to the run.
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
xvfb=
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
# -br: a black root, so a window not yet painted shows none of its own colours; -noreset: no
# reset (and refused connections) each time the last program has gone.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -br -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start"; exit 2; }
export DISPLAY=:$number

# The portable folder: the launcher at its top, the release in versions/<version>/.
version=$("$build/varnik-sudoku" --version | cut -d' ' -f2)
portable=$work/varnik-$version
mkdir -p "$portable/versions/$version"
for program in varnik-sudoku varnik-online update varnik-launcher; do
  [[ -x $build/$program ]] && install -m 755 -s "$build/$program" "$portable/versions/$version/"
done
install -m 755 "$portable/versions/$version/varnik-launcher" "$portable/varnik-sudoku"
echo "$version" >"$portable/current"

fp=$build/bench/first_paint
names=(varnik solo solo_nogl empty)
run() {  # run <name> [first_paint options]: the program of that name under first_paint
  local name=$1
  shift
  case $name in
    varnik) "$fp" "$@" "$portable/varnik-sudoku" ;;
    solo)
      # GTK keeps the visuals it chose, after probing OpenGL, on the root window (GDK_VISUALS),
      # and every later GTK start of the session reads them instead of probing: cleared, each
      # start is a session's first.
      xprop -root -remove GDK_VISUALS
      "$fp" "$@" "$solo"
      ;;
    solo_nogl) GDK_GL=disable "$fp" "$@" "$solo" ;;
    empty) "$fp" "$@" "$build/bench/empty_window" "$width" "$height" ;;
  esac
}

# Each program's own colours, from its settled window; the empty window takes the game's size.
read -r width height < <(
  "$fp" --calibrate "$portable/varnik-sudoku" 2>&1 >/dev/null | sed -n 's/^size //p')
declare -A colours
for name in "${names[@]}"; do
  colours[$name]=$(run "$name" --calibrate 2>/dev/null)
  printf '%-10s colours %s\n' "$name" "${colours[$name]}"
done

for ((round = 0; round < rounds; round++)); do
  for ((i = 0; i < ${#names[@]}; i++)); do
    name=${names[(i + round) % ${#names[@]}]}
    run "$name" --colours "${colours[$name]}" >>"$work/$name.txt"
  done
done

# Per round: the game's figure over the other program's (ratio) or minus it (excess).
stats() {  # stats <label> <column> <other> ratio|minus
  paste "$work/varnik.txt" "$work/$3.txt" |
    awk -v c="$2" -v n=4 -v how="$4" '{ v = how == "ratio" ? $c / $(c + n) : $c - $(c + n); print v }' |
    sort -g | awk -v label="$1" -v how="$4" '
      { a[NR] = $1 }
      END {
        m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
        f = how == "ratio" ? "%-44s %7.2f %7.2f %7.2f\n" : "%-44s %+7.1f %+7.1f %+7.1f\n"
        printf f, label, a[1], m, a[NR]
      }'
}
median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

printf '\n%-10s %10s %10s %10s %10s   (medians of %s rounds)\n' program 'paint ms' 'CPU ms' \
  'PSS KiB' 'map ms' "$rounds"
for name in "${names[@]}"; do
  printf '%-10s' "$name"
  for column in 1 2 3 4; do printf ' %10s' "$(cut -d' ' -f"$column" "$work/$name.txt" | median)"; done
  printf '\n'
done
printf '\n%-44s %7s %7s %7s\n' 'paired rounds' min median max
stats 'time to first paint, varnik / solo' 1 solo ratio
stats 'CPU to first paint, varnik / solo (target 0.5)' 2 solo ratio
stats 'PSS at first paint, varnik / solo (target 0.5)' 3 solo ratio
stats 'time to first paint, varnik / solo GDK_GL=disable' 1 solo_nogl ratio
stats 'CPU, varnik / solo GDK_GL=disable (target 0.8)' 2 solo_nogl ratio
stats 'PSS, varnik / solo GDK_GL=disable (target 0.8)' 3 solo_nogl ratio
stats 'time to first paint, varnik - empty Qt (ms)' 1 empty minus
stats 'CPU, varnik - empty Qt (ms, target 20)' 2 empty minus
stats 'PSS, varnik - empty Qt (KiB)' 3 empty minus
