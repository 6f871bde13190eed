"""A desktop portal of the test's own: org.freedesktop.portal.Settings with
org.freedesktop.appearance color-scheme only, on the session bus.

    fake_portal.py LOG SCHEME [hold]

SCHEME is the first value (0, 1 or 2); with "hold", Read/ReadOne are
answered only when told ("answer"). Lines on standard input steer it:
    dark | light | none   the value becomes 1, 2 or 0 and SettingChanged says so
    wrong                 SettingChanged carries a text instead of a number
    answer                the calls held are answered now
    quit                  leaves the bus (the portal vanishes)
LOG gets "owned", "asked <method>", "answered <value>", "changed <value>".
"""
import sys

import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
IFACE = "org.freedesktop.portal.Settings"
XML = f"""<node><interface name="{IFACE}">
  <method name="ReadOne"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="v" direction="out"/></method>
  <signal name="SettingChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
</interface></node>"""

log_path, scheme = sys.argv[1], int(sys.argv[2])
hold = len(sys.argv) > 3 and sys.argv[3] == "hold"
loop = GLib.MainLoop()
state = {"scheme": scheme, "conn": None, "owner": 0, "held": []}


def log(line):
    with open(log_path, "a", encoding="utf-8") as f:
        f.write(line + "\n")


def answer(invocation, value):
    log(f"answered {state['scheme']}")
    invocation.return_value(GLib.Variant("(v)", (value,)))


def on_call(conn, sender, path, iface, method, params, invocation):
    namespace, key = params.unpack()
    log(f"asked {method}")
    if (namespace, key) != ("org.freedesktop.appearance", "color-scheme"):
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")
        return
    value = GLib.Variant("u", state["scheme"])
    if method == "Read":
        value = GLib.Variant("v", value)
    if hold:
        state["held"].append((invocation, value))
    else:
        answer(invocation, value)


def emit(value):
    state["conn"].emit_signal(None, PATH, IFACE, "SettingChanged",
                              GLib.Variant("(ssv)", ("org.freedesktop.appearance", "color-scheme", value)))
    log(f"changed {value.unpack()}")


def on_line(channel, condition):
    line = channel.readline().strip()
    if not line or line == "quit":
        Gio.bus_unown_name(state["owner"])
        state["conn"].flush_sync(None)
        log("gone")
        loop.quit()
        return False
    if line in ("dark", "light", "none"):
        state["scheme"] = {"none": 0, "dark": 1, "light": 2}[line]
        emit(GLib.Variant("u", state["scheme"]))
    elif line == "wrong":
        emit(GLib.Variant("s", "dark"))
    elif line == "answer":
        for invocation, value in state["held"]:
            answer(invocation, value)
        state["held"].clear()
    return True


def on_bus(conn, name):
    state["conn"] = conn
    conn.register_object(PATH, Gio.DBusNodeInfo.new_for_xml(XML).interfaces[0], on_call, None, None)


state["owner"] = Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE,
                                  on_bus, lambda c, n: log("owned"), lambda c, n: log("lost"))
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                  GLib.IOCondition.IN | GLib.IOCondition.HUP, on_line)
loop.run()
