#!/usr/bin/env python3
"""Writes the tables of the eight-bit and Indic codecs. Takes no arguments.

Most code pages come from Python's own codecs, the others from the character maps of Debian's
package locales, and ISCII from the converter uconv of icu-devtools. src/text/codecs/code_pages.h
describes the layout.
"""

import gzip
import re
import subprocess

from output import array, blocks, record_array, source_file, write
from packages import require_packages

NOTICE = "// Generated from the standard code pages: run tools/generate_codec_tables.py.\n"
PACKAGES = {"python3": "3.11", "locales": "2.36", "icu-devtools": "72.1"}

HIGH_BYTES = range(0x80, 0x100)
UNDEFINED = "\ufffd"

# Name, MIB number and aliases, in the order of registration.
CODE_PAGES = [
    ("KOI8-R", 2084, "csKOI8R"),
    ("KOI8-U", 2088, "KOI8-RU"),
    ("ISO-8859-2", 5, "latin2", "iso-ir-101", "csISOLatin2"),
    ("ISO-8859-3", 6, "latin3", "iso-ir-109", "csISOLatin3"),
    ("ISO-8859-4", 7, "latin4", "iso-ir-110", "csISOLatin4"),
    ("ISO-8859-5", 8, "cyrillic", "iso-ir-144", "csISOLatinCyrillic"),
    ("ISO-8859-6", 82, "ISO-8859-6-I", "ECMA-114", "ASMO-708", "arabic", "iso-ir-127",
     "csISOLatinArabic"),
    ("ISO-8859-7", 10, "ECMA-118", "greek", "iso-ir-126", "csISOLatinGreek"),
    ("ISO-8859-8", 85, "ISO 8859-8-I", "iso-ir-138", "hebrew", "csISOLatinHebrew"),
    ("ISO-8859-9", 12, "iso-ir-148", "latin5", "csISOLatin5"),
    ("ISO-8859-10", 13, "iso-ir-157", "latin6", "ISO-8859-10:1992", "csISOLatin6"),
    ("ISO-8859-13", 109),
    ("ISO-8859-14", 110, "iso-ir-199", "latin8", "iso-celtic"),
    ("ISO-8859-16", 112, "iso-ir-226", "latin10"),
    ("IBM850", 2009, "CP850", "csPC850Multilingual"),
    ("IBM874", -874, "CP874"),
    ("IBM866", 2086, "CP866", "csIBM866"),
    *((f"windows-{number}", 1000 + number, f"CP{number}") for number in range(1250, 1259)),
    ("Apple Roman", -168, "macintosh", "MacRoman"),
    ("WINSAMI2", -165, "WS2"),
    ("TIS-620", 2259, "ISO 8859-11"),
    ("roman8", 2004, "hp-roman8", "csHPRoman8"),
]

# The code pages that Python knows by another name, and those that it does not know.
PYTHON_NAMES = {"IBM874": "cp874", "Apple Roman": "mac_roman"}
CHARACTER_MAPS = {"WINSAMI2": "SAMI-WS2"}


def character_map(name):
    """Maps each byte that stands for something on its own to its text."""
    entry = re.compile(r"^(?:%IRREVERSIBLE%)?((?:<U\w{4}>)+) +/x(\w\w) ", re.MULTILINE)
    with gzip.open(f"/usr/share/i18n/charmaps/{name}.gz", "rt") as file:
        return {
            int(byte, 16): "".join(chr(int(unit, 16)) for unit in re.findall(r"U(\w+)", units))
            for units, byte in entry.findall(file.read())
        }


def literal(text):
    return 'u"' + "".join(f"\\x{ord(character):04x}" for character in text) + '"'


def upper_half(name):
    if name in CHARACTER_MAPS:
        characters = character_map(CHARACTER_MAPS[name])
        return "".join(characters.get(byte, UNDEFINED) for byte in HIGH_BYTES)
    return bytes(HIGH_BYTES).decode(PYTHON_NAMES.get(name, name), "replace")


def code_page_record(name, mib, *aliases):
    alias_list = ", ".join(f'"{alias}"' for alias in aliases)
    lines = "".join(f"\n {literal(line)}" for line in blocks(upper_half(name), 16))
    return f'{{"{name}", {mib}, {{{alias_list}}}}}', lines


def code_page_tables():
    records = [code_page_record(*page) for page in CODE_PAGES]
    return [
        record_array("static constexpr CodePage Pages[]", records).replace(" \n", "\n"),
        "constinit const std::span<const CodePage> codePages = Pages;\n",
    ]


def iscii_offset(byte):
    devanagari = range(0x900, 0x980)
    command = ["uconv", "-f", "ISCII,version=0", "-t", "utf-8", "--callback", "skip"]
    text = subprocess.run(command, input=bytes([byte]), capture_output=True, check=True).stdout
    code_point = ord(text.decode() or UNDEFINED)
    return devanagari.index(code_point) if code_point in devanagari else 0


def iscii_tables():
    offsets = [iscii_offset(byte) for byte in range(0xA0, 0x100)]
    return [array(f"constinit const std::array<uchar, {len(offsets)}> isciiOffsets", offsets)]


def tscii_tables():
    # The letter I is at 0xAD. The second place that TSCII 1.7 gives it, 0xFE, stays undefined.
    texts = {byte: text for byte, text in character_map("TSCII").items() if 0x80 <= byte < 0xFE}
    units = [literal(texts.get(byte, "")) for byte in HIGH_BYTES]
    return [
        array(f"constinit const std::array<std::u16string_view, {len(units)}> tsciiUnits", units),
        array("static constexpr uchar TsciiOrder[]", sorted(texts, key=texts.get)),
        "constinit const std::span<const uchar> tsciiBytesInOrder = TsciiOrder;\n",
    ]


def main():
    require_packages(PACKAGES)
    tables = code_page_tables() + iscii_tables() + tscii_tables()
    write(
        "src/text/codecs/generated/code_pages.cpp",
        source_file(NOTICE, "text/codecs/code_pages.h", "Tovrane::codecs", tables),
    )


if __name__ == "__main__":
    main()
