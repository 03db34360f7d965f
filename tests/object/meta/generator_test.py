"""Tests of tools/meta_tables.py that need no compiler; its output is tested by compiling it."""

import re
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[2] / "tools"))

import meta_tables  # noqa: E402


def generate(source, name="a.h"):
    return "".join(meta_tables.generate("t", Path("."), {Path(name): source}).values())


def in_class(members):
    return f"class A : public YObject {{\nY_META_OBJECT\n{members}\n}};"


class GeneratorTest(unittest.TestCase):
    def test_normalizes_as_the_library_does(self):
        normalize = {"Signature": meta_tables.normalized_signature,
                     "Type": meta_tables.normalized_type}
        cases = re.findall(r'^\{(\w+), "(.*)", "(.*)"\},$',
                           (HERE / "normalization_cases.inc").read_text(), re.MULTILINE)
        self.assertTrue(cases)
        for kind, text, expected in cases:
            with self.subTest(text):
                self.assertEqual(normalize[kind](text), expected)

    def test_looks_past_comments_literals_and_include_guards(self):
        code = generate("#ifndef A_H\n#define A_H\n" + in_class("""
            // Y_SLOT void inComment();
            const char *text = R"x(" } Y_SLOT void inText(); )x";
            int limit = 1'000; char brace = '}';
            A() : m_a{1}, m_b{2} {}
            Y_SLOT void real(int a = f(1, 2), YMap<int, int> b = {}) {}""") + "\n#endif")
        self.assertEqual(re.findall(r'"(\w+\(.*\))\\0"', code),
                         ["real(int,YMap<int,int>)", "real(int)", "real()"])

    def test_refuses_with_file_and_line(self):
        cases = [
            ("class A {\nY_META_OBJECT\n};", "a.h:2: error: 'A' must derive"),
            ("class A : B {\nY_SLOT void f();\n};", "a.h:2: error: Y_SLOT needs Y_META_OBJECT"),
            ("template <class T>\n" + in_class(""), "a.h:3: error: Y_META_OBJECT cannot be used"),
            (in_class("Y_SLOT int number;"), "a.h:3: error: Y_SLOT must stand before"),
            (in_class("void Y_SLOT f();"), "a.h:3: error: the result type must"),
            (in_class("Y_SIGNAL int f();"), "a.h:3: error: the signal 'f' must"),
            (in_class("Y_SLOT void f(void (*g)());"), "a.h:3: error: give this parameter's type"),
            (in_class("#if X\nY_SLOT void f();\n#endif"), "a.h:4: error: Y_SLOT cannot depend"),
            (in_class("Y_META_ENUM(Missing)"), "a.h:3: error: 'Missing' is not an enumeration"),
            (in_class("Y_META_FLAGS(Modes)"), "a.h:3: error: wrong number of arguments"),
            (in_class("Y_META_PROPERTY(int, a, get = a)"), "a.h:3: error: unknown property option"),
            (in_class("Y_META_PROPERTY(int, a, notify = b)"), "a.h:3: error: 'b' is not a signal"),
            (in_class("void f(];"), "a.h:3: error: unmatched ']'"),
        ]
        for source, message in cases:
            with self.subTest(source):
                self.assertRaisesRegex(meta_tables.SourceError, re.escape(message), generate, source)

    def test_a_source_file_must_include_its_tables(self):
        self.assertRaisesRegex(meta_tables.SourceError, 'a.cpp:2: .* #include "a.meta.inc"',
                               generate, in_class(""), "a.cpp")


if __name__ == "__main__":
    unittest.main()
