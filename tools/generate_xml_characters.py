#!/usr/bin/env python3
"""Writes the character classes of XML 1.0 (fourth edition), Appendix B. Takes no arguments.

Debian's package libxml2 is asked about each 16-bit value.
"""

import ctypes
from itertools import groupby

from output import array, source_file, write
from packages import require_packages

NOTICE = "// Generated from XML 1.0, Appendix B: run tools/generate_xml_characters.py.\n"
PACKAGES = {"libxml2": "2.9.14"}

CLASSES = {
    "baseChars": "xmlIsBaseChar",
    "ideographics": "xmlIsIdeographic",
    "combiningChars": "xmlIsCombining",
    "digits": "xmlIsDigit",
    "extenders": "xmlIsExtender",
}


def ranges(is_member):
    for inside, run in groupby(range(0x10000), lambda unit: bool(is_member(unit))):
        if inside:
            units = list(run)
            yield f"{{0x{units[0]:04x},0x{units[-1]:04x}}}"


def main():
    require_packages(PACKAGES)
    library = ctypes.CDLL("libxml2.so.2")
    tables = [
        array(f"constexpr YXmlCharRange {name}Table[]", ranges(getattr(library, function)))
        + f"constinit const CharClass {name}{{{name}Table, std::end({name}Table)}};\n"
        for name, function in CLASSES.items()
    ]
    source = source_file(NOTICE, "xml/characters.h", "Tovrane::xml", tables)
    write("src/xml/generated/char_classes.cpp", source)


if __name__ == "__main__":
    main()
