#!/usr/bin/env python3
"""Writes tables B.2, C and D of RFC 3454, as RFC 3491 uses them, from Python's own module. Takes no
arguments."""

import stringprep
from itertools import groupby
from unicodedata import ucd_3_2_0

from output import array, source_file, write

NOTICE = "// Generated from RFC 3454: run tools/generate_nameprep_tables.py.\n"
MAPPING_COUNT = 1345
LAST_CODE_POINT = 0x10FFFF

# The tables of characters that nameprep prohibits (RFC 3491, section 5).
PROHIBITED = [
    stringprep.in_table_c12,
    stringprep.in_table_c22,
    stringprep.in_table_c3,
    stringprep.in_table_c4,
    stringprep.in_table_c5,
    stringprep.in_table_c6,
    stringprep.in_table_c7,
    stringprep.in_table_c8,
    stringprep.in_table_c9,
]


def is_prohibited(character):
    return any(is_member(character) for is_member in PROHIBITED)


def is_assigned(text):
    return all(ucd_3_2_0.category(character) != "Cn" for character in text)


def mappings():
    # The module folds case by the newest Unicode, which the filter undoes.
    for source in map(chr, range(0x80, LAST_CODE_POINT + 1)):
        if not is_assigned(source):
            continue
        result = stringprep.map_table_b2(source)
        if result != source and is_assigned(result):
            yield source, result


def utf16(text):
    units = text.encode("utf-16-le")
    return [int.from_bytes(units[i : i + 2], "little") for i in range(0, len(units), 2)]


def ranges(is_member):
    code_points = range(LAST_CODE_POINT + 1)
    for inside, run in groupby(code_points, lambda code_point: is_member(chr(code_point))):
        if inside:
            members = list(run)
            yield f"{{0x{members[0]:04x},0x{members[-1]:04x}}}"


def table(element, name, values):
    span = f"constinit const std::span<const {element}> {name}{{{name}Table}};\n"
    return array(f"constexpr {element} {name}Table[]", values) + span


def main():
    foldings = dict(mappings())
    assert len(foldings) == MAPPING_COUNT
    # One pass of the library is enough only because no result needs folding again.
    assert not any(c in foldings or "A" <= c <= "Z" for text in foldings.values() for c in text)
    assert max(len(utf16(result)) for result in foldings.values()) <= 4
    rows = [
        f"{{{ord(source):#x},{{{','.join(hex(unit) for unit in utf16(result))}}}}}"
        for source, result in foldings.items()
    ]
    tables = [
        table("Folding", "foldings", rows),
        table("CodePointRange", "prohibited", ranges(is_prohibited)),
        table("CodePointRange", "rightToLeft", ranges(stringprep.in_table_d1)),
        table("CodePointRange", "leftToRight", ranges(stringprep.in_table_d2)),
    ]
    source = source_file(NOTICE, "io/url/nameprep_tables.h", "Tovrane::url", tables)
    write("src/io/url/generated/nameprep_tables.cpp", source)


if __name__ == "__main__":
    main()
