"""What a screen reader sees of the running app, screen by screen.

Run by test_accessibility.sh with the app's pid, on the session bus that the
app shares with the accessibility bus. Goes through every screen the way a
screen reader user would (the tree's own Press actions, keys only where a
sighted user would use them too), and on each one checks every control a
user can press, toggle or focus: it must have a name, in Arabic, and not an
icon's ligature name or other English. Fails with the list of problems.
"""
import re
import subprocess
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
PASSIVE_ROLES = {"frame", "window", "filler", "panel", "application", "scroll pane", "list",
                 "scroll bar", "layered pane"}
ARABIC_LETTER = re.compile("[\u0621-\u064A]")
# An icon's ligature name ("more_vert", "close") or an English word: what a
# screen reader would spell out to an Arabic reader.
LATIN_WORD = re.compile(r"[a-z][a-z_]{2,}")
URL = re.compile(r"\S+://\S+")

problems = []
summary = []
listed = set()  # controls already printed by an earlier screen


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


APP = find_app()


def actions(node):
    try:
        return [node.get_action_name(i) for i in range(node.get_n_actions())]
    except (GLib.Error, TypeError):
        return []


def do(node, action):
    node.do_action(actions(node).index(action))


class Node:
    """One shown node of a walk."""

    def __init__(self, acc, role, name, states, path):
        self.acc, self.role, self.name, self.states, self.path = acc, role, name, states, path
        self.actions = actions(acc)

    def is_control(self):
        if self.role in ACTIVE_ROLES:
            return True
        if self.states.contains(S.FOCUSABLE) and self.role not in PASSIVE_ROLES:
            return True
        return any(a.lower() in ("press", "toggle", "click", "activate") for a in self.actions)


def walk(node=None, path=(), out=None):
    """The shown part of the tree, depth first."""
    node = APP if node is None else node
    out = [] if out is None else out
    try:
        states = node.get_state_set()
        if not states.contains(S.SHOWING) and not states.contains(S.VISIBLE):
            return out
        role, name = node.get_role_name(), (node.get_name() or "").strip()
        out.append(Node(node, role, name, states, path))
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None:
                walk(child, path + (f"{role}:{name[:24]}" if name else role,), out)
    except GLib.Error:
        pass  # gone while we looked: the screen changed under us
    return out


def where(node):
    try:
        ext = node.acc.get_extents(Atspi.CoordType.WINDOW)
        return f"at {ext.x},{ext.y} size {ext.width}x{ext.height}"
    except GLib.Error:
        return ""


def check(screen, nodes=None):
    """Checks the names of the controls shown; returns the walk."""
    nodes = walk() if nodes is None else nodes
    controls = [n for n in nodes if n.is_control()]
    for n in controls:
        if (n.role, n.name) not in listed:
            print(f"  {n.role}: {n.name[:70]!r}", flush=True)
        listed.add((n.role, n.name))
        context = f"{n.role} {where(n)} actions={sorted(set(n.actions))} in {' > '.join(n.path[-3:])}"
        if not n.name:
            problems.append(f"{screen}: unnamed {context}")
        elif not ARABIC_LETTER.search(n.name):
            problems.append(f"{screen}: name {n.name!r} is not Arabic: {context}")
        if "Press" in n.actions and n.role in PASSIVE_ROLES:
            problems.append(f"{screen}: {n.name!r} can be pressed but reads as a {context}")
    for n in nodes:
        if n.name and n.role != "application" and LATIN_WORD.search(URL.sub("", n.name)):
            problems.append(f"{screen}: name {n.name!r} reads as English or an icon name: "
                            f"{n.role} in {' > '.join(n.path[-3:])}")
    summary.append((screen, len(nodes), len(controls)))
    print(f"{screen}: {len(nodes)} nodes shown, {len(controls)} controls", flush=True)
    return nodes


def named(nodes, name, role=None, action=None):
    return [n for n in nodes
            if n.name == name and (role is None or n.role == role)
            and (action is None or action in n.actions)]


def wait_for(what, test, timeout=8.0):
    """Walks until test(nodes) is true; a screen slides or fades in."""
    end = time.monotonic() + timeout
    while True:
        nodes = walk()
        if test(nodes):
            return nodes
        if time.monotonic() > end:
            shown = sorted({f"{n.role}:{n.name[:30]}" for n in nodes if n.is_control()})
            sys.exit(f"FAIL: {what} did not show within {timeout} s; controls: {shown}")
        pump(0.1)


