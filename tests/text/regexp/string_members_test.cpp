/*
 * Runs the string and string list members that take a pattern, and compares their results with
 * literal tables and values. Searches on a pattern that is not const write the match back into it,
 * so the order of calls matters wherever a test reads the pattern afterwards. Empty matches, null
 * strings and arguments that alias the changed object are covered beside the plain cases.
 */
#include "support/strings.h"

#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

TEST(StringRegExp, OnlyAPatternThatIsNotConstReceivesTheResults)
{
    const YString text = "a1b22";
    YRegExp digits("[0-9]+");
    EXPECT_EQ(text.indexOf(std::as_const(digits), 2), 3);
    EXPECT_EQ(text.lastIndexOf(std::as_const(digits)), 4);
    // Matches may overlap: they start at 1, 3 and 4, the last being the second "2" alone. Counting
    // leaves the pattern without a result even though it is not const.
    EXPECT_EQ(text.count(digits), 3);
    EXPECT_EQ(digits.matchedLength(), -1);

    EXPECT_TRUE(text.contains(digits));
    EXPECT_EQ(digits.cap(), "1");
    EXPECT_EQ(YString().count(YRegExp("x*")), 0);
}

TEST(StringRegExp, Replace)
{
    // For "aab" and "a*", the run "aa", the empty match before "b" and the one at the end each
    // give an "x". With eleven groups \11 is one reference, while \12 reads as \1 followed by "2";
    // with one group \11 is "a1". References to no group, as \0 and \2 there, stay as written.
    const struct {
        YString text, pattern, after, result;
    } cases[] = {
        {"a1b22", "[0-9]+", "#", "a#b#"},
        {"aab", "a*", "x", "xxbx"},
        {"", "^", "x", "x"},
        {"aaa", "^a", "", "aa"},
        {"aaa", "^(x?)a", R"(\1)", "aa"},
        {"ab cd", "(.)(\\w)", R"(\2\1)", "bac d"},
        {"ab", "(x?)", R"([\1])", "[]a[]b[]"},
        {"a", "(a)", R"(\0\2\11\\1\)", R"(\0\2a1\a\)"},
        {"a", "(a)", u"\\\u0661"_y, "a"},
        {"abcdefghijk", YString("(.)").repeated(11), R"(\11\10\12)", "kja2"},
        {"aa", R"(\ba)", "-", "-a"},
        {"aa", R"(\b(a))", R"(\1-)", "a-a-"},
        {YString(5000, u'a'), "a", "bc", YString("bc").repeated(5000)},
    };
    for (auto c : cases)
        EXPECT_EQ(c.text.replace(YRegExp(c.pattern), c.after), c.result) << c.pattern.latin1();

    YString text = "ab";
    // The text is its own replacement, so both units must be replaced by the old "ab", not by a
    // half-changed text.
    EXPECT_EQ(text.replace(YRegExp("."), text), "abab");
    EXPECT_TRUE(text.remove(YRegExp(".")).isEmpty());
    EXPECT_FALSE(text.isNull());
}

TEST(StringRegExp, Split)
{
    EXPECT_EQ(YString("1a22b3").split(YRegExp("[0-9]+")), (YStringList{"", "a", "b", ""}));
    // The empty matches at 0, 1 and 2 all separate, hence the empty parts at both ends.
    EXPECT_EQ(YString("ab").split(YRegExp("x*")), (YStringList{"", "a", "b", ""}));
    EXPECT_EQ(YString("a, b").split(YRegExp("\\W"), YString::SkipEmptyParts),
              (YStringList{"a", "b"}));
}

TEST(StringRegExp, Section)
{
    constexpr auto leading = YString::IncludeLeadingSeparator;
    constexpr auto trailing = YString::IncludeTrailingSeparator;
    // With empty fields skipped, field 0 of ",;a,b" is "a", and its leading separator is only the
    // nearest one, ";".
    const struct {
        const char *text;
        int start, end;
        YString::SectionFlags flags;
        YString result;
    } cases[] = {
        {"a,b;cxd", 1, 2, {}, "b;c"},
        {"a,b;cxd", -2, -1, {}, "cxd"},
        {"a,b;cxd", 1, 1, leading | trailing, ",b;"},
        {"a,b;cxd", 0, INT_MAX, leading | trailing, "a,b;cxd"},
        {",;a,b", 0, 0, YString::SkipEmptyFields | leading, ";a"},
        {"a,;b", 0, 1, YString::SkipEmptyFields, "a,;b"},
        {"aXb", 0, 0, {}, "aXb"},
        {"aXb", 0, 0, YString::IgnoreSeparatorCase, "a"},
        {"abc", 5, -1, leading | trailing, YString()},
    };
    for (const auto &c : cases) {
        const YString section = YString(c.text).section(YRegExp("[,;x]"), c.start, c.end, c.flags);
        EXPECT_EQ(section, c.result) << c.text;
        // Checked on its own since "abc" has one field, so start 5 must give a null string, not
        // merely an empty one.
        EXPECT_EQ(section.isNull(), c.result.isNull()) << c.text;
    }
}

TEST(StringListRegExp, SearchesMatchWholeElementsAndFilterMatchesAnywhere)
{
    YStringList list = {"a1", "22", "b", "33"};
    YRegExp digits("[0-9]+");
    EXPECT_EQ(list.indexOf(std::as_const(digits)), 1);
    EXPECT_EQ(list.lastIndexOf(std::as_const(digits), 10), 3);
    // Index -2 is "b" in a list of four; the search goes on from there to 3, and the next one back
    // to 1.
    EXPECT_EQ(list.indexOf(digits, -2), 3);
    EXPECT_EQ(list.lastIndexOf(digits, -2), 1);
    EXPECT_EQ(digits.cap(), "22");
    EXPECT_EQ(list.indexOf("b"), 2);

    EXPECT_EQ(list.filter(digits), (YStringList{"a1", "22", "33"}));
    // The replacement refers to an element that the call itself changes to "aa1"; later elements
    // must still receive the old "a1".
    EXPECT_EQ(list.replaceInStrings(digits, list.at(0)), (YStringList{"aa1", "a1", "b", "a1"}));
}

} // namespace
} // namespace Tovrane::test
