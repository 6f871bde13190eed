#!/usr/bin/env python3
"""Kills the crash driver with SIGKILL at random moments while it counts and
saves, over and over on one data folder, and checks after every kill that
preferences.json is a valid JSON object, holds a step no older than the last
save the driver saw complete, and reads back whole on the next start (the
driver prints the step it loaded, which must be the one in the file).

Then a few rounds kill it while the folder refuses writes and a retry is
pending: the file must still be whole and no older than the last save that
succeeded.

    test_crash_kill.py path/to/crash_driver [rounds] [seed]
"""

import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import threading
import time

STEP_KEY = "crashTestStep"


def fail(msg):
    print(f"FAIL: {msg}", flush=True)
    sys.exit(1)


def read_prefs(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        prefs = json.loads(text)
    except ValueError as e:
        fail(f"preferences.json is not valid JSON ({e}); starts with {text[:120]!r}")
    if not isinstance(prefs, dict):
        fail("preferences.json holds no JSON object")
    return prefs


def set_unwritable(folder, unwritable):
    """Makes the folder refuse new files; root ignores modes, so for root it
    is the immutable flag. False where that cannot be done."""
    if os.geteuid() == 0:
        flag = "+i" if unwritable else "-i"
        return subprocess.run(["chattr", flag, folder], capture_output=True).returncode == 0
    os.chmod(folder, 0o500 if unwritable else 0o700)
    return True


def start_driver(driver, data):
    proc = subprocess.Popen([driver, data], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    lines = []
    seen = threading.Condition()

    def pump():
        for line in proc.stdout:
            with seen:
                lines.append(line.split())
                seen.notify_all()
    threading.Thread(target=pump, daemon=True).start()
    return proc, lines, seen


def wait_for(lines, seen, word, timeout=30):
    with seen:
        return seen.wait_for(lambda: any(w and w[0] == word for w in lines), timeout)


def failing_rounds(driver, data, rounds):
    """Kills the driver while its folder refuses writes and a write waits for
    its next try."""
    prefs_path = os.path.join(data, "preferences.json")
    if not set_unwritable(data, False):
        print("crash test: SKIP the rounds with an unwritable folder: chattr is refused here",
              flush=True)
        return
    for n in range(1, rounds + 1):
        proc, lines, seen = start_driver(driver, data)
        try:
            if not wait_for(lines, seen, "saved"):
                fail(f"failing round {n}: no save before the folder was closed: {lines[:3]}")
            if not set_unwritable(data, True):
                fail(f"failing round {n}: could not make the folder unwritable")
            if not wait_for(lines, seen, "failed"):
                fail(f"failing round {n}: the driver never saw a save fail")
            time.sleep(0.2)
            proc.send_signal(signal.SIGKILL)
            proc.wait()
        finally:
            set_unwritable(data, False)
            if proc.poll() is None:
                proc.kill()
        saved = [int(w[1]) for w in lines[1:] if w and w[0] == "saved"]
        failed = [int(w[1]) for w in lines[1:] if w and w[0] == "failed"]
        prefs = read_prefs(prefs_path)
        step = prefs.get(STEP_KEY, 0)
        if not isinstance(step, int) or step < saved[-1]:
            fail(f"failing round {n}: the file holds step {step!r}, older than the last save {saved[-1]}")
        aside = [f for f in os.listdir(data) if ".corrupt-" in f]
        if aside:
            fail(f"failing round {n}: the store moved the file aside: {aside}")
        print(f"crash test: failing round {n}: killed with a retry pending after {len(failed)} "
              f"failed saves; the file holds step {step} (last good save {saved[-1]})", flush=True)


def main():
    driver = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else int(time.time())
    rng = random.Random(seed)
    print(f"crash test: {rounds} rounds, seed {seed}", flush=True)

    with tempfile.TemporaryDirectory(prefix="tazora-crash-") as data:
        prefs_path = os.path.join(data, "preferences.json")
        expected = 0  # the step the driver must load next
        saves = 0
        started = time.monotonic()
        for n in range(1, rounds + 1):
            proc = subprocess.Popen([driver, data], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            lines = []
            loaded = threading.Event()

            def pump(stream=proc.stdout):
                for line in stream:
                    lines.append(line.split())
                    loaded.set()
            reader = threading.Thread(target=pump, daemon=True)
            reader.start()
            if not loaded.wait(30):
                proc.kill()
                fail(f"round {n}: the driver did not start: {proc.stderr.read()}")
            first = lines[0]
            if first[0] != "loaded":
                proc.kill()
                fail(f"round {n}: the driver said {' '.join(first)!r}; {proc.stderr.read()}")
            if int(first[1]) != expected:
                proc.kill()
                fail(f"round {n}: the driver loaded step {first[1]}, the file held {expected}")

            # Anywhere from the first writes to many saves in.
            time.sleep(rng.uniform(0.0, 1.2))
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            reader.join()
            err = proc.stderr.read()
            if proc.returncode != -signal.SIGKILL:
                fail(f"round {n}: the driver ended by itself ({proc.returncode}): {err}")

            saved = [int(w[1]) for w in lines[1:] if w and w[0] == "saved"]
            last_saved = saved[-1] if saved else expected
            saves += len(saved)
            if not os.path.exists(prefs_path):
                if last_saved:
                    fail(f"round {n}: preferences.json is gone after save {last_saved}")
                continue
            prefs = read_prefs(prefs_path)
            step = prefs.get(STEP_KEY, 0)
            if not isinstance(step, int):
                fail(f"round {n}: {STEP_KEY} is {step!r}")
            if step < last_saved:
                fail(f"round {n}: the file holds step {step}, older than the completed save {last_saved}")
            if step < expected:
                fail(f"round {n}: the file went back from step {expected} to {step}")
            if "progressCounts" in prefs:
                try:  # stored as JSON text, which must read too
                    json.loads(prefs["progressCounts"])
                except ValueError as e:
                    fail(f"round {n}: progressCounts does not read: {e}")
            aside = [f for f in os.listdir(data) if ".corrupt-" in f]
            if aside:
                fail(f"round {n}: the store moved the file aside: {aside}")
            expected = step

        litter = [f for f in os.listdir(data) if f != "preferences.json"]
        took = time.monotonic() - started
        print(f"crash test: {rounds} rounds in {took:.0f} s, {saves} completed saves seen, "
              f"last step {expected}; files left beside preferences.json: {len(litter)} {sorted(litter)[:5]}", flush=True)
        failing_rounds(driver, data, 3)
        print("crash test: ok")


if __name__ == "__main__":
    main()
