#!/usr/bin/env bash
# Builds the Debian packages, installs them, runs the installed reminder as an ordinary user with
# a fresh home, checks that nothing under /usr changed while the programs ran, then purges the
# packages and checks that none of their files is left. Runs as root (or through sudo) without
# a terminal; it leaves the machine as it found it, apart from the packages it needed.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
PACKAGES=(nudgewell quran-searcher adhkar-browser)
DISP=${PACKAGE_TEST_DISPLAY:-:97}
RUN_AS=${PACKAGE_TEST_USER:-nobody}
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

fail() { echo "package test: FAILED: $*" >&2; exit 1; }
step() { echo "== $*"; }

step "building the packages"
[ "${PACKAGE_TEST_SKIP_BUILD:-0}" = 1 ] || scripts/package.sh
ls dist/*.deb >/dev/null

need=()
for p in xvfb xauth xdotool x11-utils imagemagick; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${need[@]}" >/dev/null
fi

step "installing"
$SUDO apt-get install -y -q "$ROOT"/dist/*.deb >/dev/null
for p in "${PACKAGES[@]}"; do dpkg-query -W "$p" >/dev/null || fail "$p is not installed"; done
LISTED=$(mktemp)
for p in "${PACKAGES[@]}"; do dpkg -L "$p"; done | sort -u >"$LISTED"

WORK=$(mktemp -d /tmp/package-test.XXXXXX)
chmod 755 "$WORK"
XVFB_PID=""
PIDS=()
cleanup() {
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK" "$LISTED"
}
trap cleanup EXIT

# Every file, link and folder under /usr with the checksum of each file.
usr_state() {
  find /usr -xdev \( -type f -printf 'f %p %m\n' -o -type l -printf 'l %p -> %l\n' -o -type d -printf 'd %p %m\n' \) | sort >"$1.list"
  find /usr -xdev -type f -print0 | sort -z | xargs -0 md5sum >"$1.sums"
}
step "recording /usr"
usr_state "$WORK/usr-before"

Xvfb "$DISP" -screen 0 1280x800x24 -nolisten tcp -ac >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do xdpyinfo -display "$DISP" >/dev/null 2>&1 && break; sleep 0.2; done
xdpyinfo -display "$DISP" >/dev/null 2>&1 || fail "Xvfb did not start"
export DISPLAY=$DISP # for xdotool and import

# An ordinary user with a home and runtime folder of their own.
new_user_env() {
  local name=$1
  mkdir -p "$WORK/$name/home" "$WORK/$name/run"
  chown -R "$RUN_AS" "$WORK/$name"
  chmod 700 "$WORK/$name/run"
}
as_user() { # <name> <command...>
  local name=$1; shift
  runuser -u "$RUN_AS" -- env -i PATH=/usr/bin:/bin HOME="$WORK/$name/home" \
    XDG_RUNTIME_DIR="$WORK/$name/run" DISPLAY="$DISP" LANG=C.UTF-8 "$@"
}
start_bg() { # <name> <command...>; the pid goes to $STARTED
  local name=$1; shift
  as_user "$name" "$@" </dev/null >>"$WORK/$name.log" 2>&1 &
  STARTED=$!
  PIDS+=("$STARTED")
}
# The first visible window of the user's program whose title contains the text.
wait_window() { # <title part> [seconds]
  local w=""
  for _ in $(seq $((${2:-20} * 5))); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.2
  done
  return 1
}
# A process and all its descendants (the shell, runuser and the program).
tree() { # <pid>
  local c
  echo "$1"
  for c in $(pgrep -P "$1" || true); do tree "$c"; done
}
stop_program() { # <pid>
  local pids p
  pids=$(tree "$1")
  kill $pids 2>/dev/null || true
  for _ in $(seq 50); do
    alive=0
    for p in $pids; do kill -0 "$p" 2>/dev/null && alive=1; done
    [ $alive = 0 ] && return 0
    sleep 0.1
  done
  kill -9 $pids 2>/dev/null || true
}
running() { # <pid>: whether the program under it still runs
  local p
  for p in $(tree "$1"); do
    case "$(ps -o comm= -p "$p" 2>/dev/null)" in bash|runuser|env|"") ;; *) return 0 ;; esac
  done
  return 1
}
# The main window's status light: "red" stopped, "green" running the reminder cycle.
light() { # <window>
  local rgb
  rgb=$(import -display "$DISP" -window "$1" png:- 2>/dev/null \
    | convert - -format "%[fx:int(255*p{${PKGTEST_LIGHT_XY:-55,238}}.r)] %[fx:int(255*p{${PKGTEST_LIGHT_XY:-55,238}}.g)]" info:)
  set -- $rgb
  if [ "$1" -gt 150 ] && [ "$2" -lt 100 ]; then echo red
  elif [ "$2" -gt 150 ] && [ "$1" -lt 100 ]; then echo green
  else echo "unknown ($rgb)"; fi
}
field() { # <file> <n>: the n-th value of a one-line settings file, without quotes
  head -1 "$1" 2>/dev/null | tr -d '\r"' | cut -d, -f"$2"
}

MAIN_TITLE="Nudgewell - "
step "first start of the reminder: the user's data comes from the defaults"
new_user_env first
DATA="$WORK/first/home/.local/share/nudgewell"
start_bg first nudgewell
PID=$STARTED
W=$(wait_window "$MAIN_TITLE") || { cat "$WORK/first.log"; fail "the reminder's window did not appear"; }
for f in nudgewell/option.txt nudgewell/background.txt nudgewell/sc.txt nudgewell.nwd; do
  [ -f "$DATA/$f" ] || fail "first start did not create $DATA/$f"
done
[ -d "$DATA/nudgewell/upd" ] || fail "first start did not create the update folder"
[ "$(stat -c %U "$DATA/nudgewell.nwd")" = "$RUN_AS" ] || fail "the phrase database does not belong to the user"
# The window fills its empty fields one second after start; let that pass before typing.
sleep 2
[ "$(light "$W")" = red ] || fail "the reminder did not start stopped (light: $(light "$W"))"

step "start with an interval, through the window"
# Positions inside the window, in pixels: the interval box, the minutes button, the stay box
# and Start (the window has a fixed size, so they do not move).
eval "$(xdotool getwindowgeometry --shell "$W")"
click() { xdotool mousemove --window "$W" "$1" "$2" click 1; sleep 0.3; }
# Ctrl+A belongs to the window (the group chooser), so the box is emptied with the keys of a line.
typeinto() { click "$1" "$2"; xdotool key --window "$W" End shift+Home BackSpace; xdotool type --delay 50 "$3"; sleep 0.2; }
typeinto ${PKGTEST_INTERVAL_XY:-85 80} 7
click ${PKGTEST_MINUTES_XY:-73 118}
typeinto ${PKGTEST_STAY_XY:-100 184} 9
click ${PKGTEST_START_XY:-257 237}
# Start saves the cycle and switches the light to green.
for _ in $(seq 50); do [ "$(field "$DATA/nudgewell/background.txt" 4)" = 7 ] && break; sleep 0.2; done
[ "$(field "$DATA/nudgewell/background.txt" 4)" = 7 ] || { cat "$DATA/nudgewell/background.txt"; fail "Start did not save the interval"; }
[ "$(field "$DATA/nudgewell/background.txt" 5)" = 9 ] || fail "Start did not save the stay"
[ "$(field "$DATA/nudgewell/background.txt" 7)" = "#TRUE#" ] || fail "Start did not save the minutes unit"
[ "$(light "$W")" = green ] || fail "the cycle did not start (light: $(light "$W"))"

step "a second user at the same time keeps their own data"
new_user_env second
start_bg second nudgewell
PID2=$STARTED
sleep 1
for _ in $(seq 100); do
  [ -f "$WORK/second/home/.local/share/nudgewell/nudgewell/background.txt" ] && break; sleep 0.2
done
sleep 2
running "$PID2" || { cat "$WORK/second.log"; fail "the second user's reminder was refused or ended"; }
[ "$(field "$WORK/second/home/.local/share/nudgewell/nudgewell/background.txt" 4)" != 7 ] || fail "the second user sees the first user's interval"
stop_program "$PID2"

step "restart: the saved interval is found again"
stop_program "$PID"
start_bg first nudgewell
PID=$STARTED
W=$(wait_window "$MAIN_TITLE") || { cat "$WORK/first.log"; fail "the restarted reminder shows no window"; }
sleep 2
# With a saved interval the reminder starts its cycle at once. There is no tray here, so its
# window stays on the screen, its light green.
[ "$(light "$W")" = green ] || fail "the restarted reminder did not resume its cycle: the interval was not kept"
[ "$(field "$DATA/nudgewell/background.txt" 4)" = 7 ] || fail "the interval changed after the restart"
# Its phrases were read through its own reader module, which leaves no database code loaded.
found=""
for p in $(tree "$PID"); do
  [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = /usr/lib/nudgewell/Nudgewell ] || continue
  found=1
  ! grep -q libsqlite3 "/proc/$p/maps" || fail "the reminder keeps the database library loaded: its phrase reader module was not used"
done
[ -n "$found" ] || fail "no reminder process to look at"
stop_program "$PID"

step "the Quran searcher and the adhkar browser start"
for cmd in quran adhkar; do
  new_user_env "$cmd"
  start_bg "$cmd" "$cmd"
  sleep 3
  running "$STARTED" || { cat "$WORK/$cmd.log"; fail "$cmd ended at once"; }
  shown=""
  for p in $(tree "$STARTED"); do shown+=$(xdotool search --onlyvisible --pid "$p" 2>/dev/null || true); done
  [ -n "$shown" ] || fail "$cmd shows no window"
  stop_program "$STARTED"
done

step "nothing under /usr changed"
usr_state "$WORK/usr-after"
diff -u "$WORK/usr-before.list" "$WORK/usr-after.list" || fail "files under /usr were added or removed"
diff -u "$WORK/usr-before.sums" "$WORK/usr-after.sums" || fail "files under /usr changed"

step "purging"
$SUDO apt-get purge -y -q "${PACKAGES[@]}" >/dev/null
left=0
while read -r path; do
  # Folders shared with other packages (/usr/bin, the icon theme) stay; the programs' own are
  # checked below.
  [ -d "$path" ] && [ ! -L "$path" ] && continue
  if [ -e "$path" ] || [ -L "$path" ]; then echo "left behind: $path"; left=1; fi
done <"$LISTED"
for d in /usr/lib/nudgewell /usr/lib/quran-searcher /usr/lib/adhkar-browser /usr/share/nudgewell /usr/share/quran-searcher; do
  [ ! -e "$d" ] || { echo "left behind: $d"; left=1; }
done
[ $left = 0 ] || fail "installed files are left after purge"
echo "package test: passed"
