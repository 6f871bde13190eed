#!/usr/bin/env bash
# The morning reminder that follows Fajr, end to end: Makkah saved as the
# place, the morning reminder on at "20 minutes after Fajr" (its fixed time
# left at 10:00, far from it), and the app started in the background under
# faketime ten seconds before Fajr + 20 of 15 December 2026 in Makkah's
# zone. Exactly one notification comes, the occasion is stored as
# reminded, and Fajr itself is what `--prayer-times` prints for that day.
source "$(dirname "$0")/lib.sh"
need_faketime
start_x
start_a11y
PY="$A11Y_PY"
export XDG_CONFIG_HOME="$WORK/config"
start_fake_notifications

"$PY" - "$DATA/preferences.json" <<'PY'
import json, sys
json.dump({"morningReminder": True, "morningReminderTime": 600,
           "morningReminderAfterPrayer": True,
           "prayerPlaceName": "مكة المكرمة، منطقة مكة المكرمة، المملكة العربية السعودية",
           "prayerCountry": "SA", "prayerLatitude": 21.42664, "prayerLongitude": 39.82563,
           "prayerTimeZone": "Asia/Riyadh", "prayerMethod": "umm-al-qura"},
          open(sys.argv[1], "w", encoding="utf-8"), ensure_ascii=False)
PY

FAJR="$("$APP" --data-dir "$DATA" --prayer-times --date 2026-12-15 | awk '$1 == "fajr" { print $2 }')"
[[ "$FAJR" =~ ^0[3-6]:[0-5][0-9]$ ]] || fail "no Fajr from --prayer-times: '$FAJR'"
DUE="$(date -u -d "2026-12-15 $FAJR +0300 + 20 minutes" '+%Y-%m-%d %H:%M')"
START="$(TZ=Asia/Riyadh date -d "$DUE UTC - 10 seconds" '+%Y-%m-%d %H:%M:%S')"

start_background_at Asia/Riyadh "$START"
wait_stored_occasion "2026-12-15 morning" \
  || fail "the reminder 20 minutes after Fajr ($FAJR) was not taken as due"
for _ in $(seq 50); do grep -q '^{' "$NOTIFY_LOG" && break; sleep 0.1; done
[ "$(notifications)" -eq 1 ] || fail "expected one notification: $(cat "$NOTIFY_LOG")"
"$PY" - "$NOTIFY_LOG" <<'PY' || fail "notification not as expected: $(cat "$NOTIFY_LOG")"
import json, sys
n = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8") if l.startswith("{")][0]
sys.exit(0 if n["summary"] == "حان وقت أذكار الصباح" else 1)
PY
kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; APP_PID=
echo "e2e prayer reminder: ok (Fajr $FAJR, due $DUE UTC)"
