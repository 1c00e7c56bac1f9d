#!/usr/bin/env bash
# Builds Varnik's Windows packages in build-package/ (scripts/package.sh windows runs it):
#   varnik-<version>-windows-x86_64.zip         one folder in the portable layout: the launcher
#                                               varnik-sudoku.exe at its top, `current`, and the
#                                               release in versions/<version>/
#   varnik-<version>-setup-x86_64.exe           an installer of that folder (NSIS), per user
#   varnik-<version>-windows-x86_64-update.zip  the release's files at the archive's root
#   varnik-<version>-windows-x86_64-tools.zip   the tools no player runs (solver, generator,
#                                               the maker's varnik-answer), in a folder of their own
#   varnik-<version>-windows-x86.zip            the same folders, 32-bit (built, not run here)
#   varnik-<version>-windows-x86-tools.zip
# Each package carries the launcher once. The release (what an update brings, as its manifest
# lists it) holds varnik-launcher.exe; the portable zip holds it only as the top
# varnik-sudoku.exe, and the launcher gives the release its copy back at the first start, after
# checking it against the manifest; the installer installs the release and copies the launcher
# to the top.
# The builds: VARNIK_WIN64_BUILD and VARNIK_WIN32_BUILD name cross-build folders already built
# (the test script's); without them build-package/win64 and build-package/win32 are configured
# (Release, no tests) and built here. The release's manifest is written by varnik-answer built
# for this machine, in VARNIK_HOST_BUILD (default build-package/portable, built here if need
# be). VARNIK_UPDATE_KEY and VARNIK_RELEASE_KEY work as for the Linux packages.
# VARNIK_PACKAGE_PARTIAL=1 packs the programs that are built and leaves out the others (while
# the Windows programs are being written); otherwise every program must be there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
out="$PWD/build-package"
jobs=$(nproc)
mkdir -p "$out"
partial="${VARNIK_PACKAGE_PARTIAL:-0}"

fail() {
  echo "package-windows: $*" >&2
  exit 1
}

# build <folder> <toolchain triple>: a Release cross build of the programs.
build() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/$2.cmake" -DVARNIK_TESTS=OFF -DVARNIK_BENCH=OFF \
    -DVARNIK_WINDOWS_ONLINE="${VARNIK_WINDOWS_ONLINE:-ON}" \
    -DVARNIK_UPDATE_KEY="${VARNIK_UPDATE_KEY:-}" >/dev/null
  cmake --build "$1" -j"$jobs"
}

win64="${VARNIK_WIN64_BUILD:-}"
win32="${VARNIK_WIN32_BUILD:-}"
if [[ -z "$win64" ]]; then
  win64="$out/win64"
  build "$win64" x86_64-w64-mingw32
fi
if [[ -z "$win32" ]]; then
  win32="$out/win32"
  build "$win32" i686-w64-mingw32
fi
host="${VARNIK_HOST_BUILD:-$out/portable}"
if [[ ! -f "$host/CMakeCache.txt" ]]; then
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNIK_TESTS=OFF \
    -DVARNIK_BENCH=OFF -DVARNIK_UPDATE_KEY="${VARNIK_UPDATE_KEY:-}" >/dev/null
fi
cmake --build "$host" -j"$jobs" --target varnik-answer >/dev/null
version=$(sed -n 's/^VARNIK_VERSION:STRING=//p' "$win64/CMakeCache.txt")
[[ -n "$version" ]] || fail "$win64 is not a configured build"

# The release's programs: what a player runs. The tools go into a zip of their own.
programs=(varnik-sudoku varnik-online update varnik-launcher)
tools=(varnik-solve varnik-gen varnik-answer)
dlls=(libgcrypt-20.dll libgpg-error-0.dll)

# take <build> <triple> <folder> <programs...>: the programs (and the signature library's DLLs,
# which the build copies beside its programs) stripped into the folder.
take() {
  local build=$1 triple=$2 into=$3 program dll
  shift 3
  mkdir -p "$into"
  for program in "$@"; do
    if [[ -f "$build/$program.exe" ]]; then
      install -m 755 -s --strip-program="$triple-strip" "$build/$program.exe" "$into/"
    elif [[ "$partial" != 1 ]]; then
      fail "$build has no $program.exe"
    else
      echo "package-windows: $build has no $program.exe yet; left out" >&2
    fi
  done
  for dll in "${dlls[@]}"; do
    [[ -f "$build/$dll" ]] || fail "$build has no $dll"
    install -m 644 -s --strip-program="$triple-strip" "$build/$dll" "$into/"
  done
}

# folders <build> <triple> <name> <platform>: in build-package/windows/, the release
# <name>-release/ (its manifest written for the platform), the portable folder <name>/ and the
# tools' folder <name>-tools/; prints nothing.
folders() {
  local build=$1 triple=$2 name=$3 platform=$4
  local complete="$out/windows/$name-release" root="$out/windows/$name"
  local release="$root/versions/$version"
  rm -rf "$complete" "$root" "$out/windows/$name-tools"
  take "$build" "$triple" "$complete" "${programs[@]}"
  "$host/varnik-answer" manifest ${VARNIK_RELEASE_KEY:+--key "$VARNIK_RELEASE_KEY"} \
    --version "$version" --platform "$platform" "$complete"
  mkdir -p "$release"
  cp -p "$complete"/* "$release/"
  # The launcher once: as the top program (its first start gives the release its copy back).
  if [[ -f "$release/varnik-launcher.exe" ]]; then
    mv "$release/varnik-launcher.exe" "$root/varnik-sudoku.exe"
  fi
  printf '%s\n' "$version" >"$root/current"
  take "$build" "$triple" "$out/windows/$name-tools" "${tools[@]}"
}

# zipFolder <zip> <folder> <paths...>: a zip of the paths, as found in the folder, compressed
# hard (the portable zip's size is watched).
zipFolder() {
  local zip=$1 dir=$2
  shift 2
  rm -f "$zip"
  (cd "$dir" && zip -q -9 -X -r "$zip" "$@")
  echo "$zip"
}

name64="varnik-$version-windows-x86_64"
name32="varnik-$version-windows-x86"
folders "$win64" x86_64-w64-mingw32 "$name64" win64
folders "$win32" i686-w64-mingw32 "$name32" win32
for name in "$name64" "$name32"; do
  zipFolder "$out/$name.zip" "$out/windows" "$name"
  zipFolder "$out/$name-tools.zip" "$out/windows" "$name-tools"
done
# The update archive: the release's files at its root, as the Linux one.
zipFolder "$out/$name64-update.zip" "$out/windows/$name64-release" .

# Windows versions have four numbers: 1.7 is 1.7.0.0.
IFS=. read -ra numbers <<<"$version.0.0.0"
version4="${numbers[0]}.${numbers[1]}.${numbers[2]}.${numbers[3]}"
setup="$out/varnik-$version-setup-x86_64.exe"
makensis -V2 -NOCD -DVERSION="$version" -DVERSION4="$version4" \
  -DRELEASE="$out/windows/$name64-release" -DOUTFILE="$setup" packaging/windows/varnik.nsi \
  >/dev/null
echo "$setup"
