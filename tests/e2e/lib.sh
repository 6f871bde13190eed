# Shared helpers for the end-to-end tests: a private X server, the app
# started on a fresh data folder, and waiting for its window.
set -euo pipefail

APP="${1:?usage: $0 path/to/tazora}"
WORK="$(mktemp -d)"
DATA="$WORK/data"
mkdir -p "$DATA"
# The X screen, and the app window's size once it is up: the phone size
# the click positions of the tests are measured in, or "keep" for where the
# app put it itself (e.g. maximised by its stored window state).
E2E_SCREEN="${E2E_SCREEN:-1280x1024}"
E2E_WINDOW="${E2E_WINDOW:-420x820}"

start_x() {
  # -displayfd picks a free display number for us.
  exec 3>"$WORK/display"
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
  done
  export DISPLAY=":$(cat "$WORK/display")"
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
  # A window manager, so the app gets focus and becomes active as on a desktop.
  openbox >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  sleep 0.3
}

cleanup() {
  # TAZORA_E2E_KEEP: a folder to keep the screen reader's log in, and the
  # lines it spoke.
  if [ -n "${TAZORA_E2E_KEEP:-}" ] && [ -n "${ORCA_LOG:-}" ]; then
    cp "$ORCA_LOG" "$TAZORA_E2E_KEEP/" && heard >"$TAZORA_E2E_KEEP/heard.txt"
  fi
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

start_app() {
  "$APP" --data-dir "$DATA" "$@" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
}

wait_window() {
  for _ in $(seq 150); do
    WID="$(xdotool search --onlyvisible --name 'تازورا' 2>/dev/null | head -1 || true)"
    if [ -n "$WID" ] && xdotool windowactivate --sync "$WID" 2>/dev/null; then
      size_window
      return 0
    fi
    kill -0 "$APP_PID" 2>/dev/null || { echo "app exited early"; cat "$WORK/app.log"; return 1; }
    sleep 0.1
  done
  echo "no window"; cat "$WORK/app.log"; return 1
}

# Gives the window the size the test is written for (not --sync: a window
# already that size would never report a change).
size_window() {
  [ "$E2E_WINDOW" = keep ] && { sleep 0.5; return 0; }
  local w="${E2E_WINDOW%x*}" h="${E2E_WINDOW#*x}"
  xdotool windowmove "$WID" 0 0 windowsize "$WID" "$w" "$h" 2>/dev/null || true
  for _ in $(seq 50); do
    xdotool getwindowgeometry "$WID" 2>/dev/null | grep -q "Geometry: ${w}x${h}" && break
    sleep 0.1
  done
  sleep 0.3
}

wait_exit() {
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID"; APP_STATUS=$?; APP_PID=; return 0; }
    sleep 0.1
  done
  echo "app did not quit"; return 1
}

# Sends keys to the app's window (focused first).
keys() {
  xdotool windowactivate --sync "$WID" 2>/dev/null || true
  xdotool key --clearmodifiers "$@"
}

fail() { echo "FAIL: $*"; cat "$WORK/app.log"; exit 1; }

# Puts text into the focused field through the clipboard. (xdotool types a
# letter the keyboard map lacks, as Arabic ones are here, by binding it to a
# spare key for that one press; the app can read the press after the key
# was unbound again and lose the letter.)
paste_text() {
  printf '%s' "$1" | xclip -selection clipboard
  keys ctrl+v
}

# The accessibility bus, for tests that find what the app shows by its
# accessible name (a11y_find.py): one private session bus for the app and
# for us, the accessibility bus found through it. Call after start_x and
# before start_app.
start_a11y() {
  A11Y_PY=/usr/bin/python3 # the system's, which has python3-gi
  "$A11Y_PY" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || fail "python3-gi and gir1.2-atspi-2.0 are needed (scripts/setup)"
  unset AT_SPI_BUS_ADDRESS
  local bus
  bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
  export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
  A11Y_DBUS_PID="$(sed -n 2p <<<"$bus")"
  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$WORK/atspi.log" 2>&1 &
  A11Y_ATSPI_PID=$!
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  trap 'a11y_stop; cleanup' EXIT
  sleep 0.5
}

a11y_stop() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "${ORCA_PID:-}" ] && kill "$ORCA_PID" 2>/dev/null || true
  [ -n "${A11Y_ATSPI_PID:-}" ] && kill "$A11Y_ATSPI_PID" 2>/dev/null || true
  [ -n "${A11Y_DBUS_PID:-}" ] && kill "$A11Y_DBUS_PID" 2>/dev/null || true
}

