#!/usr/bin/env bash
# What a screen reader sees, over AT-SPI: the real binary under Xvfb on a
# private session bus with the accessibility bus on. Walks the accessibility
# tree of the splash, the home shell with its sections tab, and the reader
# (opened through the tree's own Press action), and fails on any control a
# user can press or focus that has no name. In the reader it also checks
# that the counter is named after what is left and that counting changes
# that name (which is what a screen reader announces).
source "$(dirname "$0")/lib.sh"
PY=/usr/bin/python3 # the system's, which has python3-gi
"$PY" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
  || fail "python3-gi and gir1.2-atspi-2.0 are needed (scripts/setup)"
start_x

# One private session bus for the app and for us; the accessibility bus is
# found through it. AT_SPI_BUS_ADDRESS must stay unset, or Qt never joins.
unset AT_SPI_BUS_ADDRESS
BUS="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$BUS")"
DBUS_PID="$(sed -n 2p <<<"$BUS")"
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$WORK/atspi.log" 2>&1 &
ATSPI_PID=$!
a11y_cleanup() {
  [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
  kill "$ATSPI_PID" 2>/dev/null || true
  kill "$DBUS_PID" 2>/dev/null || true
  cleanup
}
trap a11y_cleanup EXIT
sleep 0.5

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app
wait_window || fail "window did not appear"

cat >"$WORK/walk.py" <<'PY'
import sys
import time
import warnings

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib

# Atspi 2.46 marks the Action calls deprecated in favour of ones it lacks.
warnings.simplefilter("ignore", DeprecationWarning)

app_pid = int(sys.argv[1])
S = Atspi.StateType
# Roles a user acts on; containers and text are named by what they hold,
# and a scroll bar is read out by its role and position.
ACTIVE_ROLES = {
    "push button", "toggle button", "check box", "radio button", "menu item",
    "check menu item", "radio menu item", "page tab", "slider", "spin button",
    "combo box", "entry", "password text", "link", "switch", "list item", "tree item",
}
problems = []


def pump(seconds):
    end = time.monotonic() + seconds
    ctx = GLib.MainContext.default()
    while time.monotonic() < end:
        while ctx.pending():
            ctx.iteration(False)
        time.sleep(0.02)


def find_app():
    for _ in range(100):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == app_pid:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.1)
    sys.exit("FAIL: the app never appeared on the accessibility bus")


def actions(node):
    try:
        return [node.get_action_name(i) for i in range(node.get_n_actions())]
    except (GLib.Error, TypeError):
        return []


def press(node):
    node.do_action(actions(node).index("Press"))


def walk(node, path=(), out=None):
    out = [] if out is None else out
    try:
        states = node.get_state_set()
        if not states.contains(S.SHOWING) and not states.contains(S.VISIBLE):
            return out
        role, name = node.get_role_name(), (node.get_name() or "").strip()
        out.append((node, role, name, states, path))
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                walk(child, path + (f"{role}:{name[:24]}" if name else role,), out)
    except GLib.Error:
        pass  # gone while we looked: the screen changed under us
    return out


def is_control(role, states, acts):
    if role in ACTIVE_ROLES:
        return True
    if states.contains(S.FOCUSABLE) and role not in ("frame", "window", "filler", "panel",
                                                       "application", "scroll pane", "list",
                                                       "scroll bar"):
        return True
    return any(a.lower() in ("press", "toggle", "click", "activate") for a in acts)


def check(screen, app):
    nodes = walk(app)
    controls = 0
    for node, role, name, states, path in nodes:
        acts = actions(node)
        if not is_control(role, states, acts):
            continue
        controls += 1
        print(f"  {role}: {name[:60]!r}", flush=True)
        if not name:
            try:
                ext = node.get_extents(Atspi.CoordType.WINDOW)
                where = f"at {ext.x},{ext.y} size {ext.width}x{ext.height}"
            except GLib.Error:
                where = ""
            problems.append(f"{screen}: unnamed {role} {where} actions={acts} in {' > '.join(path[-3:])}")
    print(f"{screen}: {len(nodes)} nodes shown, {controls} controls", flush=True)
    return nodes


def find(nodes, role, test):
    return [n for n, r, name, _, _ in nodes if r == role and test(name)]


app = find_app()

check("splash", app)
pump(2.8)  # the splash hands over after 1.8 s and a fade
home = check("home shell / sections tab", app)

# The now-card's button opens the section of the hour (morning or evening).
start = [n for n, r, name, _, _ in home if name == "ابدأ الآن" and "Press" in actions(n)]
if not start:
    sys.exit("FAIL: no pressable item named ابدأ الآن on the sections tab")
press(start[0])
pump(1.2)  # the reader slides in
reader = check("reader", app)

counters = find(reader, "push button", lambda s: s.startswith("عدّ، المتبقي ") or s == "اكتمل هذا الذكر")
if not counters:
    names = sorted({name for _, r, name, _, _ in reader if r == "push button"})
    sys.exit(f"FAIL: no counter named after what is left; buttons: {names}")
counter = counters[0]
before = counter.get_name()
print(f"counter: {before!r}", flush=True)
if before.startswith("عدّ، المتبقي "):
    left, _, total = before.removeprefix("عدّ، المتبقي ").partition(" من ")
    if not (left.isdigit() and total.isdigit() and int(left) <= int(total)):
        sys.exit(f"FAIL: the counter's name does not say what is left: {before!r}")
    expected = "اكتمل هذا الذكر" if left == "1" else f"عدّ، المتبقي {int(left) - 1} من {total}"
else:
    sys.exit("FAIL: the reader opened on a zikr already complete")

# A screen reader speaks a control's new name when it changes.
heard = []
listener = Atspi.EventListener.new(lambda e: heard.append(e.source.get_name() if e.source else ""))
listener.register("object:property-change:accessible-name")
press(counter)
pump(0.3)
print(f"counted once; names announced: {heard}", flush=True)
if expected not in heard:
    problems.append(f"reader: counting did not announce {expected!r} (heard {heard})")

if problems:
    print("\n".join(problems))
    sys.exit(f"FAIL: {len(problems)} accessibility problem(s)")
print("accessibility: ok")
PY
"$PY" "$WORK/walk.py" "$APP_PID" || fail "accessibility check"
keys ctrl+q
wait_exit || fail "did not quit"
echo "e2e accessibility: ok"
