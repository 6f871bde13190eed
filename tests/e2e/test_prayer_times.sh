#!/usr/bin/env bash
# --prayer-times needs no display and writes nothing: six lines in order
# for a place given or saved, status 2 and a reason for anything it
# cannot use, and the store file left as it was.
source "$(dirname "$0")/lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

MAKKAH=(--latitude 21.4225 --longitude 39.8262 --timezone Asia/Riyadh)

run() { # args...: sets STATUS, OUT, ERR
  set +e
  "$APP" --data-dir "$DATA" --prayer-times "$@" >"$WORK/out" 2>"$WORK/err"
  STATUS=$?
  set -e
  OUT="$(cat "$WORK/out")"
  ERR="$(cat "$WORK/err")"
}

six_in_order() { # what
  # A Fajr of the evening before or an Isha past midnight (high latitudes)
  # is printed as its clock time: it may wrap, the others may not.
  printf '%s\n' "$OUT" | awk -v what="$1" '
    BEGIN { split("fajr sunrise dhuhr asr maghrib isha", want, " ") }
    { n++; if ($1 != want[n] || $2 !~ /^([01][0-9]|2[0-3]):[0-5][0-9]$/ || NF != 2) bad = 1
      v[n] = substr($2, 1, 2) * 60 + substr($2, 4, 2) }
    END {
      if (v[1] > v[2]) v[1] -= 1440
      if (v[6] < v[5]) v[6] += 1440
      for (i = 2; i <= 6; i++) if (v[i] <= v[i - 1]) bad = 1
      if (n != 6 || bad) { print what ": not six ordered lines"; exit 1 } }' \
    || fail "$1: $OUT"
}

run "${MAKKAH[@]}" --method umm-al-qura --date 2026-06-21
[ "$STATUS" -eq 0 ] || fail "Makkah: status $STATUS: $ERR"
six_in_order "Makkah"
[ -z "$ERR" ] || fail "Makkah: said $ERR"
[ ! -e "$DATA/preferences.json" ] || fail "a store file was written"

# Hanafi puts Asr later, the rest stays.
STANDARD="$OUT"
run "${MAKKAH[@]}" --method umm-al-qura --date 2026-06-21 --asr hanafi
[ "$STATUS" -eq 0 ] || fail "hanafi: status $STATUS: $ERR"
[ "$(printf '%s\n' "$OUT" | grep -v '^asr')" = "$(printf '%s\n' "$STANDARD" | grep -v '^asr')" ] \
  || fail "hanafi moved more than asr: $OUT"
[[ "$(printf '%s\n' "$OUT" | grep '^asr')" > "$(printf '%s\n' "$STANDARD" | grep '^asr')" ]] \
  || fail "hanafi asr not later: $OUT"

# Today, when no date is given.
run "${MAKKAH[@]}"
[ "$STATUS" -eq 0 ] || fail "today: status $STATUS: $ERR"
six_in_order "today"

# Oslo at midsummer has no true night; the times still come in order.
run --latitude 59.91 --longitude 10.75 --timezone Europe/Oslo --date 2026-06-21
[ "$STATUS" -eq 0 ] || fail "Oslo: status $STATUS: $ERR"
six_in_order "Oslo"

bad() { # reason-pattern args...
  local pattern="$1"; shift
  run "$@"
  [ "$STATUS" -eq 2 ] || fail "$*: status $STATUS, not 2: $OUT"
  [ -z "$OUT" ] || fail "$*: printed $OUT"
  grep -qi -- "$pattern" <<<"$ERR" || fail "$*: no '$pattern' in: $ERR"
}
bad "no place is saved"
bad "latitude" --latitude 95 --longitude 0 --timezone UTC
bad "latitude is not a number" --latitude north --longitude 0 --timezone UTC
bad "longitude" --latitude 0 --longitude 200 --timezone UTC
bad "time zone" --latitude 0 --longitude 0 --timezone Mars/Olympus
bad "go together" --latitude 21.4 --longitude 39.8
bad "unknown method" "${MAKKAH[@]}" --method makkah
bad "standard or hanafi" "${MAKKAH[@]}" --asr shafii
bad "YYYY-MM-DD" "${MAKKAH[@]}" --date 2026-02-30

# The saved place and method, when none is given.
cat >"$DATA/preferences.json" <<'JSON'
{"prayerPlaceName": "مكة المكرمة", "prayerCountry": "SA", "prayerLatitude": 21.4225,
 "prayerLongitude": 39.8262, "prayerTimeZone": "Asia/Riyadh", "prayerMethod": "umm-al-qura"}
JSON
run --date 2026-06-21
[ "$STATUS" -eq 0 ] || fail "saved place: status $STATUS: $ERR"
[ "$OUT" = "$STANDARD" ] || fail "saved place gave $OUT, not $STANDARD"

# A saved place of the wrong type is no place, and stays as it was.
cat >"$DATA/preferences.json" <<'JSON'
{"prayerLatitude": "21.4225", "prayerLongitude": 39.8262, "prayerTimeZone": "Asia/Riyadh"}
JSON
BEFORE="$(sha256sum "$DATA/preferences.json")"
bad "no place is saved" --date 2026-06-21
[ "$(sha256sum "$DATA/preferences.json")" = "$BEFORE" ] || fail "the store file changed"

echo "e2e prayer times: ok"