# faketime's library, to start the app at a chosen wall-clock time while
# its monotonic clock, which its timers use, runs on as on a real computer.
need_faketime() {
  FAKETIME_LIB="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -1)"
  [ -n "$FAKETIME_LIB" ] || fail "faketime is needed (scripts/setup)"
}

# start_background_at ZONE "YYYY-MM-DD HH:MM:SS": the app with --background,
# its clock at that time of that zone (need_faketime first).
start_background_at() {
  TZ="$1" FAKETIME="@$2" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD="$FAKETIME_LIB" \
    "$APP" --data-dir "$DATA" --background >"$WORK/app.log" 2>&1 &
  APP_PID=$!
}

# A notification service of the test's own on the private session bus
# (fake_notifications.py), recording every Notify in $NOTIFY_LOG. Call after
# start_a11y.
start_fake_notifications() {
  NOTIFY_LOG="$WORK/notify.log"
  : >"$NOTIFY_LOG"
  "$A11Y_PY" "$(dirname "${BASH_SOURCE[0]}")/fake_notifications.py" serve "$NOTIFY_LOG" \
    >"$WORK/fake.log" 2>&1 &
  FAKE_PID=$!
  trap 'kill "$FAKE_PID" 2>/dev/null || true; a11y_stop; cleanup' EXIT
  for _ in $(seq 100); do grep -q '^ready$' "$NOTIFY_LOG" && break; sleep 0.1; done
  grep -q '^ready$' "$NOTIFY_LOG" || fail "the notification service did not start: $(cat "$WORK/fake.log")"
}

notifications() { grep -c '^{' "$NOTIFY_LOG" || true; }

# Waits (up to 40 s) until the store on disk holds the occasion among those
# reminded; fails if the app exits meanwhile.
wait_stored_occasion() {
  for _ in $(seq 400); do
    "$A11Y_PY" - "$DATA/preferences.json" "$1" <<'PY' 2>/dev/null && return 0
import json, sys
prefs = json.load(open(sys.argv[1], encoding="utf-8"))
sys.exit(0 if sys.argv[2] in prefs.get("remindersSent", []) else 1)
PY
    kill -0 "$APP_PID" 2>/dev/null || fail "app exited"
    sleep 0.1
  done
  return 1
}

# a11y shown|gone|press NAME [SECONDS]: see a11y_find.py.
a11y() {
  "$A11Y_PY" "$(dirname "${BASH_SOURCE[0]}")/a11y_find.py" "$APP_PID" "$@"
}

# Starts the app, opens the morning azkar from their card on the sections
# page (at the phone size) and counts the first zikr; returns once that
# count is in the file and the reader has turned to the next zikr. Needs
# start_a11y.
start_counting_morning() {
  start_app
  wait_window || fail "window did not appear"
  # The sections page is up once its morning card is shown.
  a11y shown 'أذكار الصباح' 20 >/dev/null || fail "the sections page did not appear"
  sleep 0.5
  xdotool mousemove --window "$WID" 310 480 click 1
  sleep 1
  keys space
  for _ in $(seq 50); do
    grep -q "أذكار الصباح#0" "$DATA/preferences.json" 2>/dev/null && break
    sleep 0.1
  done
  grep -q "أذكار الصباح#0" "$DATA/preferences.json" || fail "first count not saved"
  sleep 0.8 # the reader turns to the next zikr
}

# Exit status that CTest reads as "skipped".
skip() { echo "SKIP: $*"; exit 77; }

# expect_counts JSON: today's counts in the store file are exactly JSON.
expect_counts() {
  python3 - "$DATA/preferences.json" "$1" <<'PY'
import json, sys
counts = json.loads(json.load(open(sys.argv[1], encoding="utf-8"))["progressCounts"])
expected = json.loads(sys.argv[2])
if counts != expected:
    print("progressCounts:", counts, "expected:", expected)
    sys.exit(1)
PY
}

