#!/usr/bin/env bash
# scripts/wine-server.sh start|stop: the Wine server for a run of Windows tests. Started once
# and kept (-p) so that each test starts in a fraction of a second and none holds ctest's pipe.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-${VARNIK_WINEPREFIX:-$HOME/.cache/varnik/wine}}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The WIC imaging factory and the PNG decoder's entry in the decoder category.
prefix_is_set_up() {
  local classes='HKLM\Software\Classes\CLSID'
  wine reg query "$classes\{cacaf262-9370-4615-a13b-9f5539da4c0a}\InprocServer32" \
    </dev/null >/dev/null 2>&1 &&
    wine reg query \
      "$classes\{7ed96837-96f0-4812-b211-f13c24117ed3}\Instance\{389ea17b-5078-4cde-b6ef-25c15175c751}" \
      </dev/null >/dev/null 2>&1
}

describe_prefix() {
  echo "wine-server: the Wine prefix $WINEPREFIX is not set up:"
  ls -la "$WINEPREFIX" "$WINEPREFIX/dosdevices" 2>&1 | sed 's/^/  /'
  echo "  wine: $(wine --version 2>&1); locale: ${LANG:-unset}; user: $(id -un 2>&1)"
  echo "  the set-up's errors:"
  WINEDEBUG=err+all,fixme-all wine wineboot -u </dev/null 2>&1 | tail -40 | sed 's/^/  /'
}

case "${1:-}" in
  start)
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1
    # The first start of a new prefix sets it up (several seconds); later ones are quick.
    wine cmd /c exit </dev/null >/dev/null 2>&1
    # The set-up registers the system's COM classes (image codecs, WMI) and starts its services.
    # A prefix without them fails tests far from the cause, so it is checked here, set up once
    # more if need be, and described if that does not mend it.
    if ! prefix_is_set_up; then
      echo "wine-server: $WINEPREFIX lacks the system's COM classes; setting it up again" >&2
      wine wineboot -u </dev/null >/dev/null 2>&1 || true
      if ! prefix_is_set_up; then
        describe_prefix >&2
        exit 1
      fi
    fi
    ;;
  stop)
    wineserver -k >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
