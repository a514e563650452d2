#!/usr/bin/env bash
# Monkey test: Nudgewell, Quran and الأذكار, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, driven by random clicks, keys, Arabic typing, menus, tray-menu
# choices and window closes under Xvfb with openbox and trayer. Meanwhile the reminder cycles
# every 5 seconds in a throw-away copy of its folder, whose settings folder is now and then made
# read-only and whose database is now and then locked by another process.
#
#   scripts/monkey.sh [--minutes M] [--seed N] [--program NAME]... [--serial] [--out DIR]
#
#   --minutes M     minutes per program (default 3)
#   --seed N        the random seed (default: from the clock); printed, and replays the same
#                   choices of actions (what they meet depends on timing)
#   --program NAME  Nudgewell, Quran or adhkar; repeatable (default: all three)
#   --serial        one program after another (default: at once, each on its own display)
#   --out DIR       where the logs go (default: a new folder under /tmp, printed)
# Uses the programs of $ASAN_BUILD_DIR (default build-asan, as scripts/sanitize.sh leaves it) and
# builds them there when missing.
#
# A program ending by Alt+F4 or its exit menu is restarted. A failure is: a signal, a sanitizer
# report, an exit code other than 0, or a hang (no answer to _NET_WM_PING within 5 s; see
# scripts/monkey_ping.c). Each is logged with the seed, the last 50 actions, the sanitizer
# report and, when a core was written, gdb's backtrace. The exit code is 1 when any was found.
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BUILD_DIR=${ASAN_BUILD_DIR:-build-asan}
MINUTES=3
SEED=$(( $(date +%s) % 1000000 ))
PROGRAMS=()
SERIAL=0
OUT=""
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) MINUTES=$2; shift 2 ;;
    --seed) SEED=$2; shift 2 ;;
    --program) PROGRAMS+=("$2"); shift 2 ;;
    --serial) SERIAL=1; shift ;;
    --out) OUT=$2; shift 2 ;;
    -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
