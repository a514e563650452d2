#!/usr/bin/env bash
# scripts/windows/test.sh BUILD DIST — the Windows build's checks under Wine (scripts/windows.sh
# --test runs it after the build):
#   1. the cross-built tests through ctest (each under Wine, offscreen), in a Wine prefix whose
#      user is محمد, so the user's folders have an Arabic name;
#   2. quran-search.exe and nudgewell-times.exe print byte for byte what their Linux builds print;
#   3. the portable copy, unpacked in a folder with an Arabic name, as a user meets it on a
#      desktop (Xvfb, openbox, trayer): Nudgewell's icon docks in the notification area and a
#      reminder slides up at the lower right, Quran finds a verse, الأذكار opens. Screenshots are
#      left in BUILD/screens/ to look at;
#   4. the installer: silent install, in-place update and silent uninstall
#      (scripts/windows/installer-test.sh).
# Prints "N passed, N failed" last; the exit status is the result.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD DIST" >&2; exit 2; }
cd "$(dirname "$0")/../.."
B=$(realpath "$1")
DIST=$(realpath "$2")
here=$PWD/scripts/windows
export LC_ALL=C.UTF-8 WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
export WINEPREFIX=$B/wine USER=محمد LOGNAME=محمد
passed=0 failed=0
check() {
  local what=$1; shift
  if "$@"; then echo "ok   $what"; passed=$((passed + 1)); else echo "FAIL $what"; failed=$((failed + 1)); fi
}
# Qt draws the tests offscreen, but Wine makes windows (the program's hidden window for the
# system's messages) only on a display, and it binds its desktop to the display it first meets.
display=:$((190 + RANDOM % 50))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
wineserver -k 2>/dev/null || true
if [ ! -d "$WINEPREFIX/drive_c/users/$USER" ]; then
  rm -rf "$WINEPREFIX"
  wineboot -i > /dev/null 2>&1
  # wineboot leaves its server running, and a persistent one cannot start beside it.
  wineserver -k 2>/dev/null || true
  wineserver -w
fi
# The tests draw offscreen, where Qt reads its fonts from one folder (QT_QPA_FONTDIR), not
# from the system or beside the program: the Arabic fonts the programs carry, and DejaVu.
fonts=$B/test-fonts
mkdir -p "$fonts"
cp -f /usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-{Regular,Bold,Slanted,BoldSlanted}.ttf \
  /usr/share/fonts/opentype/fonts-hosny-amiri/AmiriQuran.ttf \
  /usr/share/fonts/truetype/noto/Noto{Naskh,Sans}Arabic-{Regular,Bold}.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$fonts/"
# One server for every test, instead of one started and stopped for each.
wineserver -p
# Wine hands no QT_* variable of the host to Windows programs: the tests' own come from the
# prefix's user environment.
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f > /dev/null 2>&1
wine reg add 'HKCU\Environment' /v QT_ACCESSIBILITY /d 1 /f > /dev/null 2>&1
wine reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d "$(winepath -w "$fonts")" /f > /dev/null 2>&1
wine reg import "$(winepath -w "$PWD/scripts/windows/time-zones.reg")" > /dev/null 2>&1

echo "== $(date +%T) the tests under Wine"
# The adhan module's test has a sound card that plays to nowhere (its ALSA_CONFIG_PATH).
# A Wine process now and then stays after its test has ended: such a test is run once more.
SUITE_EXPECT_AUDIO=1 SUITE_EXPECT_PROFILE=$USER QT_QPA_PLATFORM=offscreen \
  check "cross-built tests (ctest)" ctest --test-dir "$B/cross" --output-on-failure -j "$(nproc)" \
  --repeat after-timeout:2

echo "== $(date +%T) command-line programs: the same bytes as on Linux"
cmake --build "$B/host" -j "$(nproc)" --target quran-search nudgewell_times quran_db > /dev/null
same_output() {
  local linux=$1 windows=$2; shift 2
  local a b
  a=$(mktemp) b=$(mktemp)
  "$linux" "$@" > "$a" 2>&1 || true
  (cd "$(dirname "$windows")" && "$here/wine-run.sh" "$(basename "$windows")" "$@" > "$b" 2>&1) || true
  cmp -s "$a" "$b" && [ -s "$a" ]
  local rc=$?
  rm -f "$a" "$b"
  return $rc
}
for q in "حسبنا الله ونعم الوكيل" "--anywhere --count رحمة" "--count الرحمن الرحيم" "قل هو الله أحد" "--nothing"; do
  # shellcheck disable=SC2086
  check "quran-search $q" same_output "$B/host/apps/Quran/quran-search" "$B/stage/Quran/quran-search.exe" $q
done
makkah=(--lat 21.4225 --lon 39.8262 --tz Asia/Riyadh --method umm-al-qura)
london=(--lat 51.5074 --lon -0.1278 --tz Europe/London --method mwl)
newyork=(--lat 40.7128 --lon -74.0060 --tz America/New_York --method isna)
check "nudgewell-times Makkah" same_output "$B/host/apps/Nudgewell/nudgewell-times" "$B/stage/Nudgewell/nudgewell-times.exe" \
  "${makkah[@]}" --date 2026-12-14 --days 7 --tsv
check "nudgewell-times London, end of March" same_output "$B/host/apps/Nudgewell/nudgewell-times" \
  "$B/stage/Nudgewell/nudgewell-times.exe" "${london[@]}" --date 2026-03-26 --days 5 --tsv
check "nudgewell-times New York, start of November" same_output "$B/host/apps/Nudgewell/nudgewell-times" \
  "$B/stage/Nudgewell/nudgewell-times.exe" "${newyork[@]}" --date 2026-10-30 --days 5 --tsv
check "nudgewell-times Makkah events over Ramadan" same_output "$B/host/apps/Nudgewell/nudgewell-times" \
  "$B/stage/Nudgewell/nudgewell-times.exe" "${makkah[@]}" --date 2026-02-17 --days 32 --events

echo "== $(date +%T) the portable copy on a desktop"
WINEPREFIX=$B/wine-desktop "$here/desktop-test.sh" "$DIST"/*-portable.zip "$B/screens" && check "portable copy on a desktop" true ||
  check "portable copy on a desktop" false
wineserver -k 2>/dev/null || true

echo "== $(date +%T) the installer"
check "installer" "$here/installer-test.sh" "$DIST"/*-Setup.exe

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
