"""Reads the Unicode Character Database as it was in version 5.0.

No one package has all of it. What later versions changed comes from an npm package of 5.0 itself.
What Unicode's stability policy fixes comes from Debian's current files, cut to the characters that
5.0 had. Fetching needs apt-get, dpkg-deb, npm and node.
"""

import bz2
import json
import subprocess
import tarfile
from pathlib import Path

NPM_PACKAGE = "@unicode/unicode-5.0.0@2.0.7"
DEBIAN_PACKAGE = "unicode-data=15.0.0-1"

VERSIONS = ["1.1", "2.0", "2.1", "3.0", "3.1", "3.2", "4.0", "4.1", "5.0"]

# Prints what the modules named on the command line export. A Map becomes a list of pairs.
DUMP_MODULES = """
const modules = await Promise.all(process.argv.slice(1).map(path => import(path)));
console.log(JSON.stringify(modules.map(module => [...module.default])));
"""


def code_points(text):
    """Returns the values of hexadecimal numbers separated by blanks."""
    return [int(word, 16) for word in text.split()]


def code_point_range(text):
    """Returns the range that "0041" or "0041..005A" names."""
    first, _, last = text.partition("..")
    return range(int(first, 16), int(last or first, 16) + 1)


class Database:
    def __init__(self, folder):
        """Fetches both packages into the empty `folder`."""
        self._folder = Path(folder)
        self._run("npm", "pack", "--silent", NPM_PACKAGE)
        with tarfile.open(next(self._folder.glob("*.tgz"))) as archive:
            archive.extractall(self._folder)
        self._run("apt-get", "-qq", "download", DEBIAN_PACKAGE)
        self._run("dpkg-deb", "-x", next(self._folder.glob("*.deb")), "debian")

        # Maps each assigned code point to its version, counted from 1.
        self.ages = {
            code_point: VERSIONS.index(version) + 1
            for span, version in self.rows("DerivedAge.txt")
            if version in VERSIONS
            for code_point in code_point_range(span)
        }

    def lines(self, name):
        """Yields the lines of one of the current files."""
        path = self._folder / "debian/usr/share/unicode" / name
        with (bz2.open if path.suffix == ".bz2" else open)(path, "rt", encoding="utf-8") as lines:
            yield from lines

    def rows(self, name):
        """Yields the fields of each data line of one of the current files."""
        for line in self.lines(name):
            data = line.partition("#")[0].strip()
            if data and not data.startswith("@"):
                yield [field.strip() for field in data.split(";")]

    def characters(self):
        """Maps the code points of 5.0 that UnicodeData.txt lists one by one to their fields."""
        rows = ((int(fields[0], 16), fields) for fields in self.rows("UnicodeData.txt"))
        return {code_point: fields for code_point, fields in rows if code_point in self.ages}

    def enumeration(self, name, numbers):
        """Maps code points to a property of 5.0, whose values `numbers` names and numbers."""
        lists = self._modules(f"{name}/{value}/code-points.mjs" for value in numbers)
        return {
            code_point: number
            for number, members in zip(numbers.values(), lists)
            for code_point in members
        }

    def mapping(self, name):
        """Returns a case mapping of 5.0: each code point maps to one or to a list."""
        return dict(self._modules([f"{name}/code-points.mjs"])[0])

    def mirrors(self):
        pairs = self._modules(["Bidi_Mirroring_Glyph/index.mjs"])[0]
        return {code_point: ord(mirror) for code_point, mirror in pairs}

    def _modules(self, names):
        paths = [(self._folder / "package" / name).as_uri() for name in names]
        return json.loads(self._run("node", "--input-type=module", "-e", DUMP_MODULES, *paths))

    def _run(self, *command):
        return subprocess.run(command, cwd=self._folder, check=True, stdout=subprocess.PIPE).stdout
