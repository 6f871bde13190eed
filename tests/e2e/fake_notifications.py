"""A notification service of the test's own, on the session bus.

    fake_notifications.py serve LOG        owns org.freedesktop.Notifications;
                                           writes "ready", then one JSON line
                                           per Notify call, to LOG
    fake_notifications.py invoke ID ACTION makes the service emit
                                           ActionInvoked(ID, ACTION), as a
                                           desktop does when the user picks it

Needs python3-gi (Gio).
"""
import json
import sys

import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
CONTROL = "test.FakeNotifications"
XML = f"""
<node>
  <interface name="{NAME}">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{{sv}}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
  <interface name="{CONTROL}">
    <method name="Invoke"><arg type="u" direction="in"/><arg type="s" direction="in"/></method>
  </interface>
</node>"""


def serve(log_path):
    log = open(log_path, "a", encoding="utf-8", buffering=1)
    node = Gio.DBusNodeInfo.new_for_xml(XML)
    state = {"next": 0}
    loop = GLib.MainLoop()

    def on_call(conn, sender, path, iface, method, params, invocation):
        if method == "Notify":
            app, replaces, icon, summary, body, actions, hints, timeout = params.unpack()
            state["next"] += 1
            nid = replaces or state["next"]
            log.write(json.dumps({"id": nid, "app": app, "replaces": replaces, "icon": icon,
                                  "summary": summary, "body": body, "actions": actions,
                                  "hints": sorted(hints.keys())}, ensure_ascii=False) + "\n")
            invocation.return_value(GLib.Variant("(u)", (nid,)))
        elif method == "CloseNotification":
            conn.emit_signal(None, PATH, NAME, "NotificationClosed",
                             GLib.Variant("(uu)", (params.unpack()[0], 3)))
            invocation.return_value(None)
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["actions", "body"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("fake", "tazora-tests", "1", "1.2")))
        elif method == "Invoke":
            nid, action = params.unpack()
            conn.emit_signal(None, PATH, NAME, "ActionInvoked", GLib.Variant("(us)", (nid, action)))
            invocation.return_value(None)

    def on_bus(conn, name):
        for iface in node.interfaces:
            conn.register_object(PATH, iface, on_call, None, None)

    def on_name(conn, name):
        log.write("ready\n")

    def on_lost(conn, name):
        log.write("name lost\n")
        loop.quit()

    Gio.bus_own_name(Gio.BusType.SESSION, NAME, Gio.BusNameOwnerFlags.NONE,
                     on_bus, on_name, on_lost)
    loop.run()


def invoke(nid, action):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync(NAME, PATH, CONTROL, "Invoke", GLib.Variant("(us)", (int(nid), action)),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


if __name__ == "__main__":
    if sys.argv[1] == "serve":
        serve(sys.argv[2])
    else:
        invoke(sys.argv[2], sys.argv[3])
