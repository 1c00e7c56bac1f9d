#!/usr/bin/env bash
# scripts/wine-server.sh start|stop: the Wine server for a run of Windows tests. Started once
# and kept (-p) so that each test starts in a fraction of a second and none holds ctest's pipe.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-${VARNIK_WINEPREFIX:-$HOME/.cache/varnik/wine}}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Ends the server (which writes the registry to the prefix), then looks there for the WIC
# imaging factory and the PNG decoder's entry in the decoder category.
registry_written() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  grep -qi '^\[Software\\\\Classes\\\\CLSID\\\\{cacaf262-9370-4615-a13b-9f5539da4c0a}\\\\InprocServer32\]' \
    "$WINEPREFIX/system.reg" 2>/dev/null &&
    grep -qi '\\\\Instance\\\\{389ea17b-5078-4cde-b6ef-25c15175c751}\]' "$WINEPREFIX/system.reg" 2>/dev/null
}

describe_prefix() {
  echo "wine-server: the Wine prefix $WINEPREFIX is not set up:"
  ls -la "$WINEPREFIX" "$WINEPREFIX/dosdevices" 2>&1 | sed 's/^/  /'
  echo "  wine: $(wine --version 2>&1); locale: ${LANG:-unset}; user: $(id -un 2>&1)"
  echo "  servers: $(pgrep -a wineserver 2>&1 | tr '\n' ';')"
  ls -la "/tmp/.wine-$(id -u)" 2>&1 | sed 's/^/  /'
  echo "  the set-up's errors:"
  WINEDEBUG=err+all,fixme-all wine wineboot -u </dev/null 2>&1 | tail -40 | sed 's/^/  /'
}

case "${1:-}" in
  start)
    mkdir -p "$WINEPREFIX"
    # The first start of a new prefix sets it up (several seconds); later ones are quick.
    wine cmd /c exit </dev/null >/dev/null 2>&1
    # The set-up registers the system's COM classes (image codecs, WMI) and its services, in the
    # server's memory: the server writes its registry to the prefix only every 30 s and when it
    # ends. A server lost before that leaves a prefix without them for good (wineboot does not
    # set it up again), and tests then fail far from the cause. So the set-up is written out
    # now by ending the server, checked on disk, done once more if need be, and described if
    # that does not mend it.
    if ! registry_written; then
      echo "wine-server: $WINEPREFIX lacks the system's COM classes; setting it up again" >&2
      wine wineboot -u </dev/null >/dev/null 2>&1 || true
      if ! registry_written; then
        describe_prefix >&2
        exit 1
      fi
    fi
    # Kept for the run, with its services started, so the first test starts as fast as the rest.
    wineserver -p </dev/null >/dev/null 2>&1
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