def settle(what, test, timeout=8.0):
    """Like wait_for, then waits until the walk stops changing (the end of
    a transition, when both screens are shown for a moment)."""
    nodes = wait_for(what, test, timeout)
    key = lambda ns: [(n.role, n.name) for n in ns]
    for _ in range(40):
        pump(0.15)
        again = walk()
        if key(again) == key(nodes) and test(again):
            return again
        nodes = again
    return wait_for(what, test, timeout)


def has(name, role=None, action=None):
    return lambda nodes: bool(named(nodes, name, role, action))


def lacks(name):
    return lambda nodes: not named(nodes, name)


def both(*tests):
    return lambda nodes: all(t(nodes) for t in tests)


def press(nodes, name, role=None):
    found = named(nodes, name, role, "Press")
    if not found:
        shown = sorted({f"{n.role}:{n.name[:30]}" for n in nodes if "Press" in n.actions})
        sys.exit(f"FAIL: nothing pressable named {name!r}; pressable: {shown}")
    do(found[0].acc, "Press")
    pump(0.1)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)
    pump(0.1)


def field_text(node):
    try:
        return node.acc.get_text(0, -1) or ""
    except (GLib.Error, AttributeError):
        return ""


def type_into(nodes, name, text):
    """Fills the text field named so through the tree's EditableText, as a
    screen reader or on-screen keyboard may; waits until it holds the text."""
    fields = [n for n in nodes if n.name == name and n.role in ("text", "entry")]
    if not fields:
        sys.exit(f"FAIL: no text field named {name!r}")
    field = fields[0]
    do(field.acc, "SetFocus")
    field.acc.set_text_contents(text)
    end = time.monotonic() + 3
    while field_text(field) != text and time.monotonic() < end:
        pump(0.05)
    if field_text(field) != text:
        sys.exit(f"FAIL: the field {name!r} holds {field_text(field)!r}, not {text!r}")


def scroll_bar(nodes):
    bars = [n for n in nodes if n.role == "scroll bar" and n.states.contains(S.SHOWING)]
    return bars[0] if bars else None


def check_scrolled(screen, nodes):
    """Checks a scrolling page from its top to its end: the scroll bar's
    Increase action (what a screen reader offers) moves it a step at a time;
    the end is where the walk stops changing."""
    check(screen, nodes)
    key = [(n.role, n.name) for n in nodes]
    for step in range(1, 40):
        bar = scroll_bar(nodes)
        if bar is None:
            break
        for _ in range(4):
            do(bar.acc, "Increase")
        pump(0.3)
        nodes = walk()
        if [(n.role, n.name) for n in nodes] == key:
            break
        key = [(n.role, n.name) for n in nodes]
        check(f"{screen} (scrolled {step})", nodes)
    return nodes


def scroll_to_top(nodes):
    bar = scroll_bar(nodes)
    if bar is not None:
        for _ in range(120):
            do(bar.acc, "Decrease")
        pump(0.3)
    return walk()


def section_cards(nodes):
    """The section cards in their order: pressable, named title، status."""
    return [n for n in nodes if "Press" in n.actions and "، " in n.name
            and n.name.split("، ")[0] in SECTIONS]


def press_options(nodes, title):
    """Presses the options button of the card titled so. Every card has
    one, so the n-th button belongs to the n-th card."""
    titles = [n.name.split("، ")[0] for n in section_cards(nodes)]
    buttons = named(nodes, "خيارات القسم", action="Press")
    if title not in titles or len(buttons) != len(titles):
        sys.exit(f"FAIL: no options button for {title}: cards {titles}, {len(buttons)} buttons")
    do(buttons[titles.index(title)].acc, "Press")
    pump(0.1)


def check_cards(screen, nodes):
    """The section cards must be buttons that a screen reader can press."""
    cards = section_cards(nodes)
    if not cards:
        sys.exit(f"FAIL: {screen}: no section cards")
    for card in cards:
        if card.role != "push button":
            problems.append(f"{screen}: the card {card.name!r} reads as a {card.role!r}, "
                            f"not a button")


# ---- the walk ---------------------------------------------------------------

SECTION = "أذكار الصباح"
CUSTOM = "أذكاري"  # seeded by the shell script, with one favourite
SECTIONS = (SECTION, "أذكار المساء", "أذكار بعد الصلاة", "أذكار النوم", "أذكار الاستيقاظ",
            CUSTOM)

