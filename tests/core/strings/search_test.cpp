/*
 * Checks how strings compare with Latin-1 text and byte arrays, how searches treat start
 * positions, folding, surrogate pairs and null patterns, and how a matcher keeps its pattern. The
 * tests share no state, and the tables run under SCOPED_TRACE so that a failure names its row.
 */
#include "support/lanes.h"
#include "support/strings.h"

#include <tovrane/core/string_matcher.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

TEST(StringComparison, WithLatin1Text)
{
    const struct {
        YString text;
        const char *latin1;
        // The value itself is pinned, not just its sign: the left unit minus the right one, with 0
        // for a text that has ended, so "ab" against "abc" gives 0 - 'c'. An extra zero unit makes
        // no difference by that rule, so "ab\0" against "ab" gives 1.
        int exact;
        int folded;
    } cases[] = {
        {"ab", "abc", -'c', -1},
        {"abc", "ab", 'c', 1},
        {u"\u00c9"_y, "\xe9", -0x20, 0},
        {u"\u039c"_y, "\xb5", 0x39c - 0xb5, 0},
        {u"ab\0"_y, "ab", 1, 1},
        {u"ab\0c"_y, "ab", 1, 1},
        {"xy", nullptr, 2, 2},
        {"", nullptr, 0, 0},
        {{}, "", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const YLatin1String latin1(c.latin1);
        EXPECT_EQ(c.text.compare(latin1), c.exact);
        EXPECT_EQ(c.text.compare(latin1, Yx::CaseInsensitive), c.folded);
        EXPECT_EQ(c.text == latin1, c.exact == 0);
        EXPECT_EQ(latin1<c.text, c.exact> 0);
        // The raw pointer is the left operand, so the sign turns round; two rows pass null here.
        EXPECT_EQ(c.latin1 >= c.text, c.exact <= 0);
        EXPECT_EQ(YStringRef(&c.text) == latin1, c.exact == 0);
    }
}

TEST(StringComparison, MixedOperands)
{
    const YString text = "ab";
    const YByteArray bytes("ab\0c", 4);
    // The same pair is equal here and ordered on the next line: equality ignores what follows the
    // zero byte, ordering does not.
    EXPECT_TRUE(text == bytes && bytes == text);
    EXPECT_TRUE(text < bytes && bytes > text);
    EXPECT_TRUE(YLatin1String("ab") == "ab" && YLatin1String("ab") < "b");
    EXPECT_TRUE(text.leftRef(1) < text.rightRef(1) && text.midRef(0) == text);
    EXPECT_GT(YStringRef(&text).compare(text.leftRef(1), Yx::CaseInsensitive), 0);
    EXPECT_EQ('<' + text + '|' + YChar(u'x') + YLatin1String("y") + bytes + ">", "<ab|xyab>");
    EXPECT_EQ((u'\u05d0' + text + u'\u05d1') += u'\u05d2', u"\u05d0ab\u05d1\u05d2"_y);
}

TEST(StringSearch, BlocksAgreeWithUnitsOneByOne)
{
    constexpr char16_t Filler = u'a';
    const YString fillers(LaneCount<char16_t>, Filler);
    const auto sign = [](int value) { return (value > 0) - (value < 0); };
    expectEachBlockAgrees<char16_t>(
        allValues<char16_t>(), Filler,
        [&](const char16_t *units, int size, char16_t unit, int lane) {
            const YString text = YString::fromRawData(reinterpret_cast<const YChar *>(units), size);
            // A 'b' in lane 5 must be found at 5, but a unit equal to Filler is found at 0 because
            // the lanes before it match too.
            return text.indexOf(YChar(unit)) == (unit == Filler ? 0 : lane)
                   && text.indexOf(YString(YChar(unit))) == (unit == Filler ? 0 : lane)
                   && sign(YString::compare(text, fillers)) == sign(unit - Filler)
                   && (text == fillers) == (unit == Filler);
        });
}

TEST(StringSearch, StartsOutsideTheText)
{
    const YString text = "abc";
    // Negative starts count from the end, so -1 means 2. The pattern's length decides how far
    // before the text a start may lie: "bc" from -5 means -2 and finds 1, "ab" from -10 means -7
    // and finds nothing.
    const struct {
        const char *pattern;
        int from;
        int first;
        int last;
    } cases[] = {
        {"", 3, 3, 3},    {"", 4, -1, -1},      {"", -1, 2, 2},          {"c", -1, 2, 2},
        {"b", -4, 1, -1}, {"ab", -10, -1, -1},  {"bc", -5, 1, -1},       {"bc", 2, -1, 1},
        {"c", 3, -1, -1}, {"abcd", -1, -1, -1}, {"ab", INT_MAX, -1, -1}, {"ab", INT_MIN, -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " from " << c.from);
        EXPECT_EQ(text.indexOf(c.pattern, c.from), c.first);
        EXPECT_EQ(text.indexOf(YLatin1String(c.pattern), c.from), c.first);
        EXPECT_EQ(text.lastIndexOf(c.pattern, c.from), c.last);
        EXPECT_EQ(text.lastIndexOf(YLatin1String(c.pattern), c.from), c.last);
    }
    // A single character has no such limit: -10 still searches from the beginning.
    EXPECT_EQ(text.indexOf(u'b', -10), 1);
    EXPECT_EQ(text.indexOf(u'b', INT_MAX), -1);
    EXPECT_EQ(text.lastIndexOf(u'B', -1, Yx::CaseInsensitive), 1);
    EXPECT_EQ(text.find(u'B', 0, false), 1);
    EXPECT_EQ(text.findRev(u'B', -1, false), 1);
    EXPECT_EQ(text.findRev(YString("B")), -1);
}

TEST(StringSearch, FoldsSurrogatePairsAsWholes)
{
    // U+10400 and its small letter U+10428 are D801 DC00 and D801 DC28. Only the low surrogates
    // differ, so folding unit by unit would find no match.
    const YString capitals = u"\U00010400\U00010401\U00010402"_y;
    for (const int lead : {3, 600}) {
        const YString text = YString(lead, u'-') + capitals.toLower();
        EXPECT_EQ(text.indexOf(capitals, 0, Yx::CaseInsensitive), lead);
        EXPECT_EQ(text.lastIndexOf(capitals, -1, Yx::CaseInsensitive), lead);
        EXPECT_TRUE(text.endsWith(capitals, Yx::CaseInsensitive));
        EXPECT_FALSE(text.contains(capitals));
    }
}

TEST(StringSearch, LongLatin1Patterns)
{
    // The text has two more \xe9 than the pattern, so positions 0 and 1 fail only at the final
    // '!'.
    const YByteArray pattern = YByteArray(300, '\xe9') + '!';
    EXPECT_EQ(YString("\xe9\xe9" + pattern).indexOf(YLatin1String(pattern)), 2);
}

TEST(StringSearch, NullAndEmptyEnds)
{
    EXPECT_TRUE(YString("abc").startsWith(YString()));
    EXPECT_TRUE(YString("").endsWith(YLatin1String(nullptr)));
    EXPECT_TRUE(YString().startsWith(YString()));
    // A null string starts with a null pattern, but not with an empty one.
    EXPECT_FALSE(YString().startsWith(""));
    EXPECT_FALSE(YString().endsWith(YLatin1String("")));
    EXPECT_FALSE(YString("").startsWith(YChar()));
    EXPECT_FALSE(YString("ab").endsWith(YLatin1String("cab")));
    EXPECT_TRUE(YString("ab").endsWith(YLatin1String("B"), Yx::CaseInsensitive));
}

TEST(StringMatcher, FollowsItsSettingsAndOutlivesItsSource)
{
    const YString text = YString(1000, u'e') + "NEEDLE";
    const YString units = "Needle";
    YStringMatcher matcher(units.unicode(), units.size());
    EXPECT_EQ(matcher.pattern(), units);
    EXPECT_EQ(matcher.indexIn(text), -1);
    matcher.setCaseSensitivity(Yx::CaseInsensitive);
    EXPECT_EQ(matcher.indexIn(text, -7), 1000);

    // The source string dies with this statement, so the matcher must hold its own pattern.
    matcher = YStringMatcher(YString("DL"));
    EXPECT_EQ(matcher.indexIn(text), 1003);
    // An empty pattern matches at the very end, 1000 + 6, but not past it.
    EXPECT_EQ(YStringMatcher().indexIn(text, 1006), 1006);
    EXPECT_EQ(YStringMatcher().indexIn(text, 1007), -1);
}

} // namespace
} // namespace Tovrane::test
