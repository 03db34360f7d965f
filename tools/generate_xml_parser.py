#!/usr/bin/env python3
"""Writes the parse tables of the XML reader from src/xml/xml.grammar. Takes no arguments.

src/xml/grammar.h describes the layout.
"""

import sys
from itertools import count

from lalr import Automaton, Grammar, GrammarError
from output import ROOT, array, record_array, source_file, write

NOTICE = "// Generated from src/xml/xml.grammar: run tools/generate_xml_parser.py.\n"
NAMESPACE = "Tovrane::xml::grammar"


def check(automaton):
    """Refuses a grammar that the parser could not follow by shifting, or else reducing."""
    grammar = automaton.grammar
    for rule, terminal in automaton.conflicts():
        if rule.left not in grammar.prefer_shift:
            raise GrammarError(f"{rule.left} conflicts with shifting {terminal}")
    for reductions in automaton.reductions:
        if len(reductions) > 1:
            names = " and ".join(grammar.rules[number].left for number in reductions)
            raise GrammarError(f"one state reduces to both {names}")


def overlay(rows, width):
    """Lays sparse rows over each other. Returns the start of each, and the cells.

    A row maps columns to values, and a cell is a column and its value, or None. No two different
    rows start at one place, so a cell with the right column belongs to the row that asks. The first
    `width` columns of every row lie inside the cells.
    """
    starts, cells = {}, {}
    keys = [tuple(sorted(row.items())) for row in rows]
    for key in sorted(set(keys), key=lambda key: (-len(key), key)):
        taken = set(starts.values())
        starts[key] = next(
            start
            for start in count()
            if start not in taken and all(start + column not in cells for column, _ in key)
        )
        cells.update({starts[key] + column: (column, value) for column, value in key})
    size = max(max(cells) + 1, max(starts.values()) + width)
    return [starts[key] for key in keys], [cells.get(i) for i in range(size)]


def tables(automaton):
    grammar = automaton.grammar
    numbers = {symbol: i for i, symbol in enumerate([*grammar.terminals, *grammar.nonterminals])}
    rows = [
        {numbers[symbol]: target for symbol, target in moves.items()}
        for moves in automaton.transitions
    ]
    starts, cells = overlay(rows, len(grammar.terminals))

    def state(start, moves, reductions):
        shifts = any(symbol in grammar.terminals for symbol in moves)
        return f"{{{start},{next(iter(reductions), 'NoRule')},{str(shifts).lower()}}}"

    def rule(left, right, action):
        member = f"&Reader::{action}" if action else "nullptr"
        return member, f"{numbers[left]} /* {left} */", str(len(right))

    texts = [text or "" for text in grammar.terminals.values()]
    states = map(state, starts, automaton.transitions, automaton.reductions)
    transitions = ("{%d,%d}" % cell if cell else "{}" for cell in cells)
    return [
        "using Reader = YXmlStreamReaderPrivate;\n",
        record_array("constinit const std::string_view displayTexts[]", [[text] for text in texts]),
        record_array("constinit const Rule rules[]", [rule(*fields) for fields in grammar.rules]),
        array("constinit const State states[]", states),
        array("constinit const Transition transitions[]", transitions),
    ]


def terminals_header(grammar):
    enumerators = "".join(f"    {terminal},\n" for terminal in grammar.terminals)
    return (
        f"{NOTICE}\n#pragma once\n\nnamespace Tovrane::xml {{\n\n"
        f"enum class Terminal : unsigned char {{\n{enumerators}}};\n\n"
        f"constexpr int TerminalCount = {len(grammar.terminals)};\n\n"
        "} // namespace Tovrane::xml\n"
    )


def main():
    try:
        grammar = Grammar((ROOT / "src/xml/xml.grammar").read_text())
        automaton = Automaton(grammar)
        check(automaton)
    except GrammarError as error:
        sys.exit(f"xml.grammar: {error}")

    write("src/xml/generated/terminals.h", terminals_header(grammar))
    source = source_file(NOTICE, "xml/reader_private.h", NAMESPACE, tables(automaton))
    write("src/xml/generated/parse_tables.cpp", source)
    print(
        f"{len(grammar.rules)} rules, {len(automaton.transitions)} states, "
        f"{len(list(automaton.conflicts()))} conflicts settled by shifting"
    )


if __name__ == "__main__":
    main()