def finish():
    print("\nscreens walked (nodes shown, controls checked):")
    for screen, shown, controls in summary:
        print(f"  {screen}: {shown}, {controls}")
    if problems:
        print("\n".join(problems))
        sys.exit(f"FAIL: {len(problems)} accessibility problem(s)")
    print("accessibility: ok")
    sys.exit(0)


def wide_walk():
    """A desktop-sized window: the rail's destinations read as page tabs,
    the list and reader panes have names, a section opens beside the list
    and the reader's position is read and announced as it moves."""
    check("splash")
    home = settle("the sections tab", has("قسم جديد", action="Press"), timeout=10)
    home = check("wide: sections tab", home)
    for label in ("الأذكار", "المفضلة", "الإعدادات"):
        if not [n for n in named(home, label) if n.role == "page tab"]:
            problems.append(f"wide: the rail's {label!r} does not read as a page tab")
    panels = {n.name for n in home if n.role == "panel" and n.name}
    for pane in ("الأذكار", "اختر قسمًا للقراءة"):
        if pane not in panels:
            problems.append(f"wide: no pane named {pane!r} (panes: {sorted(panels)})")
    cards = [n for n in home if n.name.startswith(SECTION + "، ") and "Press" in n.actions]
    if not cards:
        sys.exit(f"FAIL: the card of {SECTION} cannot be pressed")
    do(cards[0].acc, "Press")
    both_shown = settle("the reader beside the list",
                        both(has("إعدادات العرض", action="Press"), has("قسم جديد", action="Press")))
    both_shown = check("wide: list and reader", both_shown)
    if not [n for n in both_shown if n.role == "panel" and n.name.startswith(SECTION)]:
        problems.append(f"wide: the reader pane is not named after {SECTION!r}")
    position = [n for n in both_shown if n.name.startswith("الذكر ") and " من " in n.name
                and n.role not in ("push button",)]
    if not position:
        problems.append("wide: the reader's position line is not in the tree")
    else:
        print(f"position line: {position[0].role}: {position[0].name!r}", flush=True)
    heard = []
    listener = Atspi.EventListener.new(lambda e: heard.append(e.source.get_name() if e.source else ""))
    listener.register("object:property-change:accessible-name")
    press(both_shown, "الذكر التالي")
    pump(1.0)
    print(f"moved on; names announced: {heard}", flush=True)
    if not [h for h in heard if "الذكر 2 من" in h]:
        problems.append(f"wide: moving on did not announce the new position (heard {heard})")
    press(walk(), "المفضلة")
    favourites = settle("the favourites tab", has("تصفّح الأذكار", action="Press"))
    check("wide: favourites tab (empty)", favourites)
    press(favourites, "الإعدادات")
    settings = settle("the settings tab", has("خط الأذكار", action="Press"))
    check("wide: settings tab", settings)
    finish()


if len(sys.argv) > 2 and sys.argv[2] == "wide":
    wide_walk()

check("splash")
home = settle("the sections tab", has("قسم جديد", action="Press"), timeout=10)
# The list may open a little down from its header.
home = scroll_to_top(home)
home = check("sections tab (grid)", home)


check_cards("sections tab (grid)", home)
press(home, "عرض كقائمة")
home = settle("the list layout", has("عرض كشبكة", action="Press"))
home = check("sections tab (list)", home)
check_cards("sections tab (list)", home)
press(home, "عرض كشبكة")
home = settle("the grid layout", has("عرض كقائمة", action="Press"))

# Search: the field found by its name and filled through the tree.
type_into(home, "ابحث في الأذكار", "سبحان")
results = settle("the search results",
                 lambda ns: named(ns, "مسح البحث") and any(
                     n.role == "push button" for n in section_cards(ns)))
check("search results", results)
# The count of hits is read as text, and a new count reaches the reader as a
# name change of that line (Qt 6.4 sends no announcements).
COUNT = re.compile(r"^(\d+ (نتائج|نتيجة)|نتيجة واحدة|نتيجتان)$")
if not [n for n in results if n.role in ("static", "label") and COUNT.match(n.name)]:
    problems.append("search results: the count of hits is not in the tree as text")
renamed = []
name_changes = Atspi.EventListener.new(
    lambda e: renamed.append(e.source.get_name() if e.source else ""))
