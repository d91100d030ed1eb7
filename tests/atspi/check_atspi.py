#!/usr/bin/python3
"""Walks Tessivar's window through the real assistive-technology stack.

Run inside an X server and a private D-Bus session; the AT-SPI bus and a
window manager (openbox) are started here:
    tests/clean-session.sh desktop -- check_atspi.py TESSIVAR
Through AT-SPI only, as a screen reader sees the program, it checks every
page's controls (role, name, states), types an amount, presses "计算" by its
action, hears the result announced and reads the fee back; asks a field
every text question at every offset (none may hang) and checks its attribute
runs, caret and selection; counts what the first showing of the regulation
tells and moves its caret by line from the keyboard; and ends the program by
the exit label's action. Then, under C.UTF-8 and zh_CN.UTF-8, it opens a
field's context menu from the keyboard and finds Qt's own texts in Chinese.
Prints "N passed, N failed" and exits non-zero on any failure."""

import os
import warnings
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
# The per-interface getters are deprecated in newer AT-SPI, not removed.
warnings.simplefilter("ignore", DeprecationWarning)
from gi.repository import Atspi, GLib  # noqa: E402

from tally import check, keys, summary  # noqa: E402



def pump(seconds):
    """Lets AT-SPI events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(predicate, seconds=15):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        pump(0.1)
    return None


def children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except GLib.Error:
        return []


def walk(node, depth=0):
    yield node
    if depth < 32:
        for child in children(node):
            if child is not None:
                yield from walk(child, depth + 1)


def states(node):
    state_set = node.get_state_set()
    return {s for s in (Atspi.StateType.ACTIVE, Atspi.StateType.FOCUSABLE,
                        Atspi.StateType.SHOWING, Atspi.StateType.VISIBLE)
            if state_set.contains(s)}


def text_of(node):
    """The whole text of a text node. Called through Atspi.Text: on newer
    AT-SPI, get_text and get_selection of the node itself are its deprecated
    interface getters."""
    return Atspi.Text.get_text(node, 0, -1)


# Roles are compared as roles: their display names differ between AT-SPI
# releases ("push button" in Debian 12's, "button" in Debian 13's).
Role = Atspi.Role


def role(node):
    return node.get_role()


def find(root, name, role_name=None, showing=True):
    """The first node of that name (any name where None) and role (an Atspi.Role)."""
    if root is None:
        return None
    for node in walk(root):
        if (name is None or node.get_name() == name) and (role_name is None or role(node) == role_name):
            if not showing or Atspi.StateType.SHOWING in states(node):
                return node
    return None


def press(node):
    if node is None:
        check(False, "the control to press is there")
        return False
    action = node.get_action_iface()
    names = [action.get_action_name(i) for i in range(action.get_n_actions())]
    index = next((i for i, n in enumerate(names) if n.lower() in ("press", "click")), 0)
    return action.do_action(index)


# Every boundary a reader may ask for, and every question about it.
BOUNDARIES = [Atspi.TextBoundaryType.CHAR, Atspi.TextBoundaryType.WORD_START,
              Atspi.TextBoundaryType.WORD_END, Atspi.TextBoundaryType.SENTENCE_START,
              Atspi.TextBoundaryType.SENTENCE_END, Atspi.TextBoundaryType.LINE_START,
              Atspi.TextBoundaryType.LINE_END]
QUESTIONS = ["get_text_before_offset", "get_text_at_offset", "get_text_after_offset"]


def check_text_questions(field, text):
    """Every question at every offset is answered; what comes back is the
    text between the offsets given; one attribute run holds each character.
    False where the program stopped answering."""
    field.get_editable_text_iface().set_text_contents(text)
    iface = field.get_text_iface()
    wait_for(lambda: iface.get_character_count() == len(text), 5)
    inconsistent = []
    for offset in range(-1, len(text) + 2):
        for boundary in BOUNDARIES:
            for question in QUESTIONS:
                try:
                    answer = getattr(iface, question)(offset, boundary)
                except GLib.Error as error:  # a hung program answers nothing
                    check(False, f"{text}: {question}({offset}, {boundary.value_nick}) is "
                                 f"answered, not {error.message}")
                    return False
                start, end = answer.start_offset, answer.end_offset
                if start >= 0 and answer.content != text[start:end]:
                    inconsistent.append((question, offset, boundary.value_nick, answer.content))
    check(not inconsistent, f"{text}: every answer is its own range, not {inconsistent[:3]}")
    runs = [iface.get_attribute_run(offset, False)[1:] for offset in range(len(text))]
    check(all(start <= offset < end for offset, (start, end) in enumerate(runs)),
          f"{text}: each attribute run holds its character, not {runs}")
    return True


def check_caret_and_selection(field, events):
    """A reader moves the caret and selects; the field tells it so."""
    iface = field.get_text_iface()
    events.clear()
    iface.set_caret_offset(2)
    moved = wait_for(lambda: any(e.type == "object:text-caret-moved" and e.detail1 == 2
                                 and e.source == field for e in events), 5)
    check(moved, "the field tells the caret's move")
    check(iface.get_caret_offset() == 2, f"the caret is at 2, not {iface.get_caret_offset()}")
    iface.set_selection(0, 1, 4)
    selected = wait_for(lambda: any(e.type == "object:text-selection-changed"
                                    and e.source == field for e in events), 5)
    check(selected, "the field tells the selection's change")
    selection = Atspi.Text.get_selection(iface, 0)
    check((selection.start_offset, selection.end_offset) == (1, 4),
          f"the selection is 1-4, not {selection.start_offset}-{selection.end_offset}")
    check(iface.get_n_selections() == 1, "one selection")


def announcement(events, what):
    """The notification named `what` that appeared, or None."""
    for e in events:
        if (e.type == "object:state-changed:showing" and e.detail1 == 1
                and role(e.source) == Role.NOTIFICATION and e.source.get_name() == what):
            return e.source
    return None


def announced(events, what):
    return announcement(events, what) is not None


def has_active_top_level(node):
    while node is not None:
        if role(node) in (Role.FRAME, Role.WINDOW, Role.DIALOG) and Atspi.StateType.ACTIVE in states(node):
            return True
        node = node.get_parent()
    return False


def check_regulation_caret(view, events):
    """Down and PageDown move a caret by line and page; typing changes nothing."""
    iface = view.get_text_iface()
    view.get_component_iface().grab_focus()
    wait_for(lambda: Atspi.StateType.FOCUSED in view.get_state_set().get_states(), 5)
    count = iface.get_character_count()
    start = iface.get_caret_offset()
    events.clear()
    keys("Down")
    after_down = wait_for(lambda: iface.get_caret_offset() > start and iface.get_caret_offset(), 5)
    check(after_down, "Down moves the regulation's caret")
    check(any(e.type == "object:text-caret-moved" and e.source == view for e in events),
          "the regulation tells its caret's move")
    if after_down:
        line = iface.get_text_at_offset(after_down, Atspi.TextBoundaryType.LINE_START)
        check(line.content.strip() and line.start_offset <= after_down < line.end_offset,
              f"the line at the caret is read: {line.content!r}")
        keys("Next")
        check(wait_for(lambda: iface.get_caret_offset() > after_down, 5),
              "PageDown moves the caret further")
    # Keys are taken in order: once the caret has moved on, they were all read.
    before = iface.get_caret_offset()
    keys("a", "BackSpace", "Delete", "Return", "Down")
    check(wait_for(lambda: iface.get_caret_offset() != before, 5), "the keys were taken")
    check(iface.get_character_count() == count, "typing into the regulation changes nothing")


# The four calculator pages: tab, caption names of the fields, what a
# forward calculation of the amount gives.
PAGES = [
    ("离婚案件", "诉讼标的", "案件受理费", "200300", "102"),
    ("财产案件", "诉讼标的", "案件受理费", "150000", "3300"),
    ("执行案件", "执行标的", "执行费", "10300", "54"),
    ("诉讼保全", "保全标的", "保全费", "900000", "5000"),
]


# Lines a fee's description holds after 计算: the page, the amount typed, and
# for each line a word it starts from and a figure it names.
FEE_LINES = [
    ("财产案件", "诉讼标的", "案件受理费", "150000", [("支付令", "1100"), ("破产", "1650")]),
    ("财产案件", "诉讼标的", "案件受理费", "200000000", [("破产", "300000")]),
    ("离婚案件", "诉讼标的", "案件受理费", "500000", [("每件300元", "1800")]),
]


def open_page(window, tabs, tab_name, amount_name, fee_name):
    """Selects a calculator page by its tab; its amount and fee fields."""
    press(find(tabs, tab_name, Role.PAGE_TAB, showing=False))
    amount_field = wait_for(lambda: find(window, amount_name, Role.TEXT), 5)
    fee_field = find(window, fee_name, Role.TEXT)
    check(amount_field is not None and fee_field is not None, f"{tab_name}: both fields")
    return amount_field, fee_field


def calculate(window, amount_field, amount):
    """Types an amount through AT-SPI and presses 计算 by its action."""
    amount_field.get_editable_text_iface().set_text_contents(amount)
    # Looked for again once the edit's changes to the tree have arrived.
    press(wait_for(lambda: find(window, "计算", Role.PUSH_BUTTON), 5))


def check_fee_lines(window, tabs, events):
    """The fees the regulation reckons from the same amount are in what
    Shift+F1 in the fee field announces, as a reader reads it."""
    for tab_name, amount_name, fee_name, amount, lines in FEE_LINES:
        amount_field, fee_field = open_page(window, tabs, tab_name, amount_name, fee_name)
        if amount_field is None or fee_field is None:
            continue
        calculate(window, amount_field, amount)
        wait_for(lambda: text_of(fee_field), 5)
        fee_field.get_component_iface().grab_focus()
        wait_for(lambda: Atspi.StateType.FOCUSED in states(fee_field), 5)
        events.clear()
        keys("shift+F1")
        heard = wait_for(lambda: announcement(events, f"{fee_name}："), 5)
        said = (heard.get_description() or "") if heard else ""
        check("合计" in said, f"{tab_name} {amount}: Shift+F1 announces the breakdown, not {said!r}")
        for word, figure in lines:
            # From the word to the end of its line.
            line = said[said.index(word):].split("\n")[0] if word in said else None
            check(line is not None and figure in line,
                  f"{tab_name} {amount}: the fee's description names {figure} for {word} ({line!r})")


# Qt's own names for the tab bar's scroll buttons, never to be heard.
ENGLISH_NAMES = {"Scroll Left", "Scroll Right"}


def check_qt_own_texts(program, lang):
    """Qt's own texts through AT-SPI, under a locale: the amount field's
    context menu is named in Chinese, and nothing in the window is named in
    Qt's English. The menu opens on the Menu key under one locale and on
    Shift+F10, its key on keyboards without one, under the other."""
    environment = dict(os.environ, LANG=lang, LC_ALL=lang, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_QPA_PLATFORM="xcb")
    app = subprocess.Popen([program], env=environment)
    try:
        desktop = Atspi.get_desktop(0)
        window = wait_for(lambda: find(desktop, "Tessivar 诉讼费用计算器", showing=False))
        check(window is not None, f"{lang}: the window appears")
        if window is None:
            return
        english = sorted({n.get_name() for n in walk(window)} & ENGLISH_NAMES)
        check(not english, f"{lang}: nothing is named {english}")
        # Keys go to the window the window manager made active.
        wait_for(lambda: Atspi.StateType.ACTIVE in states(window), 10)
        press(find(window, "财产案件", Role.PAGE_TAB, showing=False))
        field = wait_for(lambda: find(window, "诉讼标的", Role.TEXT), 5)
        check(field is not None, f"{lang}: the amount field")
        if field is None:
            return
        Atspi.Component.grab_focus(field)
        wait_for(lambda: Atspi.StateType.FOCUSED in field.get_state_set().get_states(), 5)
        # A popup menu is no child of the application: a reader learns of it
        # as it shows.
        shown = []
        listener = Atspi.EventListener.new(lambda event: shown.append(event.source)
                                           if event.detail1 else None)
        listener.register("object:state-changed:showing")
        def opened():
            return next((n for n in shown if role(n) == Role.POPUP_MENU), None)
        key = "Menu" if lang == "C.UTF-8" else "shift+F10"
        keys(key)
        menu = wait_for(opened, 5)
        if menu is None:  # a key pressed while the window was still taking the focus
            print(f"{lang}: no menu after {key}; pressed again", flush=True)
            keys(key)
            menu = wait_for(opened, 10)
        listener.deregister("object:state-changed:showing")
        check(menu is not None, f"{lang}: {key} opens the field's context menu")
        if menu is None:
            return
        items = [n.get_name() for n in children(menu) if role(n) == Role.MENU_ITEM]
        print(f"{lang}: the field's context menu: {' | '.join(items)}", flush=True)
        for word in ("复制", "粘贴"):
            check(any(word in item for item in items), f"{lang}: the menu has {word}")
        keys("Escape")
    finally:
        app.terminate()
        try:
            app.wait(10)
        except subprocess.TimeoutExpired:
            app.kill()


def main():
    program = sys.argv[1]
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    window_manager = subprocess.Popen(["openbox", "--sm-disable"], stderr=subprocess.DEVNULL)
    time.sleep(1)
    Atspi.init()
    text_events = []
    listener = Atspi.EventListener.new(lambda event: text_events.append(event.type))
    for kind in ("object:text-changed:insert", "object:text-caret-moved"):
        listener.register(kind)
    events = []
    recorder = Atspi.EventListener.new(events.append)
    for kind in ("object:state-changed:showing", "object:text-caret-moved",
                 "object:text-selection-changed"):
        recorder.register(kind)

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    app = subprocess.Popen([program], env=environment)
    try:
        check_program(app, events, text_events)
        for lang in ("C.UTF-8", "zh_CN.UTF-8"):
            check_qt_own_texts(program, lang)
    finally:
        if app.poll() is None:
            app.kill()
        launcher.terminate()
        window_manager.terminate()


def check_program(app, events, text_events):
    desktop = Atspi.get_desktop(0)
    window = wait_for(lambda: find(desktop, "Tessivar 诉讼费用计算器", showing=False))
    check(window is not None, "the window appears on the AT-SPI bus")
    if window is None:
        return
    check(role(window) == Role.FRAME, f"the window is a frame, not a {window.get_role_name()}")
    wait_for(lambda: Atspi.StateType.ACTIVE in states(window), 5)
    check(Atspi.StateType.ACTIVE in states(window), "the window is active")

    tabs = find(window, None, Role.PAGE_TAB_LIST)
    check(tabs is not None, "the tab row is a page tab list")
    for tab_name, amount_name, fee_name, amount, fee in PAGES:
        amount_field, fee_field = open_page(window, tabs, tab_name, amount_name, fee_name)
        if amount_field is None or fee_field is None:
            continue
        for name, expected_role in ((amount_name, Role.TEXT), (fee_name, Role.TEXT),
                                    ("计算", Role.PUSH_BUTTON), ("反算标的", Role.PUSH_BUTTON),
                                    ("退出", Role.PUSH_BUTTON)):
            control = find(window, name, expected_role)
            check(control is not None, f"{tab_name}: {expected_role.value_nick} {name}")
            if control is None:
                continue
            check({Atspi.StateType.FOCUSABLE, Atspi.StateType.SHOWING} <= states(control),
                  f"{tab_name}: {name} focusable and showing")
            check(has_active_top_level(control), f"{tab_name}: {name} under an active window")
            check(role(control.get_parent()) != Role.FRAME,
                  f"{tab_name}: {name} inside a panel, not a frame")
        events.clear()
        calculate(window, amount_field, amount)
        shown = wait_for(lambda: text_of(fee_field) == fee and fee, 5)
        check(shown == fee, f"{tab_name}: {amount} gives {fee}, read back "
                            f"{text_of(fee_field)!r}")
        # Heard without moving the focus: a notification appears.
        check(wait_for(lambda: announced(events, f"{fee_name} {fee}"), 5),
              f"{tab_name}: the result is announced as {fee_name} {fee!r}")
        # The fee is described in one short line that leads to Shift+F1,
        # not by its whole breakdown at every visit.
        described = wait_for(lambda: "Shift+F1" in (fee_field.get_description() or ""), 5)
        description = fee_field.get_description() or ""
        check(described and "\n" not in description,
              f"{tab_name}: the fee is described in one short line, not {description!r}")
        # The tab list keeps its own name whichever tab is current.
        check(tabs.get_name() == "页面", f"{tab_name}: the tab list is named 页面, not {tabs.get_name()!r}")

    # A reader's every question on a field, on the last page shown: with Qt's
    # own line-edit interface the word at the end of "150000" hung the program.
    if amount_field is not None:
        Atspi.set_timeout(10000, 10000)  # a hang fails the check instead of stalling it
        answering = all(check_text_questions(amount_field, text)
                        for text in ("", "0", "3300", "150000", "1e+15", "数值超出范围", "<10000"))
        if not answering:
            return
        check_caret_and_selection(amount_field, events)

    check_fee_lines(window, tabs, events)

    text_events.clear()
    press(find(tabs, "执行标准", Role.PAGE_TAB, showing=False))
    view = wait_for(lambda: find(window, "诉讼费用交纳办法", Role.TEXT), 5)
    check(view is not None, "the regulation is a text view")
    pump(2)
    print(f"first showing of the regulation: {len(text_events)} text events", flush=True)
    check(len(text_events) <= 4, f"the regulation arrives in one piece, not in {len(text_events)} events")
    if view is not None:
        check("第五十六条" in text_of(view), "the regulation's text is read")
        check_regulation_caret(view, events)

    press(find(tabs, "版权", Role.PAGE_TAB, showing=False))
    exit_label = wait_for(lambda: find(window, "退出", Role.PUSH_BUTTON), 5)
    check(exit_label is not None, "the credits page's exit label is a button")
    if exit_label is not None:
        check(Atspi.StateType.FOCUSABLE in states(exit_label), "the exit label takes the focus")
        press(exit_label)
    try:
        code = app.wait(10)
    except subprocess.TimeoutExpired:
        code = None
    check(code == 0, f"pressing the exit label ends the program (exit code {code})")


if __name__ == "__main__":
    main()
    sys.exit(summary())
