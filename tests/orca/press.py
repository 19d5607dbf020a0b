#!/usr/bin/env python3
"""Presses a menu item of the running game through the accessibility bus, as a screen
reader's own command does: no key travels, so none can land in a menu it was not meant
for on a loaded machine.

Usage: press.py PID NAME. Exits 0 when the item was pressed, 1 otherwise.
"""
import os
import sys
import time

import pyatspi

pid, name = int(sys.argv[1]), sys.argv[2]


def items(node):
    if node.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM) and node.name == name:
        yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from items(child)



def press():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != pid:
                continue
            for item in items(app):
                action = item.queryAction()
                for i in range(action.nActions):
                    if action.getName(i) == "Press":
                        action.doAction(i)
                        return True
        except Exception:
            pass
    return False


def alive():
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False


# The item may not be there yet (a menu shown by a key the game has still to take): it is
# looked for as long as the game runs.
while not press():
    if not alive():
        print("no menu item %r to press in the game, which has ended" % name)
        sys.exit(1)
    time.sleep(0.1)
