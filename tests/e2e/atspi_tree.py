#!/usr/bin/python3
"""Prints the accessible children of a program's window as a screen reader meets them, one a line:
role, name, the states that matter, the relations to other controls by their names, and the
first action with its key binding. Waits up to 30 s for the window to appear.
    atspi_tree.py <application name> <window name>"""
import sys
import time

import pyatspi

STATES = [("checked", pyatspi.STATE_CHECKED), ("editable", pyatspi.STATE_EDITABLE),
          ("read-only", pyatspi.STATE_READ_ONLY)]
RELATIONS = [("labelled-by", pyatspi.RELATION_LABELLED_BY),
             ("label-for", pyatspi.RELATION_LABEL_FOR),
             ("member-of", pyatspi.RELATION_MEMBER_OF),
             ("controls", pyatspi.RELATION_CONTROLLER_FOR),
             ("controlled-by", pyatspi.RELATION_CONTROLLED_BY)]


def find_window(application, title):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None or app.name != application:
            continue
        for window in app:
            if window is not None and window.name == title:
                return window
    return None


def describe_relations(child):
    by_type = {}
    for relation in child.getRelationSet():
        targets = [relation.getTarget(i) for i in range(relation.getNTargets())]
        by_type.setdefault(relation.getRelationType(), []).extend(
            target.name or target.getRoleName() for target in targets)
    return [f"{name}:{','.join(by_type[kind])}" for name, kind in RELATIONS if kind in by_type]


def describe_action(child):
    try:
        action = child.queryAction()
    except NotImplementedError:
        return []
    if action.nActions == 0:
        return []
    binding = action.getKeyBinding(0)
    return [action.getName(0) + (f"={binding}" if binding else "")]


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
        fields = [child.getRoleName(), child.name] + marks + describe_relations(child)
        print("|".join(fields + describe_action(child)))


main()
