#!/usr/bin/env bash
# Builds Varnik's packages in build-package/:
#   varnik_<version>_<arch>.deb           Debian package (update check built out; apt updates it)
#   varnik-<version>-linux-<arch>.tar.gz  portable folder: game, companion, updater and tools
#   varnik-<version>-update.zip           the portable folder's files at the archive's root: the
#                                         form an update takes (see README, publishing an update)
# Usage: scripts/package.sh [deb|portable]   (both when no argument is given)
# VARNIK_UPDATE_KEY in the environment (64 hex digits) is built into the portable game, which
# then takes only updates signed with its private key.
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
case "$what" in
  all | deb | portable) ;;
  *)
    echo "usage: scripts/package.sh [deb|portable]" >&2
    exit 2
    ;;
esac
scripts/install-deps.sh
out="$PWD/build-package"
jobs=$(nproc)
mkdir -p "$out"

# One build per package: they differ in the update check only. No tests or benchmarks here.
configure() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNIK_TESTS=OFF -DVARNIK_BENCH=OFF \
    -DVARNIK_UPDATE_CHECK="$2" -DVARNIK_UPDATE_KEY="${VARNIK_UPDATE_KEY:-}" >/dev/null
}

if [[ "$what" != portable ]]; then
  configure "$out/deb" OFF
  cmake --build "$out/deb" -j"$jobs"
  (cd "$out/deb" && cpack -G DEB -B "$out/deb/cpack" >/dev/null)
  deb=$(ls "$out/deb/cpack"/varnik_*.deb)
  mv -f "$deb" "$out/"
  echo "$out/$(basename "$deb")"
fi

if [[ "$what" != deb ]]; then
  configure "$out/portable" ON
  cmake --build "$out/portable" -j"$jobs"
  version=$(sed -n 's/^VARNIK_VERSION:STRING=//p' "$out/portable/CMakeCache.txt")
  name="varnik-$version-linux-$(uname -m)"
  stage="$out/portable/stage"
  rm -rf "$stage"
  mkdir -p "$stage/$name"
  # Everything in one folder: the game finds its companion beside itself.
  for program in varnik-sudoku varnik-online varnik-gen varnik-answer varnik-solve update; do
    if [[ -x "$out/portable/$program" ]]; then
      install -m 755 -s "$out/portable/$program" "$stage/$name/"
    fi
  done
  install -m 644 packaging/icons/hicolor/256x256/apps/io.github.varnik.Sudoku.png \
    "$stage/$name/varnik.png"
  tar -C "$stage" --owner=0 --group=0 --numeric-owner -czf "$out/$name.tar.gz" "$name"
  echo "$out/$name.tar.gz"
  # The update archive: the same files, at its root, with their modes.
  rm -f "$out/varnik-$version-update.zip"
  (cd "$stage/$name" && python3 -m zipfile -c "$out/varnik-$version-update.zip" ./*)
  echo "$out/varnik-$version-update.zip"
fi
