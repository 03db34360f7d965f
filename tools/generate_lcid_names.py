#!/usr/bin/env python3
"""Writes the names of the Windows locale ids from Python's own table. Takes no arguments."""

import locale
import sys
from pathlib import Path

OUTPUT = Path(__file__).resolve().parent.parent / "src/text/locale/generated/lcid_names.cpp"
PYTHON = (3, 11)
LONGEST_NAME = len("en_US")

# Names that the library promises, whatever Python says. The first and the last bound the table.
FIXED_NAMES = {1025: "ar_SA", 1031: "de", 1033: "en_US", 1044: "no", 1057: "in", 2052: "zh_CN",
               2068: "no", 3082: "es", 20490: "es_PR"}


def main():
    version = "{}.{}".format(*PYTHON)
    if sys.version_info[:2] != PYTHON:
        sys.exit(f"The table is pinned to Python {version}")

    names = {lcid: name for lcid, name in locale.windows_locale.items()
             if min(FIXED_NAMES) <= lcid <= max(FIXED_NAMES) and len(name) <= LONGEST_NAME}
    names.update(FIXED_NAMES)

    lines = [
        f"// Generated from Python {version}'s table: run tools/generate_lcid_names.py.",
        "", '#include "text/locale/windows_settings.h"', "", "namespace Tovrane::locales {", "",
        "static constexpr LcidName Names[] = {",
        *(f'    {{{lcid}, "{name}"}},' for lcid, name in sorted(names.items())), "};", "",
        "constinit const std::span<const LcidName> lcidToName = Names;", "",
        "} // namespace Tovrane::locales", "",
    ]
    OUTPUT.write_text("\n".join(lines), "utf-8")
    print(f"{len(names)} rows")


if __name__ == "__main__":
    main()
