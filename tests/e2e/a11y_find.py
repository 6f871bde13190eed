"""Waits for what the running app shows over AT-SPI, by accessible name.

    a11y_find.py PID shown PREFIX [SECONDS]   a node whose name starts with
                                              PREFIX appears; prints its name
    a11y_find.py PID gone PREFIX [SECONDS]    no such node is left
    a11y_find.py PID press NAME [SECONDS]     presses the button named NAME
    a11y_find.py PID named NAME [SECONDS]     a node named exactly NAME appears
    a11y_find.py PID unnamed NAME [SECONDS]   no node named exactly NAME is left

Exits 1 when the time runs out. Run on the session bus that the app shares
with the accessibility bus (see test_accessibility.sh).
"""
import sys
import time
import warnings

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

warnings.simplefilter("ignore", DeprecationWarning)
pid, what, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
seconds = float(sys.argv[4]) if len(sys.argv) > 4 else 15
S = Atspi.StateType


def find_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except GLib.Error:
            pass
    return None


def shown(node, out):
    try:
        states = node.get_state_set()
        if not states.contains(S.SHOWING) and not states.contains(S.VISIBLE):
            return out
        out.append(node)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                shown(child, out)
    except GLib.Error:
        pass
    return out


def matches(app):
    found = []
    for node in shown(app, []):
        try:
            n = (node.get_name() or "").strip()
            if (what == "press" and n == name and node.get_role_name() == "push button") or \
               (what in ("named", "unnamed") and n == name) or \
               (what in ("shown", "gone") and n.startswith(name)):
                found.append((node, n))
        except GLib.Error:
            pass
    return found


end = time.monotonic() + seconds
while time.monotonic() < end:
    app = find_app()
    if app is not None:
        found = matches(app)
        if what in ("gone", "unnamed") and not found:
            sys.exit(0)
        if what in ("shown", "named") and found:
            print(found[0][1])
            sys.exit(0)
        if what == "press" and found:
            node = found[0][0]
            names = [node.get_action_name(i) for i in range(node.get_n_actions())]
            node.do_action(names.index("Press"))
            sys.exit(0)
    time.sleep(0.2)
print(f"a11y_find: {what} {name!r}: not so after {seconds:.0f} s", file=sys.stderr)
sys.exit(1)
