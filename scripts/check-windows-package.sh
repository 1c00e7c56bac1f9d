#!/usr/bin/env bash
# Builds the Windows packages (scripts/package.sh windows; VARNIK_WIN64_BUILD and
# VARNIK_WIN32_BUILD name build folders to take the programs from) and checks them as a user's
# Windows would see them: the zips' layout, the sizes of the three 64-bit downloads (each at most
# 3 MB), every program's kind, imports and resources, the portable folder's first start (the
# launcher gives the release its copy back, and the release is then its manifest's files), and
# the installer under Wine — its pages shown with their text, installed silently into a Wine
# prefix of its own, its files, shortcuts and uninstall entry, the installed game's --version,
# then uninstalled silently: all gone but the user's own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/package.sh windows
win64="${VARNIK_WIN64_BUILD:-build-package/win64}"
version=$(sed -n 's/^VARNIK_VERSION:STRING=//p' "$win64/CMakeCache.txt")
out=build-package
name64="varnik-$version-windows-x86_64"
name32="varnik-$version-windows-x86"
setup="$out/varnik-$version-setup-x86_64.exe"
max_download_bytes=3000000  # each 64-bit download: portable zip, installer, update
# What a player runs; the tools come in a zip of their own.
programs=(varnik-sudoku varnik-online update varnik-launcher)
tools=(varnik-solve varnik-gen varnik-answer)
shown="Varnik数独游戏辅助器"

fail() {
  echo "check-windows-package: $*" >&2
  exit 1
}

