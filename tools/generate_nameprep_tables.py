#!/usr/bin/env python3
"""Writes tables B.2, D.1 and D.2 of RFC 3454 from Python's own module. Takes no arguments."""

import stringprep
from itertools import groupby
from unicodedata import ucd_3_2_0

from output import array, source_file, write

NOTICE = "// Generated from RFC 3454: run tools/generate_nameprep_tables.py.\n"
MAPPING_COUNT = 1307


def is_assigned(text):
    return all(ucd_3_2_0.category(character) != "Cn" for character in text)


def mappings():
    # The module folds case by the newest Unicode, which the filter undoes.
    for source in map(chr, range(0x80, 0x110000)):
        if not is_assigned(source):
            continue
        result = stringprep.map_table_b2(source)
        if result != source and is_assigned(result) and max(result) <= "\uffff":
            yield source, result


def ranges(is_member):
    for inside, run in groupby(range(0x10000), lambda unit: is_member(chr(unit))):
        if inside:
            units = list(run)
            yield f"{{0x{units[0]:04x},0x{units[-1]:04x}}}"


def table(element, name, values):
    span = f"constinit const std::span<const {element}> {name}{{{name}Table}};\n"
    return array(f"constexpr {element} {name}Table[]", values) + span


def main():
    foldings = dict(mappings())
    assert len(foldings) == MAPPING_COUNT
    # One pass of the library is enough only because no result needs folding again.
    assert not any(c in foldings or "A" <= c <= "Z" for text in foldings.values() for c in text)
    rows = [
        f"{{{ord(source):#x},{{{','.join(hex(ord(unit)) for unit in result)}}}}}"
        for source, result in foldings.items()
    ]
    tables = [
        table("Folding", "foldings", rows),
        table("UnitRange", "rightToLeft", ranges(stringprep.in_table_d1)),
        table("UnitRange", "leftToRight", ranges(stringprep.in_table_d2)),
    ]
    source = source_file(NOTICE, "io/url/nameprep_tables.h", "Tovrane::url", tables)
    write("src/io/url/generated/nameprep_tables.cpp", source)


if __name__ == "__main__":
    main()