[ ${#PROGRAMS[@]} -eq 0 ] && PROGRAMS=(Nudgewell Quran adhkar)
[ -n "$OUT" ] || OUT=$(mktemp -d /tmp/monkey-XXXXXX)
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

# The tools: the suite's own packages plus the window manager, tray and X drivers.
scripts/deps.sh || exit 2
NEED=()
for p in xvfb openbox trayer xdotool x11-utils gdb sqlite3 libx11-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || NEED+=("$p")
done
if [ ${#NEED[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${NEED[@]}" || exit 2
fi

exe_of() {
  case "$1" in
    Nudgewell) echo "$BUILD_DIR/apps/Nudgewell/Nudgewell" ;;
    Quran) echo "$BUILD_DIR/apps/Quran/Quran" ;;
    adhkar) echo "$BUILD_DIR/apps/adhkar/adhkar" ;;
    *) echo "unknown program: $1" >&2; exit 2 ;;
  esac
}
missing=0
for p in "${PROGRAMS[@]}"; do [ -x "$(exe_of "$p")" ] || missing=1; done
if [ $missing -eq 1 ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DSUITE_SANITIZE=ON -DSUITE_BUILD_GALLERY=OFF -DSUITE_BUILD_BENCH=OFF >/dev/null || exit 2
  cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target Nudgewell Quran adhkar || exit 2
fi
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
cc -O2 -o "$OUT/monkey_ping" scripts/monkey_ping.c -lX11 || exit 2

# As root, a read-only folder would not stop the programs: they run as nobody then.
AS=()
RUN_USER=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  AS=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  RUN_USER=nobody
fi

# Cores: a plain file name in core_pattern lands in the program's working folder; a pipe hands
# them to a collector this script cannot read, and then only the sanitizer's own stack is shown.
ulimit -c unlimited 2>/dev/null || true
CORE_PATTERN=$(cat /proc/sys/kernel/core_pattern 2>/dev/null || echo core)
case "$CORE_PATTERN" in
  \|*) CORES="none (core_pattern pipes them to ${CORE_PATTERN#|})" ;;
  /*) CORES="in $(dirname "$CORE_PATTERN")" ;;
  *) CORES="in each program's working folder" ;;
esac

export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:disable_coredump=0:handle_abort=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:print_summary=1"
export LSAN_OPTIONS="suppressions=$ROOT/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"

echo "monkey: seed $SEED, $MINUTES min per program (${PROGRAMS[*]}), logs in $OUT, cores $CORES"

ARABIC=(سبحان الله الحمد لله أذكار الصباح آية الكرسي بسم ك ة ى ء ؤ ئ "لا إله إلا الله" ١٢٣ "؟،؛")
KEYS=(Tab shift+Tab Return Escape Up Down Left Right Home End Prior Next space BackSpace Delete
      0 1 2 5 9 ctrl+a ctrl+c ctrl+v ctrl+x F1 alt+F4)

# One program's run, on its own display. Writes $OUT/NAME/result: actions restarts failures.
monkey_one() {
  local name=$1 index=$2
  local dir="$OUT/$name"
  mkdir -p "$dir"
  local log="$dir/monkey.log"
  local exe app wd
  exe=$(exe_of "$name")
  wd="$dir/work"
  mkdir -p "$wd"
  app=$(dirname "$exe")
  local settings="" db="" class=""
  if [ "$name" = Nudgewell ]; then
    # The reminder writes beside itself: a throw-away copy, cycling every 5 seconds (stay 3, the least it takes).
    cp -a "$app" "$dir/app"
    app="$dir/app"
    exe="$app/Nudgewell"
    class=Nudgewell
    settings="$app/nudgewell"
    db="$app/nudgewell.nwd"
    printf '"1","Tahoma","0","5","3",#TRUE#,#FALSE#\r\n' >"$settings/background.txt"
  fi
  [ "$RUN_USER" = nobody ] && chown -R nobody "$dir"

  # The display, its window manager and notification area.
  local dfile="$dir/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -ac 3>"$dfile" 2>"$dir/xvfb.log" &
  local xvfb=$!
  for _ in $(seq 100); do [ -s "$dfile" ] && break; sleep 0.1; done
  export DISPLAY=":$(tr -d '\n' <"$dfile")"
  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  local wm=$!
  trayer --edge bottom --align right --widthtype request --height 24 --SetDockType true >"$dir/trayer.log" 2>&1 &
  local tray=$!
  # The reminder looks for the notification area once, at its start.
  "$OUT/monkey_ping" --tray 20000 || echo "monkey: $name: no notification area came up" >>"$log"
  sleep 1

  RANDOM=$((SEED * 10 + index))
  local R
  rnd() { R=$((RANDOM % $1)); }

  local -a ring=()
  local step=0 restarts=0 failures=0 run=0 pid=0 stderr="" started=0
  local -a wins=()
  local end=$(( $(date +%s) + MINUTES * 60 ))
  note() {
    step=$((step + 1))
    local line="$step $(date +%T) $*"
    ring+=("$line")
    [ ${#ring[@]} -gt 50 ] && ring=("${ring[@]:1}")
    echo "$line" >>"$dir/actions.log"
  }
  start() {
    run=$((run + 1))
    stderr="$dir/run-$run.stderr"
    : >"$stderr"
    [ "$RUN_USER" = nobody ] && chown nobody "$stderr"
    (cd "$wd" && HOME="$dir/home" XDG_RUNTIME_DIR="$dir/home/run" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
       exec "${AS[@]}" "$exe") >/dev/null 2>>"$stderr" &
    pid=$!
    started=$(date +%s)
    note "start run $run (pid $pid)"
    sleep 2
  }
  mkdir -p "$dir/home/run"
  chmod 700 "$dir/home/run"
  [ "$RUN_USER" = nobody ] && chown -R nobody "$dir/home" "$wd"

  # A failure: what happened, the seed, the last actions, the sanitizer report, the core's stack.
  fail() {
    local what=$1
    failures=$((failures + 1))
    {
      echo "=== FAILURE $failures in $name: $what"
      echo "seed $SEED (replay: scripts/monkey.sh --seed $SEED --program $name), run $run, step $step, $(( $(date +%s) - started )) s into the run"
      echo "--- last actions"
      printf '%s\n' "${ring[@]}"
      if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|AddressSanitizer:DEADLYSIGNAL' "$stderr"; then
        echo "--- sanitizer report ($stderr)"
        grep -nE -A60 'ERROR: (Address|Leak)Sanitizer|runtime error:|AddressSanitizer:DEADLYSIGNAL' "$stderr" | head -150
      fi
      local core
      for core in "$wd"/core*; do
        [ -f "$core" ] || continue
        echo "--- gdb backtrace of $core"
        timeout 120 gdb -q -batch -ex 'thread apply all bt 30' "$exe" "$core" 2>&1 | grep -v '^\[New LWP' | head -200
        mv "$core" "$dir/core.$run.$failures"
      done
      [ -n "${3:-}" ] && { echo "--- $3"; cat "$4"; }
      echo
    } >>"$log"
    echo "monkey: $name FAILED: $what (seed $SEED, run $run, step $step) — see $log"
  }
  ended() {
    wait "$pid"
    local rc=$?
    local sanitizer=0
    grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|AddressSanitizer:DEADLYSIGNAL' "$stderr" && sanitizer=1
    if [ $rc -gt 128 ]; then
      fail "ended by signal $((rc - 128)) ($(kill -l $((rc - 128)) 2>/dev/null))"
    elif [ $sanitizer -eq 1 ]; then
      fail "sanitizer report, exit code $rc"
    elif [ $rc -ne 0 ]; then
      fail "unexpected exit code $rc"
    else
      note "quit normally"
    fi
    restarts=$((restarts + 1))
    rm -f "$wd"/core*
    start
  }
  # The visible windows of the program, and the tray icon's place.
  windows() {
    mapfile -t wins < <(timeout 5 xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
  }
  geometry() { # sets X Y W H of window $1; fails when it is gone
    local out
    out=$(timeout 5 xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
    eval "$(echo "$out" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    [ -n "${WIDTH:-}" ]
  }
  tray_spot() { # X Y of the first icon in trayer
    local t
    t=$(timeout 5 xdotool search --onlyvisible --classname panel 2>/dev/null | head -1)
    [ -n "$t" ] && geometry "$t" && X=$((X + 12)) && Y=$((Y + HEIGHT / 2))
  }
  choose_from_menu() {
    sleep 0.3
    rnd 8; local downs=$R
    local k
    for ((k = 0; k < downs; k++)); do timeout 5 xdotool key Down; done
    rnd 6
    if [ $R -eq 0 ]; then timeout 5 xdotool key Escape; note "  menu: Escape"
    else timeout 5 xdotool key Return; note "  menu: item $downs"; fi
  }
  click_in_window() {
    windows
    [ ${#wins[@]} -gt 0 ] || { note "click: no window"; return; }
    rnd ${#wins[@]}; local w=${wins[$R]}
    geometry "$w" || return
    rnd "$WIDTH"; local x=$((X + R)); rnd "$HEIGHT"; local y=$((Y + R))
    rnd 10; local button=1 repeat=1
    [ $R -eq 0 ] && button=3
    [ $R -eq 1 ] && repeat=2
    timeout 5 xdotool mousemove "$x" "$y" click --repeat "$repeat" "$button"
    note "click $button x$repeat at $x,$y in window $w (${WIDTH}x${HEIGHT})"
    [ $button -eq 3 ] && choose_from_menu
  }
  focus_some_window() {
    windows
    [ ${#wins[@]} -gt 0 ] || return
    rnd ${#wins[@]}
    timeout 5 xdotool windowactivate "${wins[$R]}" 2>/dev/null
  }
  act() {
    rnd 100
    if [ $R -lt 40 ]; then
      click_in_window
    elif [ $R -lt 45 ]; then
      rnd 1280; local x=$R; rnd 800
      timeout 5 xdotool mousemove "$x" "$R" click 1
      note "click anywhere at $x,$R"
    elif [ $R -lt 70 ]; then
      rnd 2; [ $R -eq 0 ] && focus_some_window
      rnd ${#KEYS[@]}; local key=${KEYS[$R]}
      if [ "$key" = alt+F4 ]; then rnd 3; [ $R -ne 0 ] && key=Escape; fi
      timeout 5 xdotool key "$key"
      note "key $key"
    elif [ $R -lt 77 ]; then
      rnd ${#ARABIC[@]}; local text=${ARABIC[$R]}
      timeout 10 xdotool type --delay 20 "$text"
      note "type $text"
    elif [ $R -lt 87 ]; then
      if [ "$name" = Nudgewell ]; then
        tray_spot || { note "tray: no notification area"; return; }
        rnd 4
        if [ $R -eq 0 ]; then
          timeout 5 xdotool mousemove "$X" "$Y" click --repeat 2 1; note "tray icon: double click"
        elif [ $R -eq 1 ]; then
          timeout 5 xdotool mousemove "$X" "$Y" click 1; note "tray icon: click"
        else
          timeout 5 xdotool mousemove "$X" "$Y" click 3; note "tray menu"
          choose_from_menu
        fi
      else
        # The menu bar: the top strip of a window.
        windows
        [ ${#wins[@]} -gt 0 ] || return
        rnd ${#wins[@]}; local w=${wins[$R]}
        geometry "$w" || return
        rnd "$WIDTH"; local x=$((X + R))
        timeout 5 xdotool mousemove "$x" $((Y + 10)) click 1
        note "menu bar at $x,$((Y + 10)) of window $w"
        choose_from_menu
      fi
    elif [ $R -lt 92 ]; then
      windows
      [ ${#wins[@]} -gt 0 ] || return
      rnd ${#wins[@]}; local w=${wins[$R]}
      rnd 2
      if [ $R -eq 0 ]; then
        timeout 5 xdotool windowactivate "$w" 2>/dev/null; timeout 5 xdotool key alt+F4
        note "close window $w (Alt+F4)"
      else
        # The close button of openbox's frame, at the right of the title bar.
        geometry "$w" || return
        timeout 5 xdotool mousemove $((X + WIDTH - 8)) $((Y - 10)) click 1
        note "close window $w (title bar button at $((X + WIDTH - 8)),$((Y - 10)))"
      fi
    elif [ $R -lt 96 ] && [ -n "$settings" ]; then
      rnd 12; local s=$((R + 3))
      ( chmod a-w "$settings" "$settings"/*.txt 2>/dev/null; sleep "$s"; chmod u+w "$settings" "$settings"/*.txt ) &
      note "settings folder read-only for $s s"
    elif [ -n "$db" ]; then
      rnd 7; local s=$((R + 2))
      printf 'BEGIN EXCLUSIVE;\n.shell sleep %d\nROLLBACK;\n' "$s" | "${AS[@]}" sqlite3 "$db" >/dev/null 2>&1 &
      note "database locked for $s s"
    else
      rnd 3; timeout 5 xdotool key ctrl+a; note "key ctrl+a"
    fi
  }

  start
  local hangs=0 answered=0 unprobed=0
  while [ "$(date +%s)" -lt "$end" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then ended; continue; fi
    act
    rnd 4; sleep "0.$((R * 2 + 1))"
    # Every few actions: is the main thread's event loop answering?
    if [ $((step % 4)) -eq 0 ] && kill -0 "$pid" 2>/dev/null; then
      "$OUT/monkey_ping" "$pid" 5000 "$class"
      local p=$?
      [ $p -eq 0 ] && answered=$((answered + 1))
      [ $p -eq 3 ] && unprobed=$((unprobed + 1))
      if [ $p -eq 1 ] && kill -0 "$pid" 2>/dev/null; then
        hangs=$((hangs + 1))
        local bt="$dir/hang-$hangs.txt"
        timeout 120 gdb -q -batch -p "$pid" -ex 'thread apply all bt 30' >"$bt" 2>&1
        local waited=0
        until "$OUT/monkey_ping" "$pid" 1000 "$class" || [ $waited -ge 30 ]; do waited=$((waited + 1)); done
        if [ $waited -ge 30 ]; then
          fail "hang: no answer to _NET_WM_PING for 35 s; killed" "" "gdb backtrace while hung" "$bt"
          kill -ABRT "$pid" 2>/dev/null; sleep 3; kill -KILL "$pid" 2>/dev/null
          wait "$pid" 2>/dev/null
          rm -f "$wd"/core*
          restarts=$((restarts + 1))
          start
        else
          fail "hang: no answer to _NET_WM_PING for more than 5 s (answered again after ~$((5 + waited)) s)" "" "gdb backtrace while hung" "$bt"
        fi
      fi
    fi
  done

  # The end: the program that still runs is stopped, and what it left behind is checked.
  note "end"
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"; sleep 3; kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|AddressSanitizer:DEADLYSIGNAL' "$stderr"; then
    fail "sanitizer report"
  fi
  kill "$tray" "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  # The display's programs, and the locks and read-only spells still under way.
  wait 2>/dev/null
  [ -n "$settings" ] && chmod -R u+w "$settings"
  echo "$step $restarts $failures" >"$dir/result"
  echo "monkey: $name: $MINUTES min, $step actions, $restarts restarts, $failures failures;" \
    "hang probes: $answered answered, $hangs late, $unprobed without a window to ask"
}

jobs_run=()
for i in "${!PROGRAMS[@]}"; do
  name=${PROGRAMS[$i]}
  case "$name" in Nudgewell) idx=1 ;; Quran) idx=2 ;; adhkar) idx=3 ;; *) echo "unknown program: $name" >&2; exit 2 ;; esac
  if [ $SERIAL -eq 1 ]; then
    monkey_one "$name" "$idx"
  else
    monkey_one "$name" "$idx" &
    jobs_run+=($!)
  fi
done
[ ${#jobs_run[@]} -gt 0 ] && wait "${jobs_run[@]}"

total=0
summary=()
for name in "${PROGRAMS[@]}"; do
  read -r actions restarts failures <"$OUT/$name/result" 2>/dev/null || { actions=0; restarts=0; failures=1; }
  total=$((total + failures))
  summary+=("$name $actions actions/$restarts restarts/$failures failures")
  [ "$failures" -gt 0 ] && cat "$OUT/$name/monkey.log"
done
echo "monkey summary: seed $SEED, $MINUTES min each: ${summary[*]} — $([ $total -eq 0 ] && echo PASSED || echo "FAILED ($total)")"
[ $total -eq 0 ]
