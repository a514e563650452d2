#!/usr/bin/env bash
# scripts/windows/desktop-test.sh PORTABLE_ZIP SCREENS — the portable copy as a user meets it:
# unpacked in a folder with an Arabic name and run under Wine on a desktop with a window manager
# and a notification area (Xvfb, openbox, trayer). Nudgewell, with a saved interval of six
# seconds, must dock its icon in the notification area and slide a reminder up at the lower
# right; Quran is given a search; الأذكار must open. Screenshots go to SCREENS to look at.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 PORTABLE_ZIP SCREENS" >&2; exit 2; }
zip=$(realpath "$1")
mkdir -p "$2"
shots=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
export LC_ALL=C.UTF-8
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
pids=()
cleanup() {
  wineserver -k 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

copy="$work/برامج محمولة"
mkdir -p "$copy"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$copy"
# Six seconds between reminders, three on the screen.
printf '"1","MS Sans Serif","0","6","3",#TRUE#,#FALSE#\r\n' > "$copy/Nudgewell/nudgewell/background.txt"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp > /dev/null 2>&1 & pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; sleep 0.1; done
openbox > /dev/null 2>&1 & pids+=($!)
trayer --edge bottom --align right --widthtype request --height 24 --transparent false \
  --tint 0x404040 > /dev/null 2>&1 & pids+=($!)
sleep 2

fail=0
say() { echo "$1 $2"; [ "$1" = ok ] || fail=1; }
# Windows of the desktop with their place: "x y width height".
windows() {
  xwininfo -root -tree | sed -n 's/.* \([0-9]\+\)x\([0-9]\+\)+\(-\?[0-9]\+\)+\(-\?[0-9]\+\) *+\(-\?[0-9]\+\)+\(-\?[0-9]\+\)$/\5 \6 \1 \2/p'
}

(cd "$copy/Nudgewell" && "$here/wine-run.sh" Nudgewell.exe > "$work/nudgewell.log" 2>&1) & pids+=($!)
popup=0
for _ in $(seq 60); do
  # The popup: a window about 230 by 186 pixels resting in the lower right corner.
  if windows | awk '$3 >= 200 && $3 <= 260 && $4 >= 170 && $4 <= 200 && $1 + $3 >= 1240 && $2 + $4 >= 720 && $2 + $4 <= 800 { f = 1 } END { exit !f }'; then
    popup=1
    break
  fi
  sleep 1
done
sleep 1
import -window root "$shots/nudgewell-reminder.png"
[ $popup = 1 ] && say ok "a reminder at the lower right" || say FAIL "a reminder at the lower right"
tray=$(xwininfo -root -tree | grep -c -i 'trayer' || true)
icons=$(xwininfo -tree -id "$(xdotool search --classname trayer | head -n 1)" 2>/dev/null | grep -c -E '^ +0x[0-9a-f]+ .*[0-9]+x[0-9]+\+' || true)
[ "$tray" -ge 1 ] && [ "$icons" -ge 1 ] && say ok "the icon in the notification area" || say FAIL "the icon in the notification area"

(cd "$copy/Quran" && "$here/wine-run.sh" Quran.exe > "$work/quran.log" 2>&1) & pids+=($!)
quran=""
for _ in $(seq 60); do
  quran=$(xdotool search --onlyvisible --class quran.exe 2>/dev/null | head -n 1 || true)
  [ -n "$quran" ] && break
  sleep 1
done
if [ -n "$quran" ]; then
  sleep 3
  xdotool windowactivate --sync "$quran" 2>/dev/null || true
  # Pasted, as xdotool cannot type Arabic into Wine's windows reliably.
  printf %s 'حسبنا الله ونعم الوكيل' | xclip -selection clipboard
  xdotool key ctrl+v && sleep 1
  # The button "بحث", at its place in the window (Form1 lays it out in twips).
  xdotool mousemove --window "$quran" 127 141 click 1
  sleep 4
  import -window root "$shots/quran-search.png"
  say ok "Quran opens and is given a search (its answer: quran-search.png)"
else
  say FAIL "Quran opens"
fi

(cd "$copy/adhkar" && "$here/wine-run.sh" adhkar.exe > "$work/adhkar.log" 2>&1) & pids+=($!)
adhkar=""
for _ in $(seq 60); do
  adhkar=$(xdotool search --onlyvisible --class 'adhkar.exe' 2>/dev/null | head -n 1 || true)
  [ -n "$adhkar" ] && break
  sleep 1
done
sleep 3
import -window root "$shots/adhkar.png"
[ -n "$adhkar" ] && say ok "الأذكار opens" || say FAIL "الأذكار opens"
exit $fail
