#!/usr/bin/env python3
"""Makes a mutant at every site of the named folders where an operator applies, runs each
against the unit suites and what lives through them against the end-to-end runs, and fails
unless every mutant that lives is explained.

    sweep.py FOLDER...          e.g. sweep.py engine dialogs platform/text
    sweep.py --list FOLDER...   only prints the mutants, one line each

The operators, each a change a slip of the hand makes:
    flip     a comparison made its opposite (< to >=, == to !=)
    strict   a comparison made strict or loose (< to <=, >= to >)
    logic    && and || swapped
    bound    an integer constant made one more
    negate   the condition of an if or a while negated
    drop     a statement of one line that calls or assigns left out

Each mutant is written as a rule of scripts/mutant.py into build-sweep/rules/ and run by
scripts/mutants.sh, which rebuilds only what it touches. A mutant that does not build is counted
apart. One that lives must be named in tests/mutants/equivalent.txt, with one line saying why
nothing that a user, a file or another program sees can tell it from the code, or which other
stage of the test command catches it:

    @@ <file>
     <the lines above it that its rule keeps, if any>
    -<the line as it is>
    +<the line as the mutant makes it, if any>
    = <why it changes nothing anyone could notice>

Prints the survivors that are not explained, and per folder: mutants, killed, not built,
explained, unexplained. Exits 1 while any survivor is unexplained. Sources only for Windows are
left to the Windows stage's own faults, since this tree does not build them.
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RULES = os.path.join(ROOT, "build-sweep", "rules")
EQUIVALENT = os.path.join(ROOT, "tests", "mutants", "equivalent.txt")
SKIPPED_FOLDERS = ("platform/win32",)

FLIPS = {"<": ">=", "<=": ">", ">": "<=", ">=": "<", "==": "!=", "!=": "=="}
STRICT = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
# A binary operator as clang-format writes it, with a space on each side; template brackets,
# shifts and arrows have none.
COMPARISON = re.compile(r"(?<= )(<=|>=|==|!=|<|>)(?= )")
LOGIC = re.compile(r"(?<= )(&&|\|\|)(?= )")
INTEGER = re.compile(r"(?<![\w.'])(\d+)([uUlL]*)(?![\w.'])")
CONDITION = re.compile(r"\b(if|while) \(")
# The start of a declaration: a type and then a name.
DECLARATION = re.compile(r"^(?:[\w:]+(?:<[^;]*>)?[\s*&]+)+[\w]+\s*[=({;\[]")
NOT_DROPPED = ("return", "break", "continue", "case", "default", "using", "namespace",
               "typedef", "static_assert", "goto", "else", "public", "private", "protected")


def masked(text):
    """The text with comments and the insides of literals blanked, each character kept in place,
    so that an operator is found in code only."""
    out = list(text)
    i, n = 0, len(text)

    def blank(start, end):
        for k in range(start, end):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            blank(i, end)
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            blank(i, end)
            i = end
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            blank(i + 1, end)
            i = end
        elif text[i] in "\"'":
            quote, k = text[i], i + 1
            while k < n and text[k] != quote and text[k] != "\n":
                k += 2 if text[k] == "\\" else 1
            blank(i + 1, k)
            i = k + 1
        else:
            i += 1
    return "".join(out)


def closing_paren(line, start):
    depth = 0
    for k in range(start, len(line)):
        depth += {"(": 1, ")": -1}.get(line[k], 0)
        if depth == 0:
            return k
    return -1


def mutations(code):
    """(operator, new line) for each mutant of one line, as its masked text shows."""
    stripped = code.strip()
    if not stripped or stripped.startswith("#"):
        return
    for match in COMPARISON.finditer(code):
        a, b = match.span()
        yield "flip", b, (a, b, FLIPS[match.group(1)])
        if match.group(1) in STRICT:
            yield "strict", b, (a, b, STRICT[match.group(1)])
    for match in LOGIC.finditer(code):
        a, b = match.span()
        yield "logic", b, (a, b, "||" if match.group(1) == "&&" else "&&")
    for match in INTEGER.finditer(code):
        a, b = match.span(1)
        yield "bound", b, (a, b, str(int(match.group(1)) + 1))
    for match in CONDITION.finditer(code):
        start = match.end() - 1
        end = closing_paren(code, start)
        if end > 0:
            yield "negate", start, [(start + 1, start + 1, "!("), (end, end, ")")]
    if (stripped.endswith(";") and not stripped.startswith(NOT_DROPPED)
            and not DECLARATION.match(stripped) and ("(" in stripped or "=" in stripped)
            and stripped.count("(") == stripped.count(")") and not stripped.startswith(("}", ")"))):
        yield "drop", 0, None


def edited(line, edits):
    if isinstance(edits, tuple):
        edits = [edits]
    for a, b, text in sorted(edits, reverse=True):
        line = line[:a] + text + line[b:]
    return line


def statement_starts(masked_lines, index):
    """Whether the line begins a statement rather than continuing the one above."""
    for k in range(index - 1, -1, -1):
        above = masked_lines[k].strip()
        if above:
            return above.endswith((";", "{", "}", ":")) or above.startswith("#")
    return True


def sources(folders):
    listed = subprocess.run(["git", "ls-files", "-z", "--", *folders], cwd=ROOT,
                            capture_output=True, check=True).stdout.decode().split("\0")
    return [name for name in listed if name.endswith((".cpp", ".h"))
            and not name.startswith(SKIPPED_FOLDERS)]


def rules(folders):
    """Every mutant of the folders: (name, file, line number, operator, old lines, new lines)."""
    made = []
    for name in sources(folders):
        with open(os.path.join(ROOT, name), encoding="utf-8") as source:
            text = source.read()
        lines, masks = text.split("\n"), masked(text).split("\n")
        for number, (line, code) in enumerate(zip(lines, masks)):
            for operator, _, edits in mutations(code):
                if operator == "drop" and not statement_starts(masks, number):
                    continue
                new = [] if edits is None else [edited(line, edits)]
                # Lines above, as many as it takes for the text to occur once in the file.
                above = 0
                while above < number and text.count("\n".join(lines[number - above:number + 1])
                                                    + "\n") > 1:
                    above += 1
                context = lines[number - above:number]
                made.append((f"{len(made) + 1:04d}-{operator}", name, number + 1, operator,
                             context, line, new))
    return made


def write_rule(rule, tests):
    """The rule of a mutant for the tests a pattern names ("." names the unit suites alone)."""
    number, name, line_number, operator, context, old, new = rule
    path = os.path.join(RULES, number + ".mutant")
    with open(path, "w", encoding="utf-8") as out:
        out.write(f"# {operator} at {name}:{line_number}\n# tests: {tests}\n@@ {name}\n")
        out.writelines(f" {line}\n" for line in context)
        out.write(f"-{old}\n")
        out.writelines(f"+{line}\n" for line in new)
    return path


def explained():
    """The survivors explained, each by its file and the lines of its rule."""
    known = set()
    if not os.path.exists(EQUIVALENT):
        return known
    with open(EQUIVALENT, encoding="utf-8") as listing:
        for block in listing.read().split("\n@@ ")[1:]:
            lines = block.split("\n")
            if not any(line.startswith("= ") for line in lines):
                sys.exit(f"sweep: {EQUIVALENT}: the entry for {lines[0]} says not why")
            known.add(block_key(lines[0].strip(), lines[1:]))
    return known


def block_key(name, lines):
    return (name, tuple(line for line in lines if line[:1] in (" ", "-", "+")))


def rule_block(rule):
    """The lines of a rule after its "@@ <file>", as an entry of the explained ones has them."""
    _, _, _, _, context, old, new = rule
    return [f" {line}" for line in context] + [f"-{old}"] + [f"+{line}" for line in new]


def run(paths):
    """What killed each mutant, by its number: a test's name, NOT-BUILT or SURVIVED."""
    finished = subprocess.run(["bash", "scripts/mutants.sh", "--sweep", *paths], cwd=ROOT,
                              stdout=subprocess.PIPE, text=True)
    outcome = {}
    for row in finished.stdout.split("\n"):
        print(row, flush=True)
        fields = row.split()
        if fields and re.fullmatch(r"\d{4}-\w+", fields[0]):
            outcome[fields[0]] = fields[1]
    if finished.returncode == 2:
        sys.exit(2)
    return outcome


