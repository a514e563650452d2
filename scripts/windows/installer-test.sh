#!/bin/bash
# scripts/windows/installer-test.sh SETUP_EXE [OLDER_SETUP_EXE]
# Runs the installer under Wine in a throw-away prefix, silently, the way an administrator's
# script would: install, look at files, Start-menu shortcuts and the Apps & features entry,
# start Nudgewell once as the user (on an Xvfb display of its own) and look at what it put in
# the user's profile, uninstall, and look again; a user's data made in between must survive.
# With an older installer it is installed first and SETUP_EXE must update it in place. Versions
# are read from the file names (<Suite>-<version>-Setup.exe). Exit 0 only when every check holds.
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 SETUP_EXE [OLDER_SETUP_EXE]" >&2; exit 2; }
setup=$(realpath "$1")
older=${2:+$(realpath "$2")}
for f in "$setup" ${older:+"$older"}; do
  [[ $(basename "$f") =~ -[0-9.]+-Setup\.exe$ ]] || { echo "no version in the name $f" >&2; exit 2; }
done

KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ArabicDesktopSuite'
RUN_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
DIR_WIN='C:\Program Files\Arabic desktop suite'
# The suite's Arabic name: its Start-menu folder and its name in Apps & features.
NAME_AR='برامج الأذكار والقرآن'

export WINEPREFIX WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all LC_ALL=C.UTF-8
WINEPREFIX=$(mktemp -d /tmp/installer-test.XXXXXX)
# Debian's "wine" wrapper insists on the 32-bit half; the installer and programs are 64-bit.
wine=$(command -v wine64 || { [ -x /usr/lib/wine/wine64 ] && echo /usr/lib/wine/wine64; } || command -v wine)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
display=:$((40 + RANDOM % 40))
pids=()
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

dir=$WINEPREFIX/drive_c/Program\ Files/Arabic\ desktop\ suite
menu=$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/$NAME_AR
passed=0 failed=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok   $what"; passed=$((passed + 1)); else echo "FAIL $what"; failed=$((failed + 1)); fi
}
version_of() { basename "$1" | sed -n 's/.*-\([0-9][0-9.]*\)-Setup\.exe$/\1/p'; }
# "reg query" prints through the console code page, which turns Arabic into "?": an export
# is UTF-16 and keeps it.
reg_export() {
  "$wine" reg export "$1" "$WINEPREFIX/out.reg" /y >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/out.reg" | tr -d '\r'
}
value() { grep -m1 "^\"$1\"=" <<<"$entry" | cut -d= -f2- || true; }
# A shortcut keeps its target as a chain of UTF-16 names, one per folder, and the folder it
# starts in as one UTF-16 path.
lnk_starts() {
  python3 -c 'import sys; d = open(sys.argv[1], "rb").read()
sys.exit(not all(s.encode("utf-16-le") in d for s in sys.argv[2:]))' "$1" "$DIR_WIN\\$2" "$3"
}
# It keeps the target's full path once more in the ANSI code page (its link information),
# which is what Windows and Wine start: it must read as the target itself.
lnk_ansi_target() {
  python3 -c 'import struct, sys
d = open(sys.argv[1], "rb").read()
flags = struct.unpack_from("<I", d, 0x14)[0]
at = 0x4C + (2 + struct.unpack_from("<H", d, 0x4C)[0] if flags & 1 else 0)
if not flags & 2: sys.exit(1)
info_flags, base_at, suffix_at = (struct.unpack_from("<I", d, at + o)[0] for o in (8, 16, 24))
if not info_flags & 1: sys.exit(1)
path = d[at + base_at:].split(b"\0")[0] + d[at + suffix_at:].split(b"\0")[0]
sys.exit(path != sys.argv[2].encode("ascii"))' "$1" "$DIR_WIN\\$2\\$3"
}
is_ascii() { LC_ALL=C grep -q '^[ -~]*$' <<<"$1"; }
# Files a program runs from: none may be left in a user's profile or after the uninstall.
runnable_under() { [ -e "$1" ] && find "$1" -type f \( -iname '*.exe' -o -iname '*.dll' \) | grep -q .; }
is() { [ "$1" = "$2" ]; }
install() { "$wine" "$1" /S && "$wineserver" -w; }

"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w

