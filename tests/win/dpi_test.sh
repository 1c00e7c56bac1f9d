#!/usr/bin/env bash
# tests/win/dpi_test.sh <dpi_test.exe> <folder>: runs the DPI test program once per DPI of its
# table. Wine takes the DPI from the prefix's registry when its server starts, so the cases run
# in a prefix of their own (kept in <folder> between runs), on an X screen of their own large
# enough for the window at 200 %: the other tests' prefix, server and display stay as they are,
# and this test can run beside them.
set -euo pipefail
exe=$1
folder=$2
root="$(cd "$(dirname "$0")/../.." && pwd)"
if ! command -v Xvfb >/dev/null || ! command -v wine >/dev/null; then
  echo "dpi_test: needs Xvfb and wine"
  exit 77
fi
mkdir -p "$folder"
export WINEPREFIX="$folder/wine-prefix" VARNIK_WINEPREFIX="$folder/wine-prefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 3840x2160x24 -nolisten tcp -noreset \
  >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u "$display_pipe" display_number
export DISPLAY=":$display_number"
finish() {
  "$root/scripts/wine-server.sh" stop
  kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT

"$root/scripts/wine-server.sh" start
# The cases' DPIs, from the program's own list (names end in DpiN).
dpis=$("$root/scripts/wine-run.sh" "$exe" --gtest_list_tests | grep -o 'Dpi[0-9]*' | sort -u |
  tr -d 'Dpi')
if [ -z "$dpis" ]; then
  echo "dpi_test: the program lists no DPI case"
  exit 1
fi
status=0
for dpi in $dpis; do
  echo "== $dpi DPI"
  "$root/scripts/wine-run.sh" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d "$dpi" /f >/dev/null
  # Ends the server (it writes the registry) and starts it again, reading the new DPI.
  "$root/scripts/wine-server.sh" start
  VARNIK_TEST_OUTPUT="$folder" "$root/scripts/wine-run.sh" "$exe" \
    "--gtest_filter=*/Dpi$dpi" || status=1
done
exit "$status"