name_changes.register("object:property-change:accessible-name")
type_into(results, "ابحث في الأذكار", "امسينا وامسى")
results = settle("the evening results", has("3 نتائج"))
if "3 نتائج" not in renamed:
    problems.append("search results: no name change announced the new count")
name_changes.deregister("object:property-change:accessible-name")
press(results, "مسح البحث")
home = settle("the sections tab again", has("قسم جديد", action="Press"))

# The options of a section the user made: edit and delete among them.
press_options(home, CUSTOM)
sheet = settle("the section options", has("حذف القسم", action="Press"))
check("section options sheet", sheet)
press(sheet, "حذف القسم")
dialog = settle("the delete dialog", both(has("إلغاء", action="Press"), lacks("بدء القراءة")))
check("delete section dialog", dialog)
press(dialog, "إلغاء")
home = settle("the sections tab after the dialog", lacks("إلغاء"))

# Reorder sections, then back.
press(home, "ترتيب الأقسام")
reorder = settle("the reorder screen", both(has("رجوع", action="Press"), lacks("قسم جديد")))
check("reorder sections", reorder)
press(reorder, "رجوع")
home = settle("the sections tab after reordering", has("قسم جديد", action="Press"))

# A new section: the editor, then leaving it with a change asks first.
press(home, "قسم جديد")
editor = settle("the new section editor", both(has("حفظ", action="Press"), lacks("ترتيب الأقسام")))
editor = check_scrolled("section editor (new)", editor)
editor = scroll_to_top(editor)
press(editor, "اللون 3")
press(walk(), "إغلاق")
leave = settle("the leave dialog", has("تجاهل", action="Press"))
if not named(leave, "تجاهل التغييرات؟"):
    problems.append("leave dialog: not titled تجاهل التغييرات؟")
check("leave dialog", leave)
press(leave, "تجاهل")
home = settle("the sections tab after the editor", has("قسم جديد", action="Press"))

# Editing the section with azkar, and one zikr in the zikr editor.
press_options(home, CUSTOM)
sheet = settle("the section options", has("تعديل القسم", action="Press"))
press(sheet, "تعديل القسم")
editor = settle("the section editor", both(has("حفظ", action="Press"), lacks("ترتيب الأقسام")))
editor = check_scrolled("section editor (with azkar)", editor)
zikr_rows = [n for n in editor if n.name.startswith("الذكر 1") and "Press" in n.actions]
if not zikr_rows:
    sys.exit("FAIL: the section editor shows no pressable zikr row")
do(zikr_rows[0].acc, "Press")
zikr_editor = settle("the zikr editor", has("زيادة", action="Press"))
check_scrolled("zikr editor", zikr_editor)
press(walk(), "إغلاق")
editor = settle("the section editor again", lacks("زيادة"))
press(editor, "إغلاق")
home = settle("the sections tab after editing", has("قسم جديد", action="Press"))

# Favourites: one seeded favourite, its zikr menu (the menu key on the
# focused card), then removed to the empty state.
press(home, "المفضلة")
favourites = settle("the favourites tab", has("قراءة الكل", action="Press"))
check("favourites tab (one favourite)", favourites)
card = [n for n in favourites if n.name.startswith(CUSTOM + "، ") and "Press" in n.actions]
if not card:
    sys.exit("FAIL: the seeded favourite is not on the favourites tab")
do(card[0].acc, "SetFocus")
pump(0.2)
keys("Menu")
menu = settle("the zikr actions menu", has("قائمة الذكر"))
check("zikr actions menu", menu)
keys("Escape")
favourites = settle("the favourites tab again", lacks("قائمة الذكر"))
press(favourites, "إزالة من المفضلة")
empty = settle("the empty favourites tab", has("تصفّح الأذكار", action="Press"))
check("favourites tab (empty, with the undo message)", empty)

# Settings: the whole page, the reading font sheet and the reset dialog.
press(empty, "الإعدادات")
settings = settle("the settings tab", has("خط الأذكار", action="Press"))


def is_checked(nodes, name):
    found = [n for n in named(nodes, name) if n.is_control()]
    if not found:
        sys.exit(f"FAIL: no {name!r} on screen")
    return found[0].states.contains(S.CHECKED)


# What is chosen must be heard: the open tab, the theme, a switch's state
# (and a press on the switch's row is heard as the new state).
if not is_checked(settings, "الإعدادات") or is_checked(settings, "الأذكار"):
    problems.append("settings tab: the open tab is not the one read as checked")
