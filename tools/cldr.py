"""Reads the Common Locale Data Repository from Debian's package unicode-cldr-core."""

import re
import sys
from functools import cache
from pathlib import Path
from xml.etree import ElementTree

VERSION = "41"
DIRECTORY = Path("/usr/share/unicode/cldr/common")

# The attributes that tell the elements read here from their siblings.
KEY_ATTRIBUTES = ("type", "numberSystem")


def check_version():
    dtd = DIRECTORY / "dtd/ldml.dtd"
    if not dtd.exists() or f'cldrVersion CDATA #FIXED "{VERSION}"' not in dtd.read_text("utf-8"):
        sys.exit(f"This needs version {VERSION} of the package unicode-cldr-core.")


def locale_names():
    return {path.stem for path in (DIRECTORY / "main").glob("*.xml")}


def supplemental(file, tag):
    return ElementTree.parse(DIRECTORY / "supplemental" / file).iter(tag)


@cache
def likely_subtags():
    """Maps a partial name such as "zh_TW" to its likeliest language, script and territory."""
    entries = supplemental("likelySubtags.xml", "likelySubtag")
    return {entry.get("from"): entry.get("to").split("_") for entry in entries}


@cache
def digits():
    """Maps the name of each decimal numbering system to its ten digits."""
    systems = supplemental("numberingSystems.xml", "numberingSystem")
    return {system.get("id"): system.get("digits") for system in systems}


@cache
def explicit_parents():
    entries = supplemental("supplementalData.xml", "parentLocale")
    return {name: entry.get("parent") for entry in entries for name in entry.get("locales").split()}


def ancestry(name):
    """Yields the locale's name and those it inherits from, ending with "root"."""
    while name != "root":
        yield name
        name = explicit_parents().get(name) or name.rpartition("_")[0] or "root"
    yield name


def alias_target(path, relative):
    """Applies an alias such as "../monthWidth[@type='wide']" to the path that holds it."""
    for step in relative.split("/"):
        path = path[:-1] if step == ".." else path + (re.sub(r"@\w+=|'", "", step),)
    return path


@cache
def load(name):
    """Returns a locale's own values and aliases by path, a tuple of steps such as "month[1]"."""
    values, aliases = {}, {}

    def walk(element, path):
        for child in element:
            if child.get("alt") or child.get("draft") in ("unconfirmed", "provisional"):
                continue
            if child.tag == "alias":
                aliases[path] = alias_target(path, child.get("path"))
                continue
            keys = "".join(f"[{child.get(key)}]" for key in KEY_ATTRIBUTES if child.get(key))
            child_path = path + (child.tag + keys,)
            values[child_path] = child.text
            walk(child, child_path)

    walk(ElementTree.parse(DIRECTORY / "main" / f"{name}.xml").getroot(), ())
    return values, aliases


def lookup(name, path):
    """Returns the text at a path such as "numbers/symbols[latn]/group", inheritance resolved."""
    steps = tuple(path.split("/"))
    for ancestor in ancestry(name):
        if value := load(ancestor)[0].get(steps):
            return value
    aliases = load("root")[1]
    for length in range(len(steps), 0, -1):
        if target := aliases.get(steps[:length]):
            return lookup(name, "/".join(target + steps[length:]))
    raise KeyError(f"{name} has no {path}")
