#!/usr/bin/env bash
# Builds Varnik's packages in build-package/:
#   varnik_<version>_<arch>.deb           Debian package (update check built out; apt updates it)
#   varnik-<version>-linux-<arch>.tar.gz  portable folder: the launcher at its top, the release
#                                         (game, companion, updater, tools) in versions/<version>/
#   varnik-<version>-release/             that release folder, with its manifest
#   varnik-<version>-update.zip           the release's files at the archive's root: the form an
#                                         update takes (see README, publishing an update)
# and, cross-built for Windows with MinGW-w64 (scripts/package-windows.sh):
#   varnik-<version>-windows-x86_64.zip   the portable folder, 64-bit
#   varnik-<version>-setup-x86_64.exe     its installer (NSIS), per user
#   varnik-<version>-windows-x86_64-update.zip  the 64-bit release's files at the archive's root
#   varnik-<version>-windows-x86_64-tools.zip   the tools no player runs
#   varnik-<version>-windows-x86.zip, …-x86-tools.zip  the same, 32-bit (built, not run here)
# Usage: scripts/package.sh [deb|portable|windows]   (all three when no argument is given)
# VARNIK_UPDATE_KEY in the environment (64 hex digits) is built into the portable game, which
# then takes only updates signed with its private key; VARNIK_RELEASE_KEY (the private key's PEM
# file) signs the release's manifest (without it the manifest is unsigned, which only a build
# without a key takes).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
case "$what" in
  all | deb | portable) ;;
  windows) exec scripts/package-windows.sh ;;
  *)
    echo "usage: scripts/package.sh [deb|portable|windows]" >&2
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
  root="$stage/$name"
  release="$root/versions/$version"
  mkdir -p "$release"
  # The release in its version folder; the launcher at the top starts it. A later update puts
  # its release beside this one and switches `current`.
  for program in varnik-sudoku varnik-online varnik-gen varnik-answer varnik-solve update \
    varnik-launcher; do
    if [[ -x "$out/portable/$program" ]]; then
      install -m 755 -s "$out/portable/$program" "$release/"
    fi
  done
  install -m 644 packaging/icons/hicolor/256x256/apps/io.github.varnik.Sudoku.png \
    "$release/varnik.png"
  # The platform the build was made for (linux-x86_64): the release names it, and only builds
  # of that platform take it.
  platform=$(sed -n 's/^VARNIK_PLATFORM:INTERNAL=//p' "$out/portable/CMakeCache.txt")
  "$out/portable/varnik-answer" manifest ${VARNIK_RELEASE_KEY:+--key "$VARNIK_RELEASE_KEY"} \
    --version "$version" --platform "$platform" "$release"
  install -m 755 "$release/varnik-launcher" "$root/varnik-sudoku"
  echo "$version" >"$root/current"
  tar -C "$stage" --owner=0 --group=0 --numeric-owner -czf "$out/$name.tar.gz" "$name"
  echo "$out/$name.tar.gz"
  rm -rf "$out/varnik-$version-release"
  cp -a "$release" "$out/varnik-$version-release"
  echo "$out/varnik-$version-release"
  # The update archive: the release's files at its root, with their modes.
  rm -f "$out/varnik-$version-update.zip"
  (cd "$release" && python3 -m zipfile -c "$out/varnik-$version-update.zip" ./*)
  echo "$out/varnik-$version-update.zip"
fi

if [[ "$what" == all ]]; then
  scripts/package-windows.sh
fi
