#!/usr/bin/python3
"""The window as a screen reader reads it over the accessibility bus.

Starts the game (run_on_the_bus.sh gives it a desktop of its own), finds the
field as a table of 54 named squares, walks the keyboard's cursor with the
arrow keys and hears each square it reaches as the focus, then plays a square
with Space and hears the turn and the computer's answer told, as the
field's description and as a notification shown. The information panel's
values are named by their captions. Every wait is bounded; the game is ended
however the test ends.

    field_on_the_bus.py GAME ru|en
"""

import os
import re
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WORDS = {
    "ru": {"field": "Поле", "empty": "пусто", "person": "Игрок", "computer": "Компьютер",
           "to_move": "Ходит", "points": "Очки", "red": "красные"},
    "en": {"field": "Field", "empty": "empty", "person": "Player", "computer": "Computer",
           "to_move": "To move", "points": "Points", "red": "red"},
}
TIMEOUT = 20.0  # seconds for anything to happen


class Failure(Exception):
    pass


def pump(seconds):
    """Handles the bus's events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, check, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = check()
        if result:
            return result
        pump(0.05)
    raise Failure("no " + what + " within %.0f s" % timeout)


def find_all(root, predicate, found=None, depth=0):
    found = [] if found is None else found
    if root is None or depth > 30:
        return found
    try:
        if predicate(root):
            found.append(root)
        children = [root.getChildAtIndex(i) for i in range(root.childCount)]
    except Exception:  # an object gone while it was read
        return found
    for child in children:
        find_all(child, predicate, found, depth + 1)
    return found


def the_game():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower() == "bramblox":
            return app
    return None


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=10).stdout.split()


def focus_window():
    """Gives the game's window the keyboard: with no window manager on the
    private display, nothing else does."""
    windows = xdotool("search", "--onlyvisible", "--name", "^Bramblox$")
    if not windows:
        raise Failure("no window of the game on the display")
    xdotool("windowfocus", "--sync", windows[0])


def press(key_name):
    xdotool("key", key_name)


def main(game, language):
    words = WORDS[language]
    seen = []  # (kind, name or text) in the order told

    def on_event(event):
        try:
            if event.type.startswith("object:state-changed:focused") and event.detail1 == 1:
                seen.append(("focus", event.source.name))
            elif event.type.startswith("object:property-change:accessible-description"):
                seen.append(("told", event.source.description))
            elif (event.type.startswith("object:state-changed:showing") and event.detail1 == 1
                  and event.source.getRole() == pyatspi.ROLE_NOTIFICATION):
                seen.append(("notified", event.source.name))
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:focused", "object:property-change:accessible-description",
        "object:state-changed:showing")

    process = subprocess.Popen([game, "--lang", language], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               start_new_session=True)
    try:
        app = wait_for("game on the bus", the_game)
        tables = wait_for("field", lambda: find_all(
            app, lambda o: o.getRole() == pyatspi.ROLE_TABLE and o.name == words["field"]))
        field = tables[0]
        table = field.queryTable()
        if (table.nRows, table.nColumns, field.childCount) != (6, 9, 54):
            raise Failure("the field is %d x %d with %d children" % (table.nRows, table.nColumns, field.childCount))
        for row in range(6):
            for column in range(9):
                cell = table.getAccessibleAt(row, column)
                expected = "C%d R%d: %s" % (column + 1, row + 1, words["empty"])
                if cell.name != expected or cell.getRole() != pyatspi.ROLE_TABLE_CELL:
                    raise Failure("cell %d,%d is %r (%s), not %r" % (row, column, cell.name, cell.getRoleName(),
                                                                     expected))

        # A new game in single play, then the cursor: shown where it stands,
        # then moved, each square heard as the focus.
        focus_window()
        press("F2")
        wait_for("player to move", lambda: find_all(
            app, lambda o: o.name == "%s: %s" % (words["to_move"], words["person"])))
        del seen[:]
        for key, square in (("Left", "C5 R3"), ("Left", "C4 R3"), ("Down", "C4 R4"), ("Right", "C5 R4")):
            press(key)
            name = square + ": " + words["empty"]
            wait_for("focus on " + name, lambda: ("focus", name) in seen)

        # Space plays C5 R4; the turn and the computer's answer are told.
        press("space")
        mine = "%s: C5 R4." % words["person"]
        answer = re.compile(r"^%s: C\d R\d[.,].* %s: %s\.$" % (words["computer"], words["to_move"], words["person"]))
        wait_for("own move told", lambda: any(kind == "told" and text.startswith(mine) for kind, text in seen))
        wait_for("computer's answer told", lambda: any(kind == "told" and answer.match(text) for kind, text in seen))
        # Both again as the notification a screen reader speaks as it shows.
        wait_for("own move notified", lambda: any(kind == "notified" and text.startswith(mine) for kind, text in seen))
        wait_for("computer's answer notified", lambda: any(
            kind == "notified" and answer.match(text) for kind, text in seen))
        cell = table.getAccessibleAt(3, 4)
        if cell.name != "C5 R4: 1 %s, %s" % ("фишка" if language == "ru" else "chip", words["red"]):
            raise Failure("the square played reads %r" % cell.name)
        score = "%s, %s: " % (words["points"], words["person"])
        wait_for("score named by its caption", lambda: find_all(app, lambda o: o.name.startswith(score)))
        told = [text for kind, text in seen if kind == "told"]
        print("told:", told[-1])
        return 0
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        print("events seen:", seen, file=sys.stderr)
        return 1
    finally:
        end_game(process)


def end_game(process):
    if process.poll() is not None:
        return
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def too_long(*_):
    raise Failure("the whole test took too long")


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in WORDS:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    signal.signal(signal.SIGALRM, too_long)
    signal.alarm(120)
    sys.exit(main(sys.argv[1], sys.argv[2]))
