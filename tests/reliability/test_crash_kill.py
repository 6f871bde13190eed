#!/usr/bin/env python3
"""Kills the crash driver with SIGKILL at random moments while it counts and
saves, over and over on one data folder, and checks after every kill that
preferences.json is a valid JSON object, holds a step no older than the last
save the driver saw complete, and reads back whole on the next start (the
driver prints the step it loaded, which must be the one in the file).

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
        print("crash test: ok")


if __name__ == "__main__":
    main()