themes = [t for t in ("فاتح", "تلقائي", "داكن") if is_checked(settings, t)]
if len(themes) != 1:
    problems.append(f"settings tab: theme segments read as checked: {themes}")
for name, role in (("الإعدادات", "page tab"), ("داكن", "radio button")):
    if not [n for n in named(settings, name) if n.role == role]:
        problems.append(f"settings tab: {name!r} does not read as a {role}")
TAP = "العدّ بالنقر على نص الذكر"
before = is_checked(settings, TAP)
press(settings, TAP)
settings = settle("the switch row toggled", lambda nodes: is_checked(nodes, TAP) != before)
press(settings, TAP)
settings = settle("the switch row back", lambda nodes: is_checked(nodes, TAP) == before)
press(settings, "خط الأذكار")
fonts = settle("the reading font sheet", has("أميري", action="Press"))
check("reading font sheet", fonts)
keys("Escape")
settings = settle("the settings tab again", lacks("أميري"))
settings = check_scrolled("settings tab", settings)
press(settings, "تصفير تقدّم اليوم")
reset = settle("the reset dialog", has("إلغاء", action="Press"))
check("reset progress dialog", reset)
press(reset, "إلغاء")
settings = settle("the settings tab after the dialog", lacks("إلغاء"))
settings = scroll_to_top(settings)

# The reader, opened by pressing a section card over the tree.
press(settings, "الأذكار")
home = settle("the sections tab", has("قسم جديد", action="Press"))
cards = [n for n in home if n.name.startswith(SECTION + "، ") and "Press" in n.actions]
if not cards:
    sys.exit(f"FAIL: the card of {SECTION} cannot be pressed")
do(cards[0].acc, "Press")
reader = settle("the reader", both(has("رجوع", action="Press"), lacks("قسم جديد")))
reader = check("reader", reader)
heading = [n for n in reader if n.role == "heading" and n.name == SECTION]
if not heading:
    problems.append(f"reader: pressing the card of {SECTION} did not open it")

press(reader, "المزيد")
menu = settle("the reader menu", has("تصفير تقدّم اليوم"))
check("reader menu", menu)
keys("Escape")
reader = settle("the reader again", lacks("تصفير تقدّم اليوم"))
press(reader, "إعدادات العرض")
display = settle("the display sheet", has("حجم الخط"))
check("display sheet", display)
keys("Escape")
reader = settle("the reader again", lacks("حجم الخط"))

counters = [n for n in reader if n.role == "push button"
            and (n.name.startswith("عدّ، المتبقي ") or n.name == "اكتمل هذا الذكر")]
if not counters:
    names = sorted({n.name for n in reader if n.role == "push button"})
    sys.exit(f"FAIL: no counter named after what is left; buttons: {names}")
counter = counters[0].acc
before = counter.get_name()
print(f"counter: {before!r}", flush=True)
if not before.startswith("عدّ، المتبقي "):
    sys.exit("FAIL: the reader opened on a zikr already complete")
left, _, total = before.removeprefix("عدّ، المتبقي ").partition(" من ")
if not (left.isdigit() and total.isdigit() and int(left) <= int(total)):
    sys.exit(f"FAIL: the counter's name does not say what is left: {before!r}")
expected = "اكتمل هذا الذكر" if left == "1" else f"عدّ، المتبقي {int(left) - 1} من {total}"

# A screen reader speaks a control's new name when it changes.
heard = []
listener = Atspi.EventListener.new(lambda e: heard.append(e.source.get_name() if e.source else ""))
listener.register("object:property-change:accessible-name")
do(counter, "Press")
pump(0.3)
print(f"counted once; names announced: {heard}", flush=True)
if expected not in heard:
    problems.append(f"reader: counting did not announce {expected!r} (heard {heard})")

# One press of the card opened one reader: back leads home. (The tree is
# walked again once it is still: the count's announcement may be redoing
# part of it.)
press(settle("the reader after a count", has("رجوع", action="Press")), "رجوع")
settle("the sections tab after the reader", has("قسم جديد", action="Press"))

print("\nscreens walked (nodes shown, controls checked):")
for screen, shown, controls in summary:
    print(f"  {screen}: {shown}, {controls}")
if problems:
    print("\n".join(problems))
    sys.exit(f"FAIL: {len(problems)} accessibility problem(s)")
print("accessibility: ok")
