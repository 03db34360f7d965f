#!/usr/bin/env python3
"""Writes the locale table from the Common Locale Data Repository. Takes no arguments.

The table has a row for every pair of a language and a country that locale.h can name and the
repository knows. locale_private.h describes a row, src/text/locale/locale_table.h the whole.
"""

import re
import unicodedata
from dataclasses import dataclass, replace

import cldr
from output import ROOT

HEADER = ROOT / "include/tovrane/text/locale.h"
OUTPUT = ROOT / "src/text/locale/generated/locale_data.cpp"

GREGORIAN = "dates/calendars/calendar[gregorian]"
WORLD = "001"
MONTHS = [str(month) for month in range(1, 13)]
DAYS = "sun mon tue wed thu fri sat".split()


@dataclass(frozen=True)
class Symbols:
    """A row's symbols in the row's order, each one UTF-16 unit. The defaults are the C locale's."""

    decimal: str = "."
    group: str = ","
    list: str = ";"
    percent: str = "%"
    zero: str = "0"
    minus: str = "-"
    plus: str = "+"
    exponential: str = "e"


# Symbols that the library promises, whatever the repository says.
FIXED_SYMBOLS = {
    "ar": dict(decimal="\u066b", group="\u066c", list="\u061b", percent="\u066a", zero="\u0660",
               exponential="\u0642"),
    "hi": dict(zero="\u0966"),
}

# The texts of a row stand in the order of YLocalePrivate::Text.
C_MONTHS = ["Jan;Feb;Mar;Apr;May;Jun;Jul;Aug;Sep;Oct;Nov;Dec;",
            "January;February;March;April;May;June;July;August;September;October;November;"
            "December;"]
C_DAYS = ["Sun;Mon;Tue;Wed;Thu;Fri;Sat;",
          "Sunday;Monday;Tuesday;Wednesday;Thursday;Friday;Saturday;"]
C_TEXTS = ["d MMM yyyy", "dddd, d MMMM yyyy", "HH:mm:ss", "HH:mm:ss t",
           *C_MONTHS, "J;F;M;A;M;J;J;A;S;O;N;D;", *C_MONTHS, "1;2;3;4;5;6;7;8;9;10;11;12;",
           *C_DAYS, "S;M;T;W;T;F;S;", *C_DAYS, "7;1;2;3;4;5;6;", "AM", "PM"]

# Our format letters for a run of 1, 2, 3 and more of the repository's. Eras have no counterpart.
FIELDS = {
    "G": ["", "", "", ""],
    "y": ["yyyy", "yy", "yyyy", "yyyy"],
    "ML": ["M", "MM", "MMM", "MMMM"],
    "d": ["d", "dd", "dd", "dd"],
    "Ec": ["ddd", "ddd", "ddd", "dddd"],
    "aB": ["AP", "AP", "AP", "AP"],
    "hK": ["h", "hh", "hh", "hh"],
    "Hk": ["H", "HH", "HH", "HH"],
    "m": ["m", "mm", "mm", "mm"],
    "s": ["s", "ss", "ss", "ss"],
    "zvZ": ["t", "t", "t", "t"],
}


def read_enumeration(name):
    """Returns the enumerators that carry a code, as a map from code to name, in their order."""
    body = re.search(rf"enum {name} {{(.*?)}};", HEADER.read_text(), re.DOTALL)[1]
    return {code: enumerator for enumerator, code in re.findall(r"(\w+) = \d+, +///< (\w+)", body)}


def english_name(enumerator):
    return re.sub(r"(Language|Country)$|^Norwegian(?=Nynorsk)", "", enumerator)


def source_locales(language, countries):
    """Yields each country of the language, the likeliest first, with the repository's name."""
    likely = cldr.likely_subtags()
    if language not in likely:
        return
    _, usual_script, likeliest = likely[language]
    names = cldr.locale_names()
    for country in dict.fromkeys([likeliest, *countries]):
        script = likely.get(f"{language}_{country}", (language, usual_script))[1]
        candidates = (f"{language}_{script}_{country}", f"{language}_{country}")
        name = next((name for name in candidates if name in names), None)
        if name and (country in countries or country == WORLD):
            yield country, name


def one_unit(text, fallback):
    """Returns a symbol without its direction marks, or `fallback` if that is not one unit."""
    text = "".join(ch for ch in text if unicodedata.category(ch) != "Cf")
    # The parser takes a typed blank for the no-break space, but not for the narrow one.
    text = text.replace("\u202f", "\u00a0")
    return text if unit_count(text) == 1 else fallback


