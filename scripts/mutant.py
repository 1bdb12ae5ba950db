#!/usr/bin/env python3
"""Applies a mutant rule to a tree, or undoes it.

A rule (tests/mutants/*.mutant) is a fault written against the code's text, not its line
numbers, so that it keeps applying while the code around it moves:

    # <the fault>
    # tests: <a ctest -R pattern naming the tests that must catch it>
    @@ <file>
     <a line kept, to tell the place apart>
    -<a line the fault takes out>
    +<a line the fault puts in>

Each "@@" block is one change: its " " and "-" lines, in order, must occur exactly once in the
file, and become its " " and "+" lines. A block may name the same file as another.

    mutant.py tests <rule>          prints the pattern
    mutant.py apply <rule> <tree>   changes the tree, keeping the old files under <tree>/../originals
    mutant.py undo <tree>           puts the old files back
    mutant.py sync <tree>           makes the tree a copy of the files git tracks here
"""
import os
import shutil
import subprocess
import sys


class RuleError(Exception):
    pass


def parse(path):
    tests = None
    changes = []
    with open(path, encoding="utf-8") as rule:
        for number, line in enumerate(rule.read().split("\n"), 1):
            if line.startswith("# tests: "):
                tests = line[len("# tests: "):]
            elif line.startswith("#") and not changes:
                continue
            elif line.startswith("@@ "):
                changes.append((line[3:].strip(), [], []))
            elif not changes:
                if line:
                    raise RuleError(f"{path}:{number}: text before the first '@@ <file>'")
            elif line[:1] in (" ", "-", "+"):
                _, old, new = changes[-1]
                if line[0] != "+":
                    old.append(line[1:])
                if line[0] != "-":
                    new.append(line[1:])
            elif line == "":
                continue
            else:
                raise RuleError(f"{path}:{number}: a line must start with ' ', '-', '+' or '@@'")
    if not tests:
        raise RuleError(f"{path}: no '# tests: <pattern>' line")
    if not changes:
        raise RuleError(f"{path}: no change")
    return tests, changes


def apply(path, tree):
    _, changes = parse(path)
    originals = os.path.join(os.path.dirname(os.path.abspath(tree)), "originals")
    shutil.rmtree(originals, ignore_errors=True)
    texts = {}
    for name, old, new in changes:
        file = os.path.join(tree, name)
        if name not in texts:
            if not os.path.isfile(file):
                raise RuleError(f"{path}: {name} does not exist")
            with open(file, encoding="utf-8") as source:
                texts[name] = source.read()
        # Whole lines only: a leading newline keeps a line from matching the end of a longer one.
        find, replace = "".join("\n" + line for line in old), "".join("\n" + line for line in new)
        text = "\n" + texts[name]
        count = text.count(find + "\n")
        if count != 1:
            where = "nowhere" if count == 0 else f"{count} times"
            raise RuleError(f"{path}: the text of a change to {name} is found {where}:{find}")
        texts[name] = text.replace(find + "\n", replace + "\n")[1:]
    for name, text in texts.items():
        kept = os.path.join(originals, name)
        os.makedirs(os.path.dirname(kept), exist_ok=True)
        shutil.copy2(os.path.join(tree, name), kept)
        with open(os.path.join(tree, name), "w", encoding="utf-8") as source:
            source.write(text)


def undo(tree):
    originals = os.path.join(os.path.dirname(os.path.abspath(tree)), "originals")
    for folder, _, files in os.walk(originals):
        for file in files:
            kept = os.path.join(folder, file)
            # Written anew, so that the build sees the file newer than what the mutant built.
            with open(kept, "rb") as source, open(
                os.path.join(tree, os.path.relpath(kept, originals)), "wb"
            ) as target:
                target.write(source.read())
    shutil.rmtree(originals, ignore_errors=True)


def sync(tree):
    """Writes only the files whose bytes differ, with the time of now, so that a build of the copy
    remakes what they changed, and only that, whatever it built from the copy before."""
    tracked = subprocess.run(["git", "ls-files", "-z"], capture_output=True, check=True).stdout
    for name in tracked.decode("utf-8", "surrogateescape").split("\0"):
        if not name or not os.path.isfile(name):
            continue
        target = os.path.join(tree, name)
        with open(name, "rb") as source:
            text = source.read()
        if os.path.isfile(target):
            with open(target, "rb") as old:
                if old.read() == text:
                    continue
        os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
        with open(target, "wb") as copy:
            copy.write(text)
        shutil.copymode(name, target)


def main(argv):
    try:
        if len(argv) == 3 and argv[1] == "tests":
            print(parse(argv[2])[0])
        elif len(argv) == 4 and argv[1] == "apply":
            apply(argv[2], argv[3])
        elif len(argv) == 3 and argv[1] == "undo":
            undo(argv[2])
        elif len(argv) == 3 and argv[1] == "sync":
            sync(argv[2])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except RuleError as error:
        print(f"mutant: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
