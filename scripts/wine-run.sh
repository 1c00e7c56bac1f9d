#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests need it: a prefix of our own, no debug
# output, and no offer to install Mono or Gecko. Start the server first (scripts/wine-server.sh
# start), or ctest waits on the pipe a server started by the first test keeps open.
set -uo pipefail
export WINEPREFIX="${WINEPREFIX:-${VARNIK_WINEPREFIX:-$HOME/.cache/varnik/wine}}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# The program's output goes through a file, not straight to the caller's pipe: Wine's console
# host, started by the first console program, inherits that program's handles and outlives it,
# and would keep ctest waiting on the pipe for ever.
output=$(mktemp)
trap 'rm -f "$output"' EXIT
wine "$@" >"$output" 2>&1 </dev/null
status=$?
cat "$output"
exit "$status"
