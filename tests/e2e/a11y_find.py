"""Waits for what the running app shows over AT-SPI, by accessible name.

    a11y_find.py PID shown PREFIX [SECONDS]   a node whose name starts with
                                              PREFIX appears; prints its name
    a11y_find.py PID gone PREFIX [SECONDS]    no such node is left
    a11y_find.py PID press NAME [SECONDS]     presses the button named NAME
    a11y_find.py PID named NAME [SECONDS]     a node named exactly NAME appears
    a11y_find.py PID unnamed NAME [SECONDS]   no node named exactly NAME is left
    a11y_find.py PID activate NAME [SECONDS]  presses a node of any role (a card,
                                              a tab, a segment) named NAME, or
                                              else one whose name starts so
    a11y_find.py PID reach NAME [SECONDS]     as activate, also for a node a page
                                              has scrolled out of sight
    a11y_find.py PID focus NAME [SECONDS]     gives the keyboard focus to such a
                                              node (a page scrolls it into view),
                                              one scrolled out of sight if none
                                              is shown
    a11y_find.py PID where NAME [SECONDS]     prints the screen position of such
                                              a node, shown or scrolled out of
                                              sight: x y width height (a text
                                              field before its caption)
    a11y_find.py PID dump PREFIX [SECONDS]    prints the role, name and place of
                                              every node, shown or scrolled out
                                              of sight, whose name starts with
                                              PREFIX ("" for all): what a test
                                              that failed saw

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


def placed(node, out):
    """As shown, and also the nodes a list has scrolled out of sight: they
    are not showing, but have a place (an empty one for a page not shown)."""
    try:
        states = node.get_state_set()
        if not states.contains(S.SHOWING) and not states.contains(S.VISIBLE):
            ext = node.get_extents(Atspi.CoordType.SCREEN)
            if ext.width <= 0 or ext.height <= 0:
                return out
        out.append(node)
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                placed(child, out)
    except GLib.Error:
        pass
    return out


def actions(node):
    return [node.get_action_name(i) for i in range(node.get_n_actions())]


def any_role(app, nodes=None):
    """The nodes named exactly NAME, or else those whose name starts so; for
    activate only the ones that can be pressed, for focus the focusable."""
    if nodes is None:
        nodes = (placed if what in ("where", "reach") else shown)(app, [])
        if what == "focus":
            return any_role(app, nodes) or any_role(app, placed(app, []))
    exact, prefixed = [], []
    for node in nodes:
        try:
            n = (node.get_name() or "").strip()
            if not n.startswith(name):
                continue
            if what in ("activate", "reach") and "Press" not in actions(node):
                continue
            if what == "focus" and not node.get_state_set().contains(S.FOCUSABLE):
                continue
            (exact if n == name else prefixed).append((node, n))
        except GLib.Error:
            pass
    if what == "where":
        # Qt says its labels take focus too: a field is told by its role.
        def field(pair):
            try:
                return pair[0].get_role_name() in ("text", "entry", "password text")
            except GLib.Error:
                return False
        exact.sort(key=lambda pair: not field(pair))
        prefixed.sort(key=lambda pair: not field(pair))
    return exact or prefixed


def matches(app):
    if what in ("activate", "reach", "focus", "where"):
        return any_role(app)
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
    if app is not None and what == "dump":
        for node in placed(app, []):
            try:
                n = (node.get_name() or "").strip()
                if n and n.startswith(name):
                    ext = node.get_extents(Atspi.CoordType.SCREEN)
                    states = node.get_state_set()
                    hidden = not states.contains(S.SHOWING) and not states.contains(S.VISIBLE)
                    print(f"{node.get_role_name()}: {n} @ {ext.x} {ext.y} {ext.width} {ext.height}"
                          + (" (out of sight)" if hidden else ""))
            except GLib.Error:
                pass
        sys.exit(0)
    if app is not None:
        found = matches(app)
        if what in ("gone", "unnamed") and not found:
            sys.exit(0)
        if what in ("shown", "named") and found:
            print(found[0][1])
            sys.exit(0)
        if what in ("press", "activate", "reach") and found:
            node = found[0][0]
            node.do_action(actions(node).index("Press"))
            sys.exit(0)
        if what == "focus" and found and found[0][0].grab_focus():
            sys.exit(0)
        if what == "where" and found:
            ext = found[0][0].get_extents(Atspi.CoordType.SCREEN)
            print(ext.x, ext.y, ext.width, ext.height)
            sys.exit(0)
    time.sleep(0.2)
print(f"a11y_find: {what} {name!r}: not so after {seconds:.0f} s", file=sys.stderr)
sys.exit(1)
