#!/usr/bin/env bash
# scripts/wine-server.sh start|stop: the Wine server for a run of Windows tests. Started once
# and kept (-p) so that each test starts in a fraction of a second and none holds ctest's pipe.
set -euo pipefail
export WINEPREFIX="${WINEPREFIX:-${VARNIK_WINEPREFIX:-$HOME/.cache/varnik/wine}}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Chinese in the controls Windows draws itself (menus, message boxes). Windows links every UI
# face to a CJK font through FontLink\SystemLink; Wine reads that key too, but its prefix has
# none, so under a non-Chinese locale those controls show boxes where a player sees Chinese.
# Wine only links a face it has: the UI faces (Tahoma, MS Shell Dlg...) are not installed here
# and Wine draws them in the family fontconfig gives for them, so that family gets the link
# (a link named after a missing face would replace the whole face, Latin letters included).
# Each link is "file,family" as Windows writes it; Wine finds the file by its name alone.
readonly font_link_key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
font_links=()
find_font_links() {
  local cjk file family name
  cjk=$(fc-match -f '%{file}|%{family[0]}' 'sans-serif:lang=zh-cn' 2>/dev/null || true)
  file=${cjk%%|*}
  family=${cjk#*|}
  # fc-match always answers; make sure that face does have Chinese.
  if [[ -z $cjk || -z $(fc-list ":lang=zh-cn:family=$family" file 2>/dev/null) ]]; then
    echo "wine-server: no Chinese font installed (scripts/install-deps.sh installs" \
      "fonts-noto-cjk): menus and message boxes will show boxes" >&2
    return
  fi
  local -A seen=()
  for name in Tahoma "Microsoft Sans Serif" "Segoe UI" "MS Shell Dlg" sans-serif; do
    name=$(fc-match -f '%{family[0]}' "$name" 2>/dev/null || true)
    [[ -n $name && -z ${seen[$name]:-} && $name != "$family" ]] || continue
    seen[$name]=1
    font_links+=("$name|${file##*/},$family")
  done
}
font_linked() { # "family|file,face": whether the prefix's registry on disk holds that link
  grep -qF "\"${1%%|*}\"=str(7):\"${1#*|}" "$WINEPREFIX/system.reg" 2>/dev/null
}
# Links the prefix lacks on disk (the registry may be newer in a running server's memory; a
# link written twice is the same link).
write_font_links() {
  local link
  for link in "${font_links[@]}"; do
    font_linked "$link" && continue
    wine reg add "$font_link_key" /v "${link%%|*}" /t REG_MULTI_SZ /d "${link#*|}" /f \
      </dev/null >/dev/null 2>&1 || true
  done
}

# Ends the server (which writes the registry to the prefix), then looks there for the WIC
# imaging factory, the PNG decoder's entry in the decoder category and the font links.
registry_written() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  grep -qi '^\[Software\\\\Classes\\\\CLSID\\\\{cacaf262-9370-4615-a13b-9f5539da4c0a}\\\\InprocServer32\]' \
    "$WINEPREFIX/system.reg" 2>/dev/null &&
    grep -qi '\\\\Instance\\\\{389ea17b-5078-4cde-b6ef-25c15175c751}\]' "$WINEPREFIX/system.reg" 2>/dev/null ||
    return 1
  local link
  for link in "${font_links[@]}"; do
    font_linked "$link" || return 1
  done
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
    find_font_links
    write_font_links
    # The set-up registers the system's COM classes (image codecs, WMI) and its services, in the
    # server's memory: the server writes its registry to the prefix only every 30 s and when it
    # ends. A server lost before that leaves a prefix without them for good (wineboot does not
    # set it up again), and tests then fail far from the cause. So the set-up is written out
    # now by ending the server, checked on disk, done once more if need be, and described if
    # that does not mend it.
    if ! registry_written; then
      echo "wine-server: $WINEPREFIX lacks the system's COM classes or font links;" \
        "setting it up again" >&2
      wine wineboot -u </dev/null >/dev/null 2>&1 || true
      write_font_links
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
