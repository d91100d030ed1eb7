#!/usr/bin/python3
"""Runs Orca, the screen reader, over Tessivar's window and checks what it says.

Run inside an X server and a private D-Bus session, as the test harness
gives it:
    tests/clean-session.sh desktop -- check_orca.py TESSIVAR
It starts the AT-SPI bus, openbox and Orca itself, with speech off and every
utterance written to a log by an orca-customizations.py in a settings folder
of its own; then it starts the program, drives it with xdotool from the
keyboard alone, as a blind user would, and checks the log step by step.
Prints what Orca said at each step, then "N passed, N failed"; exits 77
(skipped) where Orca cannot run, non-zero on any failure."""

import os
import re
import subprocess
import sys
import tempfile
import time

from tally import check, keys, summary

SKIPPED = 77

# Orca's speech goes to a log instead of a synthesizer (there is no audio
# device). Speech stays on in the preferences: switched off there, Orca
# generates no speech for what it presents as a message. With no speech
# server, every Orca logs each utterance as "SPEECH OUTPUT: '…'": Orca 43 of
# Debian 12 through the "speech" logger, Orca 48 of Debian 13 through its
# debug module; the customization copies those lines, whichever way they come.
CUSTOMIZATIONS = """\
import logging
import orca.debug
import orca.speech

_log = open({log!r}, "a", encoding="utf-8", buffering=1)

_handler = logging.StreamHandler(_log)
_handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(_handler)

if hasattr(orca.debug, "print_message"):
    _print_message = orca.debug.print_message

    def _print_and_log(level, text, *more, **named):
        if isinstance(text, str) and text.startswith("SPEECH OUTPUT: "):
            _log.write(text + "\\n")
        return _print_message(level, text, *more, **named)

    orca.debug.print_message = _print_and_log
orca.speech.init = lambda: None  # no speech server, no synthesizer
"""

# One entry of the log; an utterance may span lines. A key's echo is logged
# with its voice settings after it.
ENTRY = re.compile(r"^SPEECH OUTPUT: ", re.MULTILINE)
UTTERANCE = re.compile(r"'(.*)'(?: voice=\w+| \{.*\}| None)?\s*$", re.DOTALL)


class SpeechLog:
    """What Orca has said so far, one utterance an entry."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def all(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                entries = ENTRY.split(log.read())[1:]
        except FileNotFoundError:
            return []
        return [m.group(1) for m in map(UTTERANCE.match, entries) if m]

    def new(self):
        """What was said since the last call."""
        said = self.all()
        fresh, self.seen = said[self.seen:], len(said)
        return fresh

    def wait_for(self, wanted, seconds):
        """Waits until an utterance since the last new() holds `wanted`."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if any(holds(said, wanted) for said in self.all()[self.seen:]):
                return True
            time.sleep(0.05)
        return False

    def settle(self, quiet=1.0, seconds=15):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        end = time.monotonic() + seconds
        count, since = len(self.all()), time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.05)
            now = len(self.all())
            if now != count:
                count, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return


def holds(said, wanted):
    """Whether an utterance holds a text, or matches a pattern."""
    return wanted in said if isinstance(wanted, str) else wanted.search(said) is not None


def button(name):
    """A button as Orca names it: "push button" in Orca 43, "button" in 48."""
    return re.compile(re.escape(name) + r" (push )?button")


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "200", text], check=True)


def spoken_words(said):
    return " | ".join(said)


