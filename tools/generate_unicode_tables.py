#!/usr/bin/env python3
"""Writes the Unicode 5.0 tables and the normalization test data. Takes no arguments.

src/core/unicode/tables.h describes the layout. The lists of names below stand in the order of the
enumerations in char.h and unicode_tables.h.
"""

import tempfile
from collections import defaultdict

from output import array, blocks, record_array, source_file, write
from unicode_database import VERSIONS, Database, code_point_range, code_points

NOTICE = "// Generated from the Unicode Character Database: run tools/generate_unicode_tables.py.\n"

CODE_POINT_LIMIT = 0x110000
NO_ENTRY = 0xFFFF
HANGUL_SYLLABLES = range(0xAC00, 0xD7A4)


def numbered(names):
    """Numbers the names from 0. A "-" holds the place of a default or unused value."""
    return {name: number for number, name in enumerate(names.split()) if name != "-"}


CATEGORIES = numbered("""
    - Nonspacing_Mark Spacing_Mark Enclosing_Mark Decimal_Number Letter_Number Other_Number
    Space_Separator Line_Separator Paragraph_Separator Control Format Surrogate Private_Use -
    Uppercase_Letter Lowercase_Letter Titlecase_Letter Modifier_Letter Other_Letter
    Connector_Punctuation Dash_Punctuation Open_Punctuation Close_Punctuation Initial_Punctuation
    Final_Punctuation Other_Punctuation Math_Symbol Currency_Symbol Modifier_Symbol Other_Symbol""")
DIRECTIONS = numbered("""
    - Right_To_Left European_Number European_Separator European_Terminator Arabic_Number
    Common_Separator Paragraph_Separator Segment_Separator White_Space Other_Neutral
    Left_To_Right_Embedding Left_To_Right_Override Arabic_Letter Right_To_Left_Embedding
    Right_To_Left_Override Pop_Directional_Format Nonspacing_Mark Boundary_Neutral""")
JOININGS = numbered("- Dual_Joining Right_Joining Join_Causing")
LINE_BREAKS = numbered("""
    Open_Punctuation Close_Punctuation Quotation Glue Nonstarter Exclamation Break_Symbols
    Infix_Numeric Prefix_Numeric Postfix_Numeric Numeric Alphabetic Ideographic Inseparable Hyphen
    Break_After Break_Before Break_Both ZWSpace Combining_Mark Word_Joiner H2 H3 JL JV JT
    Complex_Context Surrogate Space Carriage_Return Line_Feed Mandatory_Break""")
LINE_BREAKS["Next_Line"] = LINE_BREAKS["Mandatory_Break"]
GRAPHEME_BREAKS = numbered("- CR LF Control Extend L V T LV LVT")
WORD_BREAKS = numbered("- Format Katakana ALetter MidLetter MidNum Numeric ExtendNumLet")
SENTENCE_BREAKS = numbered("- Sep Format Sp Lower Upper OLetter Numeric ATerm STerm Close")
SCRIPTS = numbered("""
    - Greek Cyrillic Armenian Hebrew Arabic Syriac Thaana Devanagari Bengali Gurmukhi Gujarati Oriya
    Tamil Telugu Kannada Malayalam Sinhala Thai Lao Tibetan Myanmar Georgian Hangul Ogham Runic
    Khmer Inherited""")
TAGS = numbered("""
    - <canonical> <font> <noBreak> <initial> <medial> <final> <isolated> <circle> <super> <sub>
    <vertical> <wide> <narrow> <small> <square> <compat> <fraction>""")

# Fields of UnicodeData.txt.
COMBINING_CLASS, DECOMPOSITION, DIGIT_VALUE = 3, 5, 7


class Pool:
    """An array that holds each distinct run of values once."""

    def __init__(self, values=()):
        self.values = list(values)
        self._starts = {}

    def add(self, run):
        """Returns the index at which `run` starts."""
        run = tuple(run)
        if run not in self._starts:
            self._starts[run] = len(self.values)
            self.values += run
        return self._starts[run]


def trie(values, low_shift, split):
    """Packs `values` in two levels: blocks of 1 << low_shift below `split`, of 256 from there."""
    leaves = blocks(values[:split], 1 << low_shift) + blocks(values[split:], 256)
    words = Pool([0] * len(leaves))
    for index, leaf in enumerate(leaves):
        words.values[index] = words.add(leaf)
    return words.values


def sparse_trie(slots, low_shift, split, limit):
    return trie([slots.get(key, NO_ENTRY) for key in range(limit)], low_shift, split)


def utf16(values):
    data = "".join(map(chr, values)).encode("utf-16-le")
    return [int.from_bytes(unit, "little") for unit in blocks(data, 2)]


def differences(mapping):
    return {source: target - source for source, target in mapping.items()}


def case_columns(database, case, special_cases):
    """Returns the special bits and the differences of one case mapping."""
    full = database.mapping(f"Special_Casing/{case}")
    starts = {key: special_cases.add(run + [0]) for key, run in full.items() if len(run) > 1}
    simple = differences(database.mapping(f"Simple_Case_Mapping/{case}"))
    return dict.fromkeys(starts, 1), simple | starts


