"""Watches the app through a simulated week and acts as its user each
morning (see test_soak.sh).

    soak_watch.py PID DATA_DIR NOTIFY_LOG WINDOW_ID FIRST_DAY DAYS SECONDS

From outside, touching only what a user or the desktop would: the store
file (preferences.json), the notifications the app sends to the test's
service (NOTIFY_LOG, one JSON line per Notify), /proc for the app's resident
memory, a second start of the app, and key presses on the window.

Passes when, before SECONDS (real time) run out:
  - the stored day (progressDay) goes from FIRST_DAY through every date to
    FIRST_DAY + DAYS, one day at a time, never back and never skipping;
  - each of the DAYS days brings exactly one morning and one evening
    reminder, morning first, each while the stored day is that day;
  - each morning, on its reminder, a second start opens the morning azkar
    in the running app and three taps of the space bar count in them: the
    history then holds each day;
  - the resident memory when the last day ends is within 10 % of what it
    was when the first day ended.
Prints one line per simulated day.
"""
import datetime
import json
import os
import subprocess
import sys
import time

PID, DATA, LOG, WID = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
APP = os.environ["SOAK_APP"]
FIRST = datetime.date.fromisoformat(sys.argv[5])
DAYS = int(sys.argv[6])
DEADLINE = time.monotonic() + float(sys.argv[7])
HERE = os.path.dirname(os.path.abspath(__file__))
PREFS = os.path.join(DATA, "preferences.json")
MORNING = "حان وقت أذكار الصباح"
EVENING = "حان وقت أذكار المساء"
MORNING_SECTION = "أذكار الصباح"


def fail(why):
    print(f"FAIL: {why}", flush=True)
    sys.exit(1)


def prefs():
    # The store replaces the file whole (a rename), so a read sees an old
    # or a new file, never half of one.
    try:
        with open(PREFS, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def rss_kib():
    with open(f"/proc/{PID}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    fail("no VmRSS")


def alive():
    try:
        os.kill(PID, 0)
    except OSError:
        return False
    # A zombie is gone for our purposes.
    with open(f"/proc/{PID}/stat") as f:
        return f.read().split(")")[-1].split()[0] != "Z"


def count_morning():
    # As a user would: a second start asks the running app to open the
    # morning azkar (the instance guard hands the request over), three taps
    # of the space bar count in them, and Esc goes back.
    def key(name):
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
        time.sleep(0.1)

    def counted():
        counts = json.loads((prefs() or {}).get("progressCounts") or "{}")
        return sum(n for k, n in counts.items() if k.startswith(MORNING_SECTION + "#"))

    before = counted()
    subprocess.run([APP, "--data-dir", DATA, "--open", MORNING_SECTION], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["xdotool", "windowactivate", "--sync", WID], check=False,
                   stderr=subprocess.DEVNULL)
    # The reader slides in; on a busy machine building it takes a while.
    time.sleep(1.0)
    for _ in range(3):
        key("space")
    # The taps reach the file within a simulated 400 ms of the last one.
    for _ in range(40):
        if counted() > before:
            break
        time.sleep(0.05)
    else:
        fail(f"on {day} the morning azkar did not count")
    key("Escape")


day = FIRST  # the stored day; the test seeds the file with it
last_day = FIRST + datetime.timedelta(days=DAYS)
reminders = {}  # date -> list of summaries, in the order they came
read_lines = 0
rss_first = None
started = time.monotonic()
while True:
    if time.monotonic() > DEADLINE:
        fail(f"the week did not pass in time: the stored day is {day}, "
             f"reminders {dict((str(k), v) for k, v in reminders.items())}")
    if not alive():
        fail("the app is gone")

    # New notifications, each filed under the day stored when it came.
    with open(LOG, encoding="utf-8") as f:
        lines = [line for line in f if line.startswith("{")]
    for line in lines[read_lines:]:
        note = json.loads(line)
        summary = note["summary"]
        if summary not in (MORNING, EVENING):
            fail(f"an unexpected notification: {summary!r}")
        came = reminders.setdefault(day, [])
        came.append(summary)
        if came != [MORNING, EVENING][: len(came)]:
            fail(f"on {day} the reminders came as {came}")
        if summary == MORNING:
            count_morning()
    read_lines = len(lines)

    stored = prefs()
    if stored is not None and stored.get("progressDay"):
        now = datetime.date.fromisoformat(stored["progressDay"])
        if now != day:
            if now != day + datetime.timedelta(days=1):
                fail(f"the stored day went from {day} to {now}")
            if reminders.get(day) != [MORNING, EVENING]:
                fail(f"{day} ended with the reminders {reminders.get(day)}")
            rss = rss_kib()
            print(f"{day}: turned to {now} after {time.monotonic() - started:.1f} s, "
                  f"reminders {len(reminders[day])}, resident {rss} KiB", flush=True)
            if day == FIRST:
                rss_first = rss
            day = now
            if day == last_day:
                break
    time.sleep(0.05)

history = prefs().get("history", [])
days = {entry.split(" ")[0] for entry in history}
missing = [str(FIRST + datetime.timedelta(days=i)) for i in range(DAYS)
           if str(FIRST + datetime.timedelta(days=i)) not in days]
if missing:
    fail(f"the history lacks {missing}: {history}")
sections = prefs().get("historySections", [])
if not any(s.startswith(MORNING_SECTION + "=") for s in sections):
    fail(f"the morning azkar are not in the history's sections: {sections}")

rss_last = rss_kib()
growth = (rss_last - rss_first) / rss_first
print(f"resident memory: {rss_first} KiB after the first day, {rss_last} KiB after "
      f"{DAYS} days ({growth:+.1%})", flush=True)
if abs(growth) > 0.10:
    fail("resident memory moved by more than 10 %")