def read_symbols(name, language):
    system = cldr.lookup(name, "numbers/defaultNumberingSystem")
    elements = dict(decimal="decimal", group="group", list="list", percent="percentSign",
                    minus="minusSign", plus="plusSign", exponential="exponential")
    found = {field: one_unit(cldr.lookup(name, f"numbers/symbols[{system}]/{element}").lower(),
                             getattr(Symbols, field))
             for field, element in elements.items()}
    symbols = Symbols(zero=one_unit(cldr.digits()[system][0], Symbols.zero), **found)
    return replace(symbols, **FIXED_SYMBOLS.get(language, {}))


def convert_literal(literal):
    """Rewrites the text between two fields, quoting what could be read as format letters."""
    text = re.sub("''?", lambda quotes: "''" if quotes[0] == "''" else "", literal)
    return re.sub("[A-Za-z](.*[A-Za-z])?'*", r"'\g<0>'", text)


def convert_pattern(pattern):
    """Rewrites a date or time pattern in the library's format letters."""
    result = ""
    for token in re.finditer(r"([A-Za-z])\1*|(?:'[^']*'|[^A-Za-z'])+", pattern):
        if letter := token[1]:
            (forms,) = [forms for letters, forms in FIELDS.items() if letter in letters]
            result += forms[min(len(token[0]), len(forms)) - 1]
        else:
            result += convert_literal(token[0])
    return re.sub(" +", " ", result).strip()


def read_texts(name):
    def read(path):
        return cldr.lookup(name, f"{GREGORIAN}/{path}")

    formats = [
        convert_pattern(read(f"{kind}Formats/{kind}FormatLength[{length}]/{kind}Format/pattern"))
        for kind in ("date", "time") for length in ("short", "full")]
    name_lists = [
        "".join(read(f"{kind}s/{kind}Context[{context}]/{kind}Width[{width}]/{kind}[{item}]") + ";"
                for item in items)
        for kind, items in (("month", MONTHS), ("day", DAYS))
        for context in ("stand-alone", "format") for width in ("abbreviated", "wide", "narrow")]
    periods = [
        read(f"dayPeriods/dayPeriodContext[format]/dayPeriodWidth[abbreviated]/dayPeriod[{half}]")
        for half in ("am", "pm")]
    return formats + name_lists + periods


def unit_count(text):
    return len(text.encode("utf-16-le")) // 2


def escaped(text):
    """Returns the inside of a C++ literal, with what cannot be seen spelled out."""
    return "".join(ch if ch.isprintable() and ch not in '"\\' else f"\\u{ord(ch):04x}"
                   for ch in text)


class TextPool:
    """Lays each distinct text down once."""

    def __init__(self):
        self.indexes = {}
        self.size = 0

    def run(self, text):
        if text not in self.indexes:
            self.indexes[text] = self.size
            self.size += unit_count(text)
        return f"{{{self.indexes[text]},{unit_count(text)}}}"


def row_source(language, country, symbols, texts, pool):
    units = ", ".join(f"0x{ord(symbol):04x}" for symbol in vars(symbols).values())
    runs = ",".join(pool.run(text) for text in texts)
    return f"    {{YLocale::{language}, YLocale::{country}, {units},\n     {{{runs}}}}},"


def label_source(uncoded, enumeration):
    labels = [("", name) for name in uncoded]
    labels += [(code, english_name(enumerator)) for code, enumerator in enumeration.items()]
    return [f'    {{"{code}", "{name}"}},' for code, name in labels]


def main():
    cldr.check_version()
    languages = read_enumeration("Language")
    countries = read_enumeration("Country")

    pool = TextPool()
    rows = [row_source("C", "AnyCountry", Symbols(), C_TEXTS, pool)]
    for code, language in languages.items():
        for country, name in source_locales(code, countries):
            rows.append(row_source(language, countries.get(country, "AnyCountry"),
                                   read_symbols(name, code), read_texts(name), pool))

    lines = [
        f"// Generated from the Unicode CLDR {cldr.VERSION}: run tools/generate_locale_tables.py.",
        "", '#include "text/locale/locale_table.h"', "", "namespace Tovrane::locales {", "",
        "const Label languageLabels[] = {", *label_source(["Default", "C"], languages), "};", "",
        "const Label countryLabels[] = {", *label_source(["Default"], countries), "};", "",
        "static constexpr YLocalePrivate Rows[] = {", *rows, "};", "",
        "constinit const std::span<const YLocalePrivate> localeRows = Rows;", "",
        "const char16_t localeTexts[] =", *(f'    u"{escaped(text)}"' for text in pool.indexes),
        "    ;", "", "} // namespace Tovrane::locales", "",
    ]
    OUTPUT.write_text("\n".join(lines), "utf-8")
    print(f"{len(rows)} rows, {pool.size} units of text")


if __name__ == "__main__":
    main()
