#!/usr/bin/env bash
# Runs a Windows program under Wine as the tests need it: a prefix of our own, no debug
# output, and no offer to install Mono or Gecko. Start the server first (scripts/wine-server.sh
# start), or ctest waits on the pipe a server started by the first test keeps open.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-${VARNIK_WINEPREFIX:-$HOME/.cache/varnik/wine}}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"
