#!/usr/bin/env python3
"""Prints every circle of includes among our own files and fails when there is one.

A file and its header are one module (dialog.h and dialog.cpp are "platform/dialog"), so that
dialog.cpp including win_app.h while win_app.cpp includes dialog.h counts as a circle.

    python3 scripts/include_cycles.py [folder...]     (default: every source folder)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def module(path):
    return str(path.with_suffix(""))


def graph(folders):
    edges = {}
    for folder in folders:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            source = module(path.relative_to(ROOT))
            for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
                if (ROOT / included).is_file() and module(pathlib.Path(included)) != source:
                    edges.setdefault(source, set()).add(module(pathlib.Path(included)))
            edges.setdefault(source, set())
    return edges


def circles(edges):
    """The strongly connected groups of more than one module (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def main():
    folders = sys.argv[1:] or ["engine", "platform", "help_viewer", "res", "dialogs", "app"]
    found = circles(graph(folders))
    for group in found:
        print("include circle: " + " <-> ".join(group))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
