#!/usr/bin/env bash
# scripts/wine-server.sh start|stop: the Wine server for a run of Windows tests. Started once
# and kept (-p) so that each test starts in a fraction of a second and none holds ctest's pipe.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-${VARNIK_WINEPREFIX:-$HOME/.cache/varnik/wine}}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
case "${1:-}" in
  start)
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    # The first start of a new prefix sets it up (several seconds); later ones are quick.
    wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
  stop)
    wineserver -k >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