work=$(mktemp -d)
prefix="$work/wine"
xvfb_pid=
stop_wine() {
  # Only this check's own Wine server and X server: others share the default prefix.
  if [[ -d "$prefix" ]]; then WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true; fi
  if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap stop_wine EXIT

# The portable folders: exactly the launcher at the top, `current` and one release with every
# program but the launcher's own copy (its first start makes that), the signature library's two
# DLLs and the manifest; the tools' folders: the tools and the DLLs. Programs not built yet are
# left out only in a partial packing.
packed() { [[ "${VARNIK_PACKAGE_PARTIAL:-0}" != 1 || -f "$out/windows/$1" ]]; }
expected_files() {
  local name=$1 program
  echo "$name/varnik-sudoku.exe"
  echo "$name/current"
  echo "$name/versions/$version/varnik-release.manifest"
  echo "$name/versions/$version/libgcrypt-20.dll"
  echo "$name/versions/$version/libgpg-error-0.dll"
  for program in "${programs[@]}"; do
    [[ $program == varnik-launcher ]] && continue
    if packed "$name/versions/$version/$program.exe"; then
      echo "$name/versions/$version/$program.exe"
    fi
  done
}
expected_tools() {
  local name=$1 program
  echo "$name-tools/libgcrypt-20.dll"
  echo "$name-tools/libgpg-error-0.dll"
  for program in "${tools[@]}"; do
    if packed "$name-tools/$program.exe"; then echo "$name-tools/$program.exe"; fi
  done
}
# same_list <zip> <expected...>: the zip holds exactly these files.
same_list() {
  local zip=$1 listed
  shift
  listed=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
  [[ "$listed" == "$(printf '%s\n' "$@" | sort)" ]] ||
    fail "$zip holds:"$'\n'"$listed"$'\n'"not:"$'\n'"$(printf '%s\n' "$@" | sort)"
}
for name in "$name64" "$name32"; do
  mapfile -t files < <(expected_files "$name")
  same_list "$out/$name.zip" "${files[@]}"
  mapfile -t files < <(expected_tools "$name")
  same_list "$out/$name-tools.zip" "${files[@]}"
  unzip -q "$out/$name.zip" -d "$work"
  unzip -q "$out/$name-tools.zip" -d "$work"
  [[ $(tr -d '\r' <"$work/$name/current") == "$version" ]] || fail "$name/current is not $version"
  head -1 "$work/$name/versions/$version/varnik-release.manifest" |
    grep -qx 'varnik-release-manifest 1' || fail "$name has no release manifest"
done

# The sizes of what a player downloads: the three 64-bit ones must stay within the target.
mkdir "$work/update"
unzip -q "$out/$name64-update.zip" -d "$work/update"
over=0
for download in "$out/$name64.zip" "$setup" "$out/$name64-update.zip"; do
  size=$(stat -c %s "$download")
  if ((size <= max_download_bytes)); then
    echo "check-windows-package: $download is $size bytes (at most $max_download_bytes)"
  else
    echo "check-windows-package: $download is $size bytes, OVER $max_download_bytes" >&2
    over=1
  fi
done
for download in "$out/$name64-tools.zip" "$out/$name32.zip" "$out/$name32-tools.zip"; do
  echo "check-windows-package: $download is $(stat -c %s "$download") bytes"
done
((over == 0)) || fail "a download is over its size"

# The update archive: the 64-bit release's files at its root — the portable release and its
# launcher, which is the portable folder's top program byte for byte.
cmp -s "$work/update/varnik-launcher.exe" "$work/$name64/varnik-sudoku.exe" ||
  fail "$name64/varnik-sudoku.exe is not the release's launcher"
diff -r -x varnik-launcher.exe "$work/update" "$work/$name64/versions/$version" >/dev/null ||
  fail "$name64-update.zip is not the portable release's files and the launcher"

# The game and the launcher start from the desktop with no console window; the tools print to
# the terminal they are started from. The launcher, the top program, imports no DLL of ours:
# none lies beside it.
kinds=(--gui "varnik-sudoku.exe,varnik-launcher.exe"
  --console "varnik-solve.exe,varnik-gen.exe,varnik-answer.exe" --alone varnik-launcher.exe)
scripts/check-pe.py --bits 64 --version "$version" "${kinds[@]}" "$work/update"/*.exe \
  "$work/$name64-tools"/*.exe || fail "a 64-bit program is not as it should be"
cp "$work/$name32/varnik-sudoku.exe" "$work/varnik-launcher.exe"
scripts/check-pe.py --bits 32 --version "$version" "${kinds[@]}" "$work/varnik-launcher.exe" \
  "$work/$name32/versions/$version"/*.exe "$work/$name32-tools"/*.exe ||
  fail "a 32-bit program is not as it should be"

# Under Wine, in a prefix of this check's own, on an X server of its own whose screen is a file
# to read pictures from. Its home is the check's too: the prefix's desktop folder links to it,
# and no menu entries are made for this machine's desktop.
mkdir "$work/home" "$work/screen"
exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 1024x768x24 -fbdir "$work/screen" -nolisten tcp \
  -noreset >/dev/null 2>&1 &
xvfb_pid=$!
read -r -u "$display_pipe" display_number
export DISPLAY=":$display_number" HOME="$work/home"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The prefix's first start sets it up (checked) and may leave Wine's desktop process running;
# the script gives it no pipe of ours to hold open.
scripts/wine-server.sh start
windows_path() { # the Unix path of a Windows path or of an environment variable's value
  winepath -u "$(wine cmd /c echo "$1" </dev/null 2>/dev/null | tr -d '\r')" 2>/dev/null
}
local_app_data=$(windows_path '%LOCALAPPDATA%')
app_data=$(windows_path '%APPDATA%')
[[ -d "$local_app_data" ]] || fail "Wine has no %LOCALAPPDATA%"
install="$local_app_data/Programs/Varnik"
windows_install=$(wine cmd /c echo '%LOCALAPPDATA%\Programs\Varnik' </dev/null 2>/dev/null |
  tr -d '\r')
desktop=$(windows_path '%USERPROFILE%\Desktop')
shortcut="$app_data/Microsoft/Windows/Start Menu/Programs/$shown.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnik'

# The portable folder's first start: the launcher gives the release its copy of the launcher back
# (checked against the manifest), after which the release is exactly the update's files.
timeout 60 wine "$work/$name64/varnik-sudoku.exe" --version </dev/null >"$work/version.txt" \
  2>/dev/null || fail "the portable game did not answer --version"
[[ $(tr -d '\r' <"$work/version.txt") == "varnik-sudoku $version" ]] ||
  fail "the portable game answered '$(tr -d '\r' <"$work/version.txt")' to --version"
diff -r "$work/update" "$work/$name64/versions/$version" >/dev/null ||
  fail "after its first start, the portable release is not the update's files"

# The installer's pages as a system whose language is Chinese shows them (Simplified Chinese is
# the installer's first language): its window bears the product's Chinese name, and its
# welcome page has text in the title and body beside the picture. Then it is cancelled.
LC_ALL=zh_CN.UTF-8 wine "$setup" </dev/null >/dev/null 2>&1 &
setup_pid=$!
window=
for _ in $(seq 120); do
  # xdotool's patterns match bytes, not Chinese characters: the name is compared here.
  for window in $(xdotool search --name "^Varnik.* $version\$" 2>/dev/null); do
    [[ $(xdotool getwindowname "$window") == "$shown $version" ]] && break 2
  done
  window=
  sleep 0.5
done
[[ -n "$window" ]] || fail "the installer showed no window named '$shown $version'"
sleep 1 # its page drawn
eval "$(xdotool getwindowgeometry --shell "$window")"
python3 - "$work/screen/Xvfb_screen0" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY' ||
import struct, sys
data = open(sys.argv[1], "rb").read()
header = struct.unpack(">25I", data[:100])
start, per_line = header[0] + header[19] * 12, header[12]
x, y, width, height = map(int, sys.argv[2:])
def ink(left, top, right, bottom):  # dark pixels (text) in the window's rectangle
    count = 0
    for row in range(y + top, y + bottom):
        line = data[start + row * per_line : start + (row + 1) * per_line]
        for column in range(x + left, x + right):
            b, g, r = line[4 * column : 4 * column + 3]
            count += r + g + b < 3 * 100
    return count
# MUI's welcome page: the picture takes the left 164 pixels, the title its first lines, the body
# the rest above the buttons.
title, body = ink(175, 10, width - 10, 60), ink(175, 70, width - 10, height - 70)
print(f"check-windows-package: the welcome page has {title} pixels of title, {body} of text")
sys.exit(0 if title > 300 and body > 1500 else "too little text on the welcome page")
PY
  fail "the installer's welcome page shows no text"
kill "$setup_pid" 2>/dev/null || true
wait "$setup_pid" 2>/dev/null || true

started=$(date +%s%N)
timeout 120 wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer failed"
echo "check-windows-package: installed in $((($(date +%s%N) - started) / 1000000)) ms"
diff -r "$install" "$work/$name64" | grep -vx "Only in $install: uninstall.exe" | grep . &&
  fail "the installed folder is not the started portable folder and the uninstaller"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
[[ -f "$desktop/$shown.lnk" ]] || fail "no desktop shortcut"
cmp -s "$shortcut" "$desktop/$shown.lnk" || fail "the two shortcuts differ"
# It starts the launcher and shows its icon: the shell link's target (its LinkInfo's local
# path) and icon location.
python3 - "$shortcut" "$windows_install\\varnik-sudoku.exe" <<'PY' ||
import struct, sys
link, want = open(sys.argv[1], "rb").read(), sys.argv[2].lower()
flags = struct.unpack_from("<I", link, 0x14)[0]
at = 76
if flags & 0x1:  # an item id list first
    at += 2 + struct.unpack_from("<H", link, at)[0]
target = ""
if flags & 0x2:  # LinkInfo: its size, then the offsets of the local base path and its suffix
    size, _, _, _, base, _, suffix = struct.unpack_from("<7I", link, at)
    text = lambda o: link[at + o : link.index(b"\0", at + o)].decode("latin-1")
    target = text(base) + text(suffix)
    at += size
strings = {}
names = [(0x4, "name"), (0x8, "relative"), (0x10, "folder"), (0x20, "args"), (0x40, "icon")]
for bit, name in names:
    if flags & bit:
        count = struct.unpack_from("<H", link, at)[0]
        width = 2 if flags & 0x80 else 1
        raw = link[at + 2 : at + 2 + count * width]
        strings[name] = raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0 ")
        at += 2 + count * width
ok = target.lower() == want and strings.get("icon", "").lower() == want
sys.exit(0 if ok else f"target {target!r}, icon {strings.get('icon')!r}")
PY
  fail "the Start-menu shortcut does not start the launcher with its icon"
# Every value of the uninstall entry, read from reg's export (UTF-16, so the Chinese name comes
# through as it is) as "NAME=TYPE DATA" lines.
wine reg export "$key" "$(winepath -w "$work/entry.reg")" /y </dev/null >/dev/null 2>&1 ||
  fail "no uninstall entry"
registry=$(python3 - "$work/entry.reg" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-16").read()
for name, data in re.findall(r'^"([^"]+)"=(.*)$', text, re.M):
    if data.startswith("dword:"):
        print(f"{name}=REG_DWORD {int(data[6:], 16):#x}")
    else:
        print(f"{name}=REG_SZ " + data[1:-1].replace('\\"', '"').replace("\\\\", "\\"))
PY
)
value() { # value NAME: the uninstall entry's NAME ("TYPE DATA")
  sed -n "s/^$1=//p" <<<"$registry"
}
declare -A want=(
  [DisplayName]="REG_SZ $shown"
  [DisplayVersion]="REG_SZ $version"
  [DisplayIcon]="REG_SZ $windows_install\\varnik-sudoku.exe,0"
  [Publisher]="REG_SZ Varnik开发者"
  [InstallLocation]="REG_SZ $windows_install"
  [UninstallString]="REG_SZ \"$windows_install\\uninstall.exe\""
  [QuietUninstallString]="REG_SZ \"$windows_install\\uninstall.exe\" /S"
  [NoModify]="REG_DWORD 0x1"
  [NoRepair]="REG_DWORD 0x1"
)
for entry in "${!want[@]}"; do
  [[ $(value "$entry") == "${want[$entry]}" ]] ||
    fail "uninstall entry $entry is '$(value "$entry")', not '${want[$entry]}'"
done
estimated=$(value EstimatedSize | sed -n 's/^REG_DWORD //p')
((estimated > 0)) || fail "uninstall entry has no EstimatedSize"

# Into a file, not a pipe: a process the game may start (Wine's desktop) would hold a pipe open.
timeout 60 wine "$install/varnik-sudoku.exe" --version </dev/null >"$work/version.txt" \
  2>/dev/null ||
  fail "the installed game did not answer --version"
answer=$(tr -d '\r' <"$work/version.txt")
[[ "$answer" == "varnik-sudoku $version" ]] ||
  fail "the installed game answered '$answer' to --version"

# What an update and the game leave: another version and the user's log. The uninstaller takes
# every version and leaves the user's folder.
mkdir -p "$install/versions/0.1" "$local_app_data/Varnik"
echo old >"$install/versions/0.1/varnik-sudoku.exe"
echo "the user's log" >"$local_app_data/Varnik/update.log"
timeout 120 wine "$install/uninstall.exe" /S </dev/null >/dev/null 2>&1 ||
  fail "the uninstaller failed"
# The uninstaller goes on in a copy of itself (so that it can delete itself): wait for the
# folder and the entry to go, a minute at most.
for _ in $(seq 120); do
  [[ ! -e "$install" ]] && ! wine reg query "$key" </dev/null >/dev/null 2>&1 && break
  sleep 0.5
done
[[ ! -e "$install" ]] || fail "the uninstaller left $install"
[[ ! -e "$shortcut" ]] || fail "the uninstaller left the Start-menu shortcut"
[[ ! -e "$desktop/$shown.lnk" ]] || fail "the uninstaller left the desktop shortcut"
wine reg query "$key" </dev/null >/dev/null 2>&1 && fail "the uninstaller left the uninstall entry"
[[ -f "$local_app_data/Varnik/update.log" ]] || fail "the uninstaller removed the user's log"
echo "check-windows-package: the Windows packages are fine"
