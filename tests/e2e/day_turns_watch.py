"""Watches what the app shows while the wall clock turns, through the
accessibility tree, touching nothing.

    day_turns_watch.py PID --before TEXT... --after TEXT... --gone TEXT...

Passes when one look at the tree finds every --before text, and a later look
(within --within seconds) finds every --after text and none of the --gone
texts. A text is found when it is part of the name or the text of a node on
screen (a card's name holds its title and status, a label shows its text).
"""
import argparse
import sys
import time
import warnings

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

warnings.simplefilter("ignore", DeprecationWarning)

parser = argparse.ArgumentParser()
parser.add_argument("pid", type=int)
parser.add_argument("--before", nargs="+", required=True)
parser.add_argument("--after", nargs="+", required=True)
parser.add_argument("--gone", nargs="*", default=[])
parser.add_argument("--within", type=float, default=40.0)
args = parser.parse_args()
S = Atspi.StateType


def find_app():
    for _ in range(300):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == args.pid:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.1)
    sys.exit("FAIL: the app never appeared on the accessibility bus")


def names(node, out):
    try:
        states = node.get_state_set()
        if not states.contains(S.SHOWING) and not states.contains(S.VISIBLE):
            return out
        name = (node.get_name() or "").strip()
        if name:
            out.append(name)
        # A label without a name of its own is read out by its text.
        text = node.get_text_iface()
        if text is not None:
            content = (text.get_text(0, text.get_character_count()) or "").strip()
            if content and content != name:
                out.append(content)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                names(child, out)
    except GLib.Error:
        pass  # gone while we looked
    return out


def shows(shown, text):
    return any(text in name for name in shown)


def look_until(what, test, deadline):
    while True:
        shown = names(APP, [])
        if test(shown):
            return shown
        if time.monotonic() > deadline:
            print(f"FAIL: {what} within the time; on screen:", file=sys.stderr)
            for name in sorted(set(shown)):
                print(f"  {name[:90]}", file=sys.stderr)
            sys.exit(1)
        time.sleep(0.2)


APP = find_app()
start = time.monotonic()
deadline = start + args.within


def before(shown):
    return all(shows(shown, t) for t in args.before)


def after(shown):
    return all(shows(shown, t) for t in args.after) and not any(shows(shown, t) for t in args.gone)


shown = look_until("the screen before the turn did not show", lambda s: before(s) or after(s),
                   deadline)
if not before(shown):
    sys.exit("FAIL: the app came up after the turn (too slow to start?); it never showed "
             + ", ".join(args.before))
print(f"before the turn, after {time.monotonic() - start:.1f} s: "
      + " | ".join(t for t in args.before), flush=True)
look_until("the screen after the turn did not show", after, deadline)
print(f"after the turn, after {time.monotonic() - start:.1f} s: "
      + " | ".join(t for t in args.after), flush=True)
