#!/usr/bin/env bash
# Installs the Debian 12 packages Varnik needs to build, run and test, when any is missing.
# Usage: scripts/install-deps.sh [--with-bench]
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libcurl4-openssl-dev libarchive-dev nlohmann-json3-dev
  clang libclang-rt-14-dev
  fonts-urw-base35 fonts-noto-cjk fonts-dejavu-core fontconfig
  openssl python3 ca-certificates
  xvfb xauth xdotool x11-utils libx11-dev libxdamage-dev
)
if [[ "${1:-}" == "--with-bench" ]]; then
  # Benchmarks compare against reference tools and start the game under a bare X server.
  packages+=(curl libarchive-tools sgt-puzzles qqwing)
fi

# Archive digests and the machine id use OpenSSL's libcrypto.
packages+=(libssl-dev)
# Packaging and its checks: shlibdeps, the desktop entry and AppStream validators, file types.
packages+=(dpkg-dev desktop-file-utils appstream file)
# The Windows program: cross compilers (64 and 32 bit), its libraries, Wine to run the 64-bit
# build and NSIS for its installer. wine32 and the i386 architecture stay out on purpose: they
# replace /usr/bin/wine with a 32-bit loader that this kernel cannot start.
packages+=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest
  libgcrypt-mingw-w64-dev libz-mingw-w64-dev wine wine64 nsis zip unzip)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "installed" ]] || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
