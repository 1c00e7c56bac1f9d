#!/usr/bin/env bash
# Builds the Windows program for 64 and 32 bit with MinGW-w64 and runs the 64-bit tests under
# Wine on a bare X server (this machine's kernel runs no 32-bit programs: that build is compiled,
# with warnings as errors, not run). Run by scripts/test.sh; on its own after
# scripts/install-deps.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNIK_WINDOWS_ONLINE=ON -DVARNIK_WERROR=ON)
if command -v ccache >/dev/null; then
  common+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

step() { echo "== windows: $1 at $SECONDS s"; }

cmake -S . -B build-win64 "${common[@]}" \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake
cmake --build build-win64 -j"$jobs"
step "64-bit build done"
# The 32-bit build is compiled, not run: its programs only, no tests.
cmake -S . -B build-win32 "${common[@]}" -DVARNIK_TESTS=OFF \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-w64-mingw32.cmake
cmake --build build-win32 -j"$jobs"
step "32-bit build done"

# An X server (with a window manager) and a Wine prefix of this run. Wine's server is started once under that
# display (windows made by a server started without one fail) and ended with the run.
# Both names are set: Wine reads WINEPREFIX, which a caller's environment might already hold.
export VARNIK_WINEPREFIX="$PWD/build-win64/wine-prefix" WINEPREFIX="$PWD/build-win64/wine-prefix"
exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 1280x1024x24 -nolisten tcp -noreset \
  >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u "$display_pipe" display_number
export DISPLAY=":$display_number"
# A window manager hands out the keyboard focus as Windows does: without one Wine never gives
# a new window the X focus, and a message box never receives Return.
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
finish() {
  scripts/wine-server.sh stop
  kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
scripts/wine-server.sh start
# A test that fails is run once more: under load Wine has, rarely, failed to start a test program
# at all (no output, 0.04 s). A test that fails twice fails the run.
# No test runs longer than a few minutes: one that hangs under Wine fails instead of holding the run.
ctest --test-dir build-win64 --output-on-failure -j"$jobs" --repeat until-pass:2 --timeout 300
step "tests done"

# The packages: the zips' layout and size, the programs' resources and imports, and the
# installer installed, started and uninstalled under Wine (in a prefix of its own).
VARNIK_WIN64_BUILD=build-win64 VARNIK_WIN32_BUILD=build-win32 VARNIK_HOST_BUILD=build \
  scripts/check-windows-package.sh
step "packages checked"

# The update end to end under Wine: 1.7 -> 1.8 through the update window, a tampered archive,
# a rollback. It signs with the Linux build's varnik-answer (scripts/test.sh builds it first).
python3 tests/e2e/windows_update_end_to_end.py build
