#!/usr/bin/python3
"""Prints the accessible children of a program's window as a screen reader meets them, one a line:
role, name and the states that matter. Waits up to 30 s for the window to appear.
    atspi_tree.py <application name> <window name>"""
import sys
import time

import pyatspi

STATES = [("checked", pyatspi.STATE_CHECKED), ("editable", pyatspi.STATE_EDITABLE),
          ("read-only", pyatspi.STATE_READ_ONLY)]


def find_window(application, title):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != application:
            continue
        for window in app:
            if window is not None and window.name == title:
                return window
    return None


def main():
    application, title = sys.argv[1], sys.argv[2]
    deadline = time.monotonic() + 30
    window = find_window(application, title)
    while window is None and time.monotonic() < deadline:
        time.sleep(0.1)
        window = find_window(application, title)
    if window is None:
        sys.exit(f"no window '{title}' of '{application}' in the accessibility tree")
    for child in window:
        states = child.getState()
        marks = [name for name, state in STATES if states.contains(state)]
        print("|".join([child.getRoleName(), child.name] + marks))


main()