# Orca, the screen reader, on the bus of start_a11y (call that first). It
# needs no sound device: what it would say goes to its debug log as lines
# "SPEECH OUTPUT: '…'", which the heard_* helpers read. Its settings live in
# the test's own folder, so a user's Orca setup changes nothing.
start_orca() {
  command -v orca >/dev/null || fail "orca is needed (scripts/setup)"
  export XDG_DATA_HOME="$WORK/xdg-data" XDG_CONFIG_HOME="$WORK/xdg-config"
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
  ORCA_LOG="$WORK/orca.log"
  : >"$ORCA_LOG"
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/orca_run.py" --debug-file="$ORCA_LOG" \
    >"$WORK/orca.out" 2>&1 &
  ORCA_PID=$!
  disown "$ORCA_PID" # no "Killed" notice when it is stopped
  # Up once it listens to the desktop's events (its speech server may be
  # missing: it logs what it would say all the same).
  for _ in $(seq 200); do
    grep -q "EVENT MANAGER: Activated" "$ORCA_LOG" 2>/dev/null && break
    kill -0 "$ORCA_PID" 2>/dev/null || fail "orca exited: $(cat "$WORK/orca.out")"
    sleep 0.1
  done
  sleep 1
  HEARD_MARK=$(heard | wc -l)
}

# Every line Orca has spoken so far, one a line, without its quotes (and
# without the voice that follows them in the log).
heard() {
  sed -n "s/^.*SPEECH OUTPUT: '\([^']*\)'.*$/\1/p" "$ORCA_LOG" 2>/dev/null
}

# Forgets what was heard so far: the next heard_wait looks only after it.
heard_mark() {
  HEARD_MARK=$(heard | wc -l)
}

# What was heard since the mark.
heard_since() {
  heard | tail -n +"$((HEARD_MARK + 1))"
}

# heard_wait TEXT...: waits (HEARD_SECONDS, 10 by default) until one line
# spoken after the mark holds every TEXT, and moves the mark past that
# line, so that a series of calls checks the order too. Fails with what was
# heard instead.
heard_wait() {
  local line
  for _ in $(seq "$((${HEARD_SECONDS:-10} * 10))"); do
    line="$(heard_since | awk -v n="$#" '
      BEGIN { for (i = 1; i <= n; i++) want[i] = ARGV[i]; ARGC = 1 }
      { ok = 1; for (i = 1; i <= n; i++) if (index($0, want[i]) == 0) ok = 0
        if (ok) { print NR; exit } }' "$@")"
    if [ -n "$line" ]; then
      HEARD_MARK=$((HEARD_MARK + line))
      return 0
    fi
    sleep 0.1
  done
  echo "not heard: $*"
  echo "heard instead:"
  heard_since | sed 's/^/  | /'
  fail "Orca did not speak \"$*\""
}

# heard_once FROM TEXT...: each TEXT is in exactly one of the lines spoken
# after the mark FROM (an earlier HEARD_MARK) and up to the mark now.
heard_once() {
  local from="$1" text n
  shift
  for text in "$@"; do
    n="$(heard | sed -n "$((from + 1)),${HEARD_MARK}p" | grep -cF -- "$text" || true)"
    if [ "$n" != 1 ]; then
      heard | sed -n "$((from + 1)),${HEARD_MARK}p" | sed 's/^/  | /'
      fail "Orca spoke \"$text\" $n times, not once"
    fi
  done
}

# heard_not TEXT: nothing spoken since the mark holds TEXT.
heard_not() {
  if heard_since | grep -qF -- "$1"; then
    heard_since | sed 's/^/  | /'
    fail "Orca spoke \"$1\""
  fi
}

# tab_to TEXT [PRESSES]: presses Tab until Orca speaks a line holding TEXT
# (the control it reached), at most PRESSES times.
tab_to() {
  local text="$1" presses="${2:-20}"
  heard_mark
  for _ in $(seq "$presses"); do
    keys Tab
    for _ in $(seq 10); do
      heard_since | grep -qF -- "$text" && { heard_wait "$text"; return 0; }
      sleep 0.1
    done
  done
  heard_since | sed 's/^/  | /'
  fail "Tab never reached \"$text\""
}
