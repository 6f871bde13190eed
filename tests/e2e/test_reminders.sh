#!/usr/bin/env bash
# Reminders with the window closed, end to end: a private session bus
# carries a notification service of the test's own (fake_notifications.py,
# which records every Notify), and the app runs under faketime with its
# wall clock just before the morning reminder (its monotonic clock, which
# its timers use, runs as on a real computer). The X server has no tray, so
# `--background` stays without a window only because notifications reach
# the desktop.
#  1. The morning reminder at 06:00, the app started at 05:59:50 with
#     --background: no window; exactly one notification "حان وقت أذكار
#     الصباح" from "تازورا" with the action "ابدأ الآن" and the app's icon;
#     choosing the action opens the reader on the morning section (seen
#     through the accessibility tree); the occasion is stored as reminded.
#  2. The same with the morning section complete today: the occasion is
#     passed over (stored), and nothing is sent.
source "$(dirname "$0")/lib.sh"
HERE="$(dirname "$0")"
need_faketime
start_x
start_a11y
PY="$A11Y_PY"
# The autostart entry the app may write goes here, not into a real home.
export XDG_CONFIG_HOME="$WORK/config"
start_fake_notifications

# --- 1. due, delivered, acted on -------------------------------------------
"$PY" -c 'import json; print(json.dumps({"morningReminder": True, "morningReminderTime": 360}))' \
  >"$DATA/preferences.json"
start_background_at UTC "2026-12-15 05:59:50"
wait_stored_occasion "2026-12-15 morning" || fail "the 06:00 reminder was not taken as due"
for _ in $(seq 50); do [ "$(notifications)" -ge 1 ] && break; sleep 0.1; done
[ "$(notifications)" -eq 1 ] || fail "expected one notification: $(cat "$NOTIFY_LOG")"
[ -z "$(xdotool search --onlyvisible --name 'تازورا' 2>/dev/null)" ] \
  || fail "a window opened with --background"
NID="$("$PY" - "$NOTIFY_LOG" <<'PY'
import json, sys
n = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8") if l.startswith("{")][0]
problems = []
if n["summary"] != "حان وقت أذكار الصباح": problems.append(f"summary {n['summary']!r}")
if n["app"] != "تازورا": problems.append(f"app {n['app']!r}")
acts = dict(zip(n["actions"][::2], n["actions"][1::2]))
if acts.get("start") != "ابدأ الآن" or "default" not in acts: problems.append(f"actions {n['actions']!r}")
if "image-data" not in n["hints"] or n["icon"] != "io.github.tazora.tazora": problems.append(f"icon {n['icon']!r} {n['hints']!r}")
if problems: sys.exit("; ".join(problems))
print(n["id"])
PY
)" || fail "notification not as expected"

"$PY" "$HERE/fake_notifications.py" invoke "$NID" start || fail "could not invoke the action"
a11y named "أذكار الصباح" 40 >/dev/null || fail "the reader did not open on the morning section"
a11y shown "الذكر 1 من 39" 10 >/dev/null || fail "the reader did not open on the first zikr"
[ "$(notifications)" -eq 1 ] || fail "sent again: $(cat "$NOTIFY_LOG")"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=

# --- 2. complete today: nothing ---------------------------------------------
: >"$NOTIFY_LOG.2"
"$PY" -c '
import json
counts = {f"أذكار الصباح#{i}": 1000 for i in range(80)}
print(json.dumps({"morningReminder": True, "morningReminderTime": 360, "progressDay": "2026-12-15",
                  "progressCounts": json.dumps(counts, ensure_ascii=False)}, ensure_ascii=False))' \
  >"$DATA/preferences.json"
BEFORE="$(notifications)"
start_background_at UTC "2026-12-15 05:59:50"
wait_stored_occasion "2026-12-15 morning" || fail "the 06:00 reminder was not looked at"
sleep 1 # a Notify sent with the store's write would have reached the service by now
[ "$(notifications)" -eq "$BEFORE" ] || fail "a complete section was reminded: $(cat "$NOTIFY_LOG")"
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=
echo "e2e reminders: ok"