def property_columns(database, special_cases):
    """Returns (values, default, C++ form) for each field of YUnicodeTables::Properties."""

    def field(index):
        rows = database.characters().items()
        return {key: int(fields[index]) for key, fields in rows if fields[index]}

    def plain(values, default=0):
        return values, default, "{}"

    def typed(name, numbers, type_name, default=0):
        return database.enumeration(name, numbers), default, type_name + "({})"

    cases = [
        case_columns(database, case, special_cases)
        for case in ("Lowercase", "Uppercase", "Titlecase")
    ]
    folding = database.mapping("Case_Folding/C") | database.mapping("Case_Folding/S")
    return [
        plain(database.enumeration("General_Category", CATEGORIES)),
        typed("Line_Break", LINE_BREAKS, "L", LINE_BREAKS["Alphabetic"]),
        plain(database.enumeration("Bidi_Class", DIRECTIONS)),
        plain(field(COMBINING_CLASS)),
        plain(database.enumeration("Joining_Type", JOININGS)),
        plain(field(DIGIT_VALUE), -1),
        plain(database.ages),
        *(plain(special_bits) for special_bits, _ in cases),
        plain({}),  # simple case folding is never special
        plain(differences(database.mirrors())),
        *(plain(case_differences) for _, case_differences in cases),
        plain(differences(folding)),
        typed("Grapheme_Cluster_Break", GRAPHEME_BREAKS, "G"),
        typed("Word_Break", WORD_BREAKS, "W"),
        typed("Sentence_Break", SENTENCE_BREAKS, "S"),
    ]


def property_tables(database):
    special_cases = Pool()
    columns = property_columns(database, special_cases)
    records = {}
    numbers = [
        records.setdefault(
            tuple(values.get(code_point, default) for values, default, _ in columns), len(records)
        )
        for code_point in range(CODE_POINT_LIMIT)
    ]
    forms = [form for _, _, form in columns]
    return [
        "using L = YUnicodeTables::LineBreakClass;\n"
        "using G = YUnicodeTables::GraphemeBreak;\n"
        "using W = YUnicodeTables::WordBreak;\n"
        "using S = YUnicodeTables::SentenceBreak;\n",
        record_array(
            "const Properties propertyRecords[]",
            (map(str.format, forms, record) for record in records),
        ),
        array("const ushort propertyWords[]", trie(numbers, 5, 0x11000)),
        array("const char16_t specialCaseMap[]", special_cases.values),
    ]


def decompositions(database):
    """Maps each code point that decomposes to its tag and parts."""
    result = {}
    for code_point, fields in database.characters().items():
        if text := fields[DECOMPOSITION]:
            tag, parts = text.split(" ", 1) if text.startswith("<") else ("<canonical>", text)
            result[code_point] = TAGS[tag], code_points(parts)
    return result


def decomposition_tables(database):
    entries = Pool()
    slots = {}
    for code_point, (tag, parts) in decompositions(database).items():
        units = utf16(parts)
        slots[code_point] = entries.add([len(units) << 8 | tag, *units])
    return [
        array("const ushort decompositionWords[]", sparse_trie(slots, 4, 0x3400, 0x30000)),
        array("const char16_t decompositionMap[]", entries.values),
    ]


def composition_tables(database):
    excluded = {
        code_point
        for span, name, *_ in database.rows("DerivedNormalizationProps.txt")
        if name == "Full_Composition_Exclusion"
        for code_point in code_point_range(span)
    }
    pairs = defaultdict(list)
    for composed, (tag, parts) in decompositions(database).items():
        if tag == TAGS["<canonical>"] and composed not in excluded:
            first, second = parts
            pairs[second] += [first, composed]

    limit = 0x3100
    assert max(pairs) < limit
    entries = Pool()
    slots = {second: entries.add([len(run) // 2, *run]) for second, run in pairs.items()}
    return [
        array("const ushort compositionWords[]", sparse_trie(slots, 5, limit, limit)),
        array("const char16_t compositionMap[]", entries.values),
    ]


def correction_table(database):
    records = [
        (f"0x{source}", f"0x{old}", f"YChar::Version{version[:3].replace('.', '_')}")
        for source, old, _, version in database.rows("NormalizationCorrections.txt")
        if version[:3] in VERSIONS
    ]
    return [record_array(f"const Correction corrections[{len(records)}]", records)]


def script_table(database):
    block_size, first_mixed = 128, 32
    scripts = database.enumeration("Script", SCRIPTS)
    mixed = Pool()
    heads = [
        block[0] if len(set(block)) == 1 else first_mixed + mixed.add(block) // block_size
        for block in blocks([scripts.get(unit, 0) for unit in range(0x10000)], block_size)
    ]
    return [array("const uchar scriptTable[]", heads + mixed.values)]


def tables_source(database):
    makers = property_tables, decomposition_tables, composition_tables, correction_table, script_table
    tables = [table for make in makers for table in make(database)]
    return source_file(NOTICE, "core/unicode/tables.h", "Tovrane::unicode", tables)


def normalization_cases(database):
    """Returns the rows of NormalizationTest.txt within 5.0, with a sample of the Hangul ones."""
    hangul_stride = 37
    lines = []
    for row in database.rows("NormalizationTest.txt.bz2"):
        columns = row[:5]
        source = code_points(columns[0])
        if any(code_point not in database.ages for code_point in source):
            continue
        if len(source) == 1 and source[0] in HANGUL_SYLLABLES and source[0] % hangul_stride:
            continue
        previous = [None, *columns]
        lines.append(";".join("" if a == b else b for a, b in zip(previous, columns)))
    explanation = "// source;NFC;NFD;NFKC;NFKD. An empty column repeats the one before it.\n"
    return NOTICE + explanation + 'R"(' + "\n".join(lines) + ')"\n'


def main():
    with tempfile.TemporaryDirectory() as folder:
        database = Database(folder)
        write("src/core/unicode/generated/tables.cpp", tables_source(database))
        write("tests/core/unicode/generated/normalization_cases.inc", normalization_cases(database))


if __name__ == "__main__":
    main()
