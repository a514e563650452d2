#!/bin/bash
# scripts/windows/installer-test.sh SETUP_EXE [OLDER_SETUP_EXE]
# Runs the installer under Wine in a throw-away prefix, silently, the way an administrator's
# script would: install, look at files, Start-menu shortcuts and the Apps & features entry,
# uninstall, and look again; a user's data made in between must survive. With an older
# installer it is installed first and SETUP_EXE must update it in place. Versions are read from
# the file names (<Suite>-<version>-Setup.exe). Exit 0 only when every check holds.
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
trap '"$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT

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

for f in Nudgewell/Nudgewell.exe Nudgewell/nudgewell-times.exe Nudgewell/nudgewell.nwd \
         Nudgewell/nudgewell/option.txt Nudgewell/nudgewell/background.txt Nudgewell/nudgewell/sc.txt \
         Nudgewell/platforms/qwindows.dll Quran/Quran.exe Quran/quran-search.exe Quran/quran.qu \
         Quran/platforms/qwindows.dll adhkar/الأذكار.exe adhkar/platforms/qwindows.dll uninstall.exe; do
  check "installed $f" test -f "$dir/$f"
done
check "installed Nudgewell/nudgewell/upd/" test -d "$dir/Nudgewell/nudgewell/upd"
check "marker Nudgewell/installed is the line defaults=." is "$(cat "$dir/Nudgewell/installed" 2>/dev/null)" "defaults=."

for s in "Nudgewell - مذكّر الأذكار.lnk:Nudgewell:Nudgewell.exe" "البحث في القرآن الكريم.lnk:Quran:Quran.exe" \
         "الأذكار.lnk:adhkar:الأذكار.exe"; do
  IFS=: read -r lnk folder exe <<<"$s"
  check "Start menu: $NAME_AR/$lnk starts $folder\\$exe in its folder" lnk_starts "$menu/$lnk" "$folder" "$exe"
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

# A user's data and log-on entry, as Nudgewell would have made them.
appdata=$("$wine" cmd /c 'echo %APPDATA%' | tr -d '\r')
userdata=$("$wine" winepath -u "$appdata" | tr -d '\r')/nudgewell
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
check "uninstall: Start-menu folder gone" test ! -e "$menu"
check "uninstall: Apps & features entry gone" test -z "$(reg_export "$KEY")"
check "uninstall: Run value Nudgewell gone" test -z "$(reg_export "$RUN_KEY" | grep '^"Nudgewell"=')"
check "uninstall: user data %APPDATA%\\nudgewell kept" is "$(cat "$userdata/option.txt" 2>/dev/null)" "interval=9"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
