#!/usr/bin/env python3
"""Writes test cases for the ASCII form of international domain names, as Python's "idna" codec
(nameprep and Punycode of IDNA 2003) gives it for random names from every plane. Takes no
arguments.

The library differs from the codec where the codec refuses a name: it removes a prohibited
character, and a label that breaks the bidirectional rule becomes empty. The codec also folds case
by its own newer Unicode, also for characters that Unicode 3.2 lacks or folds to none (such as the
Georgian and Cherokee capitals), and it splits a domain before nameprep: such characters, and those
that nameprep turns into a dot, are left out.
"""

import encodings.idna
import random
import stringprep
from unicodedata import ucd_3_2_0

from generate_nameprep_tables import LAST_CODE_POINT, is_assigned, is_prohibited
from output import write

NOTICE = "// Generated from Python's idna codec: run tools/generate_idna_cases.py.\n"
EXPLANATION = "// A domain, then its ASCII form.\n"
CASE_COUNT = 600
SEPARATORS = "\u002e\u3002\uff0e\uff61"
ASCII = "abcdefghijklmnopqrstuvwxyz0123456789-"

# Where nameprep has work to do, besides the whole range of code points.
INTERESTING = [
    (0x00C0, 0x00FF),  # Latin-1 capitals and ß
    (0x0300, 0x036F),  # combining marks
    (0x05D0, 0x05EA),  # Hebrew, right to left
    (0x0621, 0x064A),  # Arabic, right to left
    (0x10400, 0x1044F),  # Deseret, folded to another plane
    (0x1D15E, 0x1D164),  # musical symbols that decompose
    (0x1D400, 0x1D7FF),  # mathematical letters, folded to ASCII
    (0x2F800, 0x2FA1D),  # compatibility ideographs, which normalize
]


def is_usable(character):
    """Returns whether the codec treats the character as the tables of RFC 3454 do."""
    if 0xD800 <= ord(character) <= 0xDFFF or character in SEPARATORS:
        return False
    mapped = stringprep.map_table_b2(character)
    if mapped != character and not is_assigned(character + mapped):
        return False
    return not any(separator in ucd_3_2_0.normalize("NFKC", mapped) for separator in SEPARATORS)


def random_character(generator):
    while True:
        kind = generator.randrange(4)
        if kind == 0:
            character = generator.choice(ASCII)
        elif kind == 1:
            character = chr(generator.randint(*generator.choice(INTERESTING)))
        else:
            character = chr(generator.randint(0x80, LAST_CODE_POINT))
        if is_usable(character):
            return character


def random_prohibited(generator):
    while True:
        character = chr(generator.randint(0x80, LAST_CODE_POINT))
        if is_prohibited(character) and is_usable(character):
            return character


def codec_form(label):
    """Returns the codec's form of a label, or the error that it reports."""
    try:
        return encodings.idna.ToASCII(label).decode("ascii")
    except UnicodeError as error:
        return error


def ascii_form(label):
    """Returns the library's form of a label where the codec gives it: an empty one for a label
    that breaks the bidirectional rule. Otherwise None."""
    form = codec_form(label)
    if isinstance(form, UnicodeError):
        return "" if "BIDI" in str(form) else None
    return form


def random_case(generator):
    """Returns a domain and its ASCII form, or None."""
    labels = []
    forms = []
    for _ in range(generator.randint(1, 3)):
        label = "".join(random_character(generator) for _ in range(generator.randint(1, 5)))
        form = ascii_form(label)
        if form is None:
            return None
        if generator.randrange(4) == 0:
            # Behind the label, a character that the codec refuses as prohibited neither combines
            # with it nor changes it, so the library's label is the one without it.
            prohibited = random_prohibited(generator)
            if "Invalid character" not in str(codec_form(label + prohibited)):
                return None
            label += prohibited
        labels.append(label)
        forms.append(form)
    if generator.randrange(3) == 0:
        labels.append("de")
        forms.append("de")
    return ".".join(labels), ".".join(forms)


def escaped(character):
    if character in ASCII + ".":
        return character
    code_point = ord(character)
    return f"\\u{code_point:04X}" if code_point <= 0xFFFF else f"\\U{code_point:08X}"


def literal(text, prefix=""):
    return prefix + '"' + "".join(map(escaped, text)) + '"'


def main():
    generator = random.Random(24)
    cases = []
    while len(cases) < CASE_COUNT:
        if case := random_case(generator):
            cases.append(case)
    rows = "".join(f"    {{{literal(domain, 'U')}, {literal(form)}}},\n" for domain, form in cases)
    text = f"{NOTICE}{EXPLANATION}\nconstexpr IdnaCase IdnaCases[] = {{\n{rows}}};\n"
    write("tests/io/url/generated/idna_cases.inc", text)


if __name__ == "__main__":
    main()