if [ -n "$older" ]; then
  check "older installer $(version_of "$older") exits 0" install "$older"
  entry=$(reg_export "$KEY")
  check "older entry shows DisplayVersion $(version_of "$older")" is "$(value DisplayVersion)" "\"$(version_of "$older")\""
  old_uninstaller=$(md5sum <"$dir/uninstall.exe" || true)
fi

version=$(version_of "$setup")
check "installer $version exits 0" install "$setup"

for f in Nudgewell/Nudgewell.exe Nudgewell/nudgewell-times.exe Nudgewell/defaults/nudgewell.nwd \
         Nudgewell/defaults/nudgewell/option.txt Nudgewell/defaults/nudgewell/background.txt \
         Nudgewell/defaults/nudgewell/sc.txt Nudgewell/platforms/qwindows.dll \
         Quran/Quran.exe Quran/quran-search.exe Quran/quran.qu \
         Quran/platforms/qwindows.dll adhkar/adhkar.exe adhkar/platforms/qwindows.dll uninstall.exe; do
  check "installed $f" test -f "$dir/$f"
done
check "installed Nudgewell/defaults/nudgewell/upd/" test -d "$dir/Nudgewell/defaults/nudgewell/upd"
# The data are the defaults' only: beside the program they would pass for a portable copy's.
check "no data beside Nudgewell.exe" test ! -e "$dir/Nudgewell/nudgewell" -a ! -e "$dir/Nudgewell/nudgewell.nwd"
check "defaults/ holds the data only" \
  is "$(ls -A "$dir/Nudgewell/defaults" 2>/dev/null | tr '\n' ' ')" "nudgewell nudgewell.nwd "
check "marker Nudgewell/installed is the line defaults=defaults" \
  is "$(cat "$dir/Nudgewell/installed" 2>/dev/null)" "defaults=defaults"
exes=$(cd "$dir" && find . -iname '*.exe' | sed 's|^\./||' | sort | tr '\n' ' ')
echo "     executables: $exes"
check "every executable has an ASCII name" is_ascii "$exes"

for s in "Nudgewell - مذكّر الأذكار.lnk:Nudgewell:Nudgewell.exe" "البحث في القرآن الكريم.lnk:Quran:Quran.exe" \
         "الأذكار.lnk:adhkar:adhkar.exe"; do
  IFS=: read -r lnk folder exe <<<"$s"
  check "Start menu: $NAME_AR/$lnk starts $folder\\$exe in its folder" lnk_starts "$menu/$lnk" "$folder" "$exe"
  check "Start menu: $lnk's ANSI path is $folder\\$exe, which exists" \
    eval 'lnk_ansi_target "$menu/$lnk" "$folder" "$exe" && test -f "$dir/$folder/$exe"'
done

entry=$(reg_export "$KEY")
check "entry: DisplayName $NAME_AR" is "$(value DisplayName)" "\"$NAME_AR\""
check "entry: Publisher" is "$(value Publisher)" '"Arabic desktop suite"'
check "entry: DisplayVersion $version" is "$(value DisplayVersion)" "\"$version\""
check "entry: InstallLocation $DIR_WIN" is "$(value InstallLocation)" "\"${DIR_WIN//\\/\\\\}\""
check "entry: DisplayIcon is Nudgewell.exe" is "$(value DisplayIcon)" "\"${DIR_WIN//\\/\\\\}\\\\Nudgewell\\\\Nudgewell.exe,0\""
check "entry: UninstallString quoted" is "$(value UninstallString)" "\"\\\"${DIR_WIN//\\/\\\\}\\\\uninstall.exe\\\"\""
check "entry: QuietUninstallString adds /S" is "$(value QuietUninstallString)" "\"\\\"${DIR_WIN//\\/\\\\}\\\\uninstall.exe\\\" /S\""
check "entry: NoModify 1" is "$(value NoModify)" dword:00000001
check "entry: NoRepair 1" is "$(value NoRepair)" dword:00000001
size=$(value EstimatedSize | sed 's/^dword://') actual=$(du -sk "$dir" | cut -f1)
size=$((16#${size:-0}))
echo "     EstimatedSize $size KB, folder $actual KB"
check "entry: EstimatedSize within 10% of the folder" test $((size * 10)) -ge $((actual * 9)) -a $((size * 10)) -le $((actual * 11))

if [ -n "$older" ]; then
  check "update: one entry in Apps & features" \
    is "$(reg_export 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' | grep -c "^\"DisplayName\"=\"$NAME_AR\"$")" 1
  check "update: uninstaller replaced" test "$old_uninstaller" != "$(md5sum <"$dir/uninstall.exe")"
fi

# The user's profile, which Wine names after $USER: "echo %APPDATA%" would print an Arabic
# name through the console code page, as question marks.
profile=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}
userdata=$profile/AppData/Roaming/nudgewell
check "the user's profile $(basename "$profile") is there" test -d "$profile/AppData/Roaming"
profile_before=$(ls -A "$profile" 2>/dev/null | sort || true)