def right_click(x, y):
    """Opens a context menu with the pointer at a point of the window, as
    openbox shows it; the pointer then leaves the window, so that no tool
    tip opens under it."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tessivar"],
                            capture_output=True, text=True, check=True).stdout.split()[0]
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "3"],
                   check=True)


def pointer_away():
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)


# What a calculation says of a text it read only in part.
NOTE = re.compile("注意")
# The window's name, said again after a menu's item when Qt told its
# activation once more as the menu opened.
WINDOW = re.compile("Tessivar 诉讼费用计算器")
# A number said on its own, or "selected" on its own: the field's value told
# apart from the field, before it.
ALONE = re.compile(r"^(\d+|selected)$")
# What a field leaving its selection said, on Tab or a tab switch.
UNSELECTED = re.compile("(?i)text unselected")
# The fee field, in window pixels.
FEE_FIELD = (200, 116)

# Each step: what it is, what to do, a text Orca must say (waited for), texts
# it must say as well and patterns it must not say. Orca speaks roles in English under
# the C.UTF-8 locale, and every name as the program gives it.
STEPS = [
    ("Ctrl+Tab twice", lambda: keys("ctrl+Tab", "ctrl+Tab"), "财产案件", [], []),
    ("Tab into the amount field", lambda: keys("Tab"), "诉讼  标的",
     ["输入诉讼标的，单位为元"], []),
    ("Shift+F10 in the empty field, every item disabled", lambda: keys("shift+F10"),
     re.compile("撤消"), [], [WINDOW]),
    ("Escape, typing 150000", lambda: (keys("Escape"), typed("150000")), "0", ["1", "5"], []),
    ("Tab, Tab to 计算", lambda: keys("Tab", "Tab"), button("计算"), [], []),
    ("Space on 计算", lambda: keys("space"), "案件受理费 3300", [], [NOTE]),
    ("Shift+Tab to the fee field", lambda: keys("shift+Tab"), "3300 selected",
     ["由诉讼标的算得，按 Shift+F1 听取计算过程"],
     [re.compile(r"(?<!\d)330(?!\d)"), re.compile("合计"), ALONE]),
    ("Shift+F1 in the fee field", lambda: keys("shift+F1"), "合计 3300元", ["案件受理费："], []),
    ("Shift+F10 in the fee field", lambda: keys("shift+F10"), re.compile("(剪切|复制)"), [],
     [WINDOW]),
    ("Escape, Ctrl+Shift+C in the fee field", lambda: keys("Escape", "ctrl+shift+c"),
     "已复制计算过程", [], []),
    ("Right click in the fee field", lambda: right_click(*FEE_FIELD), re.compile("撤消"), [],
     [WINDOW]),
    ("Escape from the menu", lambda: (keys("Escape"), pointer_away()), "escape", [], []),
    ("Shift+Tab to the amount field", lambda: keys("shift+Tab"), "150000 selected", [],
     [re.compile(r"(?<!\d)15000(?!\d)"), ALONE, UNSELECTED]),
    ("Ctrl+Left", lambda: keys("ctrl+Left"), "150000", [], []),
    ("Ctrl+Right to the end", lambda: keys("ctrl+Right"), "150000", [], []),
    ("Ctrl+A, typing 1,500,000", lambda: (keys("ctrl+a"), typed("1,500,000")), "0", [], []),
    ("Ctrl+Shift+C after the edit", lambda: keys("ctrl+shift+c"), "没有可复制的计算过程", [], []),
    ("Tab, Tab to 计算", lambda: keys("Tab", "Tab"), button("计算"), [], []),
    ("Space on 计算 with 1,500,000", lambda: keys("space"), "案件受理费 50",
     ["注意：诉讼标的读入 1；“,500,000” 未计入"], []),
    ("Shift+Tab twice to the amount field", lambda: keys("shift+Tab", "shift+Tab"), "1 selected",
     [], [ALONE, UNSELECTED]),
    ("Tab to the fee field, typing 50", lambda: (keys("Tab"), typed("50")), "0", [], []),
    ("Tab, Tab to 反算标的", lambda: keys("Tab", "Tab"), button("反算标的"), [], []),
    ("Space on 反算标的", lambda: keys("space"), "诉讼标的 10000", [], []),
    ("Ctrl+PageDown to 执行案件", lambda: keys("ctrl+Next"), "执行案件 page tab", [],
     [UNSELECTED]),
    ("Tab to 反算标的", lambda: keys("Tab"), button("反算标的"), [], []),
    ("Space on 反算标的 with no fee", lambda: keys("space"), "执行标的 <10000",
     ["“<10000”表示执行标的可以是不超过1万元的任一数额"], []),
    ("Ctrl+PageDown to 诉讼保全", lambda: keys("ctrl+Next"), "诉讼保全 page tab", [], []),
    ("Tab, Tab to the fee field, typing 5000", lambda: (keys("Tab", "Tab"), typed("5000")), "0",
     [], []),
    ("Tab, Tab to 反算标的", lambda: keys("Tab", "Tab"), button("反算标的"), [], []),
    ("Space on 反算标的 with 5000", lambda: keys("space"), "保全标的 >896000", [], [NOTE]),
    ("Shift+Tab to 计算", lambda: keys("shift+Tab"), button("计算"), [], []),
    ("Space on 计算 with the marker", lambda: keys("space"), "保全费 30",
     ["注意：保全标的读入 0；“>896000” 未计入：这是“反算标的”得出的范围"], []),
    ("Shift+Tab to the fee field, typing 6000", lambda: (keys("shift+Tab", "ctrl+a"), typed("6000")),
     "0", [], []),
    ("Tab, Tab to 反算标的", lambda: keys("Tab", "Tab"), button("反算标的"), [], []),
    ("Space on 反算标的 with 6000", lambda: keys("space"), "保全标的 1096000",
     ["保全费最多不超过 5000元，这一数额不会出现"], []),
    ("Ctrl+PageDown to the regulation", lambda: keys("ctrl+Next"), "执行标准 page tab", [], []),
    ("Tab into the regulation", lambda: keys("Tab"), "诉讼费用交纳办法 read only text", [], []),
    ("Down", lambda: keys("Down"), "第一章", [], []),
    ("Down again", lambda: keys("Down"), "第一条", [], []),
    ("PageDown", lambda: keys("Next"), "", [], []),  # any line
    ("Ctrl+PageDown to the credits", lambda: keys("ctrl+Next"), "版权 page tab", [], []),
    ("Tab to the exit label", lambda: keys("Tab"), button("退出"), [], []),
]


def run_steps(log, app):
    for title, action, awaited, musts, must_nots in STEPS:
        log.new()
        action()
        check(log.wait_for(awaited, 20), f"{title}: Orca says {getattr(awaited, 'pattern', awaited)!r}")
        log.settle()
        said = log.new()
        print(f"{title}: {spoken_words(said)}", flush=True)
        for must in musts:
            check(any(holds(s, must) for s in said), f"{title}: Orca says {must!r}")
        for must_not in must_nots:
            found = [s for s in said if must_not.search(s)]
            check(not found, f"{title}: Orca must not say {found}")
        check(app.poll() is None, f"{title}: the program still runs")
        if app.poll() is not None:
            break


def orca_can_run():
    try:
        subprocess.run(["orca", "--version"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        return "Orca is not installed (Debian's orca)"
    try:
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                capture_output=True, text=True).stdout.split()
    except OSError:  # no pgrep: Orca's own look for others finds none either
        others = []
    if others:
        # Orca refuses to start beside another Orca of the same user, and
        # replacing it (orca --replace) would end a reader someone uses.
        return f"another Orca of this user runs already (pid {', '.join(others)})"
    return None


def main():
    program = sys.argv[1]
    # check_orca.py TESSIVAR [DEBUG_FILE]: Orca's own debug output, to see why.
    debug = ["--debug", "--debug-file", sys.argv[2]] if len(sys.argv) > 2 else []
    reason = orca_can_run()
    if reason:
        print(f"skipped: {reason}", flush=True)
        return SKIPPED

    work = tempfile.mkdtemp(prefix="orca-", dir=os.environ.get("HOME"))
    prefs = os.path.join(work, "orca")
    os.makedirs(prefs)
    speech_log = os.path.join(work, "speech.log")
    with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as out:
        out.write(CUSTOMIZATIONS.format(log=speech_log))
    log = SpeechLog(speech_log)

    started = []
    try:
        started.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher",
                                         "--launch-immediately"]))
        started.append(subprocess.Popen(["openbox", "--sm-disable"],
                                        stderr=subprocess.DEVNULL))
        orca = subprocess.Popen(["orca", "--user-prefs", prefs, "--disable", "braille",
                                 *debug],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(orca)
        ready = log.wait_for("Screen reader on", 60)
        check(ready, "Orca starts and says it is on")
        if not ready:
            return summary()
        log.new()

        # Orca has switched accessibility on for the session, as a desktop
        # does: the program needs nothing of its own to be read.
        app = subprocess.Popen([program])
        started.append(app)
        opened = log.wait_for("Tessivar", 30)
        check(opened, "Orca names the window when it opens")
        log.settle()
        print(f"the window opens: {spoken_words(log.new())}", flush=True)
        if not opened:
            return summary()

        run_steps(log, app)

        # Orca stops before the program ends: a reader's calls still arriving
        # while the program tears down its bus connection once made libdbus
        # leave a message unfreed at exit under the sanitizers.
        orca.terminate()
        orca.wait(15)
        keys("space")
        try:
            code = app.wait(15)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"Space on the exit label ends the program (exit code {code})")
    finally:
        # Only what this check started, newest first.
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
    return summary()


if __name__ == "__main__":
    sys.exit(main())