def main(argv):
    listing = argv[1:2] == ["--list"]
    folders = argv[2:] if listing else argv[1:]
    if not folders:
        print(__doc__, file=sys.stderr)
        return 2
    made = rules(folders)
    if listing:
        for number, name, line_number, operator, _, old, new in made:
            print(f"{number} {name}:{line_number} {old.strip()}  =>  {new[0].strip() if new else ''}")
        return 0
    os.makedirs(RULES, exist_ok=True)
    for old_rule in os.listdir(RULES):
        os.remove(os.path.join(RULES, old_rule))
    known = explained()

    def key(rule):
        return block_key(rule[1], rule_block(rule))

    # The unit suites first, since they take seconds; what lives through them and is not
    # explained then meets the end-to-end runs, which stop at their first failure.
    outcome = run([write_rule(rule, ".") for rule in made])
    alive = [rule for rule in made if outcome.get(rule[0]) == "SURVIVED" and key(rule) not in known]
    if alive:
        outcome.update(run([write_rule(rule, "^end_to_end") for rule in alive]))
    figures = {}
    unexplained = []
    for rule in made:
        number, name, line_number, operator, _, old, new = rule
        folder = next(f for f in folders if name.startswith(f.rstrip("/") + "/"))
        counts = figures.setdefault(folder, {"mutants": 0, "killed": 0, "not built": 0,
                                             "explained": 0, "unexplained": 0})
        counts["mutants"] += 1
        result = outcome[number]
        if result == "NOT-BUILT":
            counts["not built"] += 1
        elif result != "SURVIVED":
            counts["killed"] += 1
        elif key(rule) in known:
            counts["explained"] += 1
        else:
            counts["unexplained"] += 1
            unexplained.append("\n".join([f"# {number}: {operator} at {name}:{line_number}",
                                           f"@@ {name}", *rule_block(rule), "= "]))
    if unexplained:
        print(f"Survivors with neither a test that kills them nor a word in {EQUIVALENT}:")
        print("\n\n".join(unexplained))
    print(f"{'folder':<20} " + " ".join(f"{k:>11}" for k in next(iter(figures.values()))))
    for folder, counts in figures.items():
        print(f"{folder:<20} " + " ".join(f"{v:>11}" for v in counts.values()))
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
