#!/usr/bin/env python3
"""Reads the running game through the accessibility bus, as a screen reader does.

Usage: read_board.py PID. Exits 0 when the game reads as it should, 1 otherwise.
"""
import os
import sys
import time

import pyatspi

pid = int(sys.argv[1])


def running():
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False


def until(holds):
    """Waits for as long as the game runs until holds() is true; whether it came true."""
    while not holds():
        if not running():
            return holds()
        time.sleep(0.05)
    return True


def game_app():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:
            pass
    return None


def find_app():
    until(lambda: game_app() is not None)
    return game_app()


def walk(node, out):
    out.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, out)
    return out


def fail(text):
    print("FAIL: " + text)
    sys.exit(1)


app = find_app()
if app is None:
    fail("the game did not appear on the accessibility bus")

nodes = walk(app, [])
windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
if [(w.getRole(), w.name) for w in windows] != [(pyatspi.ROLE_FRAME, "Сдвигайка")]:
    fail("the game's windows read %r" % [(w.getRoleName(), w.name) for w in windows])
buttons = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
cells = [n for n in buttons if n.description.startswith("ряд ")]
names = [n.name for n in cells]
expected = [str(k) for k in range(1, 16)] + ["пусто"]
if names != expected:
    fail("the board reads %r" % names)
places = [n.description for n in cells]
if places[6] != "ряд 2, столбец 3" or places[15] != "ряд 4, столбец 4":
    fail("the places read %r" % places)
def pressable(cell):
    action = cell.queryAction()
    return any(action.getName(i) == "Press" for i in range(action.nActions))
if any(pressable(n) for n in cells):
    fail("the locked board's tiles offer a press")

# The board has the keyboard from the start, and says what it is and how it is played.
boards = [n for n in nodes if n.name == "Игровое поле"]
if len(boards) != 1 or not boards[0].getState().contains(pyatspi.STATE_FOCUSED):
    fail("the board does not have the keyboard: %r" % [(n.getRoleName(), n.getState().getStates()) for n in boards])
if not boards[0].description.startswith("Стрелка сдвигает"):
    fail("the board does not say how it is played: %r" % boards[0].description)

# Menu items carry their shortcut keys, where a reader takes them from.
items = {n.name: n for n in nodes if n.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM)}
for name, key in [("Новая игра", "F2"), ("Выход", "Ctrl+Q"), ("Рекордсмены", "F3"), ("Звук", "F5")]:
    if name not in items:
        fail("no menu item %s among %r" % (name, sorted(items)))
    binding = items[name].queryAction().getKeyBinding(0)
    if binding.split(";")[-1] != key:
        fail("the menu item %s gives the key binding %r" % (name, binding))

new = [n for n in buttons if n.name == "Новая игра"]
if len(new) != 1:
    fail("no NEW button among %r" % [n.name for n in buttons])
clock = [n for n in nodes if n.getRole() == pyatspi.ROLE_LABEL and n.name == "000"]
if len(clock) != 1:
    fail("no clock reading 000")
every_name = [n.name for n in nodes]
if "Х-Настройки" in every_name or "Ускорить таймер" in every_name:
    fail("the hidden developer menu is offered")
if "Файл" not in every_name:
    fail("the menu bar is not read: %r" % every_name)

# Pressing NEW through the reader deals: the tiles take clicks, and the clock runs.
action = new[0].queryAction()
press = [i for i in range(action.nActions) if action.getName(i) == "Press"]
if not press:
    fail("the NEW button offers no press")
action.doAction(press[0])
if not until(lambda: [pressable(n) for n in cells] == [n.name != "пусто" for n in cells]):
    fail("pressing NEW did not unlock the board")
if not until(lambda: clock[0].name != "000"):
    fail("the clock still read 000 when the game ended")

# Pressing the tile above (or below) the blank slides it there, as a click does.
blank = [n.name for n in cells].index("пусто")
beside = blank - 4 if blank >= 4 else blank + 4
tile = cells[beside].name
tile_action = cells[beside].queryAction()
tile_action.doAction(0)
if not until(lambda: cells[blank].name == tile and cells[beside].name == "пусто"):
    fail("pressing tile %s did not slide it into the blank" % tile)

print("PASS: the board has the keyboard; the board, the clock, the NEW button and the menus with their keys read and press as they should; the hidden menu is not offered")
