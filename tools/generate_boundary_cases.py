#!/usr/bin/env python3
"""Writes the test data for text boundaries. Takes no arguments.

The cases are those of Unicode's current break tests that also hold in 5.0: those that no later
change to a class or a rule has touched.
"""

import re
import tempfile
import textwrap
from dataclasses import dataclass

from output import write
from unicode_database import Database

NOTICE = "// Generated from Unicode's break tests: run tools/generate_boundary_cases.py.\n"
EXPLANATION = "// One case a word: code points, between them | for a boundary and . for none.\n"


@dataclass
class Changes:
    """What is different since 5.0, as the comments of a test file name it."""

    classes: str = ""  # classes that are new
    characters: str = ""  # characters that have moved to another class
    rules: str = ""  # rules that are new
    sequences: tuple = ()  # patterns for the classes on which older and newer rules disagree


CHANGES = {
    "Grapheme": Changes(classes="Prepend RI ExtPict", rules="9.2 11.0 12.0 13.0"),
    "Word": Changes(
        classes="MidNumLet Hebrew_Letter Single_Quote Double_Quote RI ExtPict",
        characters="000B",
        rules="3.3 3.4",
    ),
    "Sentence": Changes(classes="SContinue", characters="00A0", sequences=("Lower ATerm Upper",)),
    "Line": Changes(
        classes="CB RI EB EM",
        characters="200D 231A 3000",
        rules="21.1 21.2 24.03",
        sequences=(
            "(BA|HY) GL",
            "(B2|BA|CL|CP30|EX|HY|IS|NS|PO|PR|SY) IN",
            "(AL|HL|CM|NU) OP",
            "CL (AL|HL|NU)",
            # The test file has its own rules for numbers.
            "(CL|CP30) (PO|PR)",
            "(PO|PR) (OP|OP30)",
            "(IS|SY) NU",
        ),
    ),
}


def has_sequence(classes, pattern):
    """Returns whether `pattern` occurs, with any marks and format characters between its parts."""
    # A class that the rules resolve to another is named after both, as in SA_AL.
    resolved = " ".join(name.rpartition("_")[2] for name in classes)
    return re.search(rf"\b{pattern.replace(' ', '( CM| FE)* ')}\b", resolved)


def holds_in_5_0(database, changes, characters, comment):
    classes = re.findall(r"\((\w+)\) [÷×]", comment)
    return (
        all(int(character, 16) in database.ages for character in characters)
        and set(characters).isdisjoint(changes.characters.split())
        and set(classes).isdisjoint(changes.classes.split())
        and set(re.findall(r"\[([\d.]+)\]", comment)).isdisjoint(changes.rules.split())
        and not any(has_sequence(classes, pattern) for pattern in changes.sequences)
    )


def cases(database, kind):
    for line in database.lines(f"auxiliary/{kind}BreakTest.txt"):
        data, _, comment = line.partition("#")
        words = data.split()[1:-1]
        if words and holds_in_5_0(database, CHANGES[kind], words[::2], comment):
            yield "".join({"÷": "|", "×": "."}.get(word) or f"{int(word, 16):X}" for word in words)


def definition(database, kind):
    text = textwrap.fill(" ".join(cases(database, kind)), 100, break_long_words=False)
    return f'constexpr const char *{kind}Cases = R"(\n{text}\n)";\n'


def main():
    with tempfile.TemporaryDirectory() as folder:
        database = Database(folder)
        definitions = [definition(database, kind) for kind in CHANGES]
    text = "\n".join([NOTICE + EXPLANATION, *definitions])
    write("tests/text/boundaries/generated/cases.inc", text)


if __name__ == "__main__":
    main()