# Nudgewell started once by the user, in its folder as its shortcut starts it: it lays out the user's
# data from the defaults, and nothing else, in %APPDATA%\nudgewell.
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 & pids+=($!)
(cd "$dir/Nudgewell" && exec "$wine" Nudgewell.exe >/dev/null 2>&1) & pids+=($!)
for _ in $(seq 60); do
  [ -f "$userdata/nudgewell/option.txt" ] && [ -f "$userdata/nudgewell.nwd" ] && break
  sleep 1
done
sleep 3
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w
check "first start: the user's data laid out in %APPDATA%\\nudgewell" \
  test -f "$userdata/nudgewell/option.txt" -a -f "$userdata/nudgewell.nwd" -a -d "$userdata/nudgewell/upd"
echo "     %APPDATA%\\nudgewell: $(ls -A "$userdata" 2>/dev/null | tr '\n' ' ')"
check "first start: %APPDATA%\\nudgewell holds data only" \
  is "$(ls -A "$userdata" 2>/dev/null | grep -v -x -e nudgewell -e nudgewell.nwd || true)" ""
check "first start: nothing runnable in the profile" eval '! runnable_under "$profile"'
# Anything new in the profile's own folder: the instance lock belongs in local application data.
profile_new=$(comm -13 <(echo "$profile_before") <(ls -A "$profile" 2>/dev/null | sort || true) | tr '\n' ' ')
echo "     new in the profile's folder: ${profile_new:-nothing}"
check "first start: no file of the program in the profile's own folder" eval '! grep -qi nudgewell <<<"$profile_new"'


# A user's data and log-on entry, as Nudgewell would have made them.
mkdir -p "$userdata"
echo "interval=9" >"$userdata/option.txt"
"$wine" reg add "$RUN_KEY" /v Nudgewell /t REG_SZ /d "\"$DIR_WIN\\Nudgewell\\Nudgewell.exe\"" /f >/dev/null
check "log-on entry set for the test" \
  is "$(reg_export "$RUN_KEY" | grep '^"Nudgewell"=')" "\"Nudgewell\"=\"\\\"${DIR_WIN//\\/\\\\}\\\\Nudgewell\\\\Nudgewell.exe\\\"\""

# Run what Apps & features runs. The uninstaller copies itself to a temporary folder and
# returns at once: wait for every process of the prefix, then for the folder to go.
quiet=$(value QuietUninstallString | sed 's/^"//; s/"$//; s/\\\\/\\/g; s/\\"/"/g')
exe=${quiet#\"}; exe=${exe%%\"*}
"$wine" "$exe" "${quiet##*\" }" && "$wineserver" -w
for _ in $(seq 60); do [ -e "$dir" ] || break; sleep 1; done

check "uninstall: program folder gone" test ! -e "$dir"
check "uninstall: nothing runnable left in the program folder" eval '! runnable_under "$dir"'
# The uninstaller runs from a copy in %TEMP%, which Windows deletes when it next starts.
"$wine" wineboot -r >/dev/null 2>&1 && "$wineserver" -w
check "uninstall: nothing runnable in the profile after a restart" eval '! runnable_under "$profile"'
check "uninstall: Start-menu folder gone" test ! -e "$menu"
check "uninstall: Apps & features entry gone" test -z "$(reg_export "$KEY")"
check "uninstall: Run value Nudgewell gone" test -z "$(reg_export "$RUN_KEY" | grep '^"Nudgewell"=')"
check "uninstall: user data %APPDATA%\\nudgewell kept" is "$(cat "$userdata/option.txt" 2>/dev/null)" "interval=9"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
