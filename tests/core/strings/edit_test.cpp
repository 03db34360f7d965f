/*
 * Checks the editing functions of YString and the live view that YStringRef gives. Most cases
 * start from a fresh "abc" and compare the result with a literal, so they do not depend on each
 * other. A few tests instead carry one string through several steps, where each expectation builds
 * on the text the step before has left.
 */
#include "support/strings.h"

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

YString abc()
{
    return "abc";
}

TEST(StringEdit, PositionsOutsideTheText)
{
    // Positions are not treated alike by all functions. Inserting behind the end pads with spaces,
    // so position 5 in "abc" gives two of them, but replace at 4 changes nothing. A negative
    // position counts from the end when inserting a character or removing, yet inserting a text
    // there is ignored. mid(-1, 3) loses the unit before the start and returns two.
    const std::pair<YString, YString> cases[] = {
        {abc().insert(5, u'x'), "abc  x"},
        {abc().insert(4, YLatin1String("xy")), "abc xy"},
        {abc().insert(-1, u'x'), "abxc"},
        {abc().insert(-4, u'x'), "abc"},
        {abc().insert(-1, "x"), "abc"},
        {abc().insert(9, ""), "abc"},
        {abc().remove(-1, 1), "ab"},
        {abc().remove(1, INT_MAX), "a"},
        {abc().remove(3, 1), "abc"},
        {abc().remove(1, -1), "abc"},
        {abc().replace(3, 5, "x"), "abcx"},
        {abc().replace(4, 0, "x"), "abc"},
        {abc().replace(1, INT_MAX, "x"), "ax"},
        {abc().replace(1, -1, "x"), "axbc"},
        {abc().mid(-1, 3), "ab"},
        {abc().mid(1, INT_MAX), "bc"},
        {abc().left(-1), "abc"},
        {abc().right(2), "bc"},
        {abc().right(9), "abc"},
    };
    for (const auto &[actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(StringEdit, TheStringItselfAsArgument)
{
    // Each argument points into the buffer being rewritten, so it must be read before it is
    // overwritten or released. In replace(1, 3, text) the string is "aabcc": "a" and "c" remain
    // around a full copy of the old text, giving "aaabccc".
    YString text = abc();
    EXPECT_EQ(text.append(text), "abcabc");
    EXPECT_EQ(text.remove(text), "");
    text = abc();
    EXPECT_EQ(text.replace(u'b', text), "aabcc");
    EXPECT_EQ(text.replace(1, 3, text), "aaabccc");
    EXPECT_EQ(text.setUnicode(text.constData() + 5, 2), "cc");
    EXPECT_EQ(text.setUtf16(text.utf16() + 1, 1), "c");
}

TEST(StringEdit, ReplacementForms)
{
    EXPECT_EQ(YString("aXax").replace(u'x', u'y', Yx::CaseInsensitive), "ayay");
    EXPECT_EQ(YString("aXax").remove('x', Yx::CaseInsensitive), "aa");
    // Text is searched in one pass. Removing the middle of "aabb" forms a new "ab", which stays.
    EXPECT_EQ(YString("aabb").remove("ab"), "ab");
    // An empty search text matches before each unit and once at the end.
    EXPECT_EQ(abc().replace(YLatin1String(nullptr), YLatin1String("-")), "-a-b-c-");
    EXPECT_EQ(abc().replace(u'b', YLatin1String("\xe9\xe9")), u"a\u00e9\u00e9c"_y);
    EXPECT_EQ(abc().replace('B', "", false), "ac");

    // The second match begins inside what would be a pair that folds to something else.
    EXPECT_EQ(
        u"\xdc00\xd801\xdc00\xd801"_y.replace(u"\xdc00\xd801"_y, "longer", Yx::CaseInsensitive),
        "longerlonger");
}

// Moving the tail once for each match would need minutes.
TEST(StringEdit, ManyMatchesTakeLinearTime)
{
    constexpr int Count = 1'000'000;
    YString text = YString("ab,").repeated(Count);
    // The three calls cover equal steps of shrinking, growing and shrinking again: "ab," becomes
    // "ab", then "xyzb", then "xb".
    text.remove(u',').replace("a", "xyz").remove("yz");
    EXPECT_TRUE(text == YString("xb").repeated(Count));
}

TEST(StringEdit, PaddingAndWhiteSpace)
{
    EXPECT_EQ(abc().leftJustified(5, u'.'), "abc..");
    EXPECT_EQ(abc().rightJustified(5, u'.'), "..abc");
    EXPECT_EQ(abc().rightJustified(2, u'.'), "abc");
    // Only the truncate flag lets justification shorten a text; it then keeps the left part.
    EXPECT_EQ(abc().rightJustified(2, u'.', true), "ab");
    EXPECT_EQ(abc().leftJustify(4, u'.') + abc().rightJustify(4, u'.'), "abc..abc");
    EXPECT_EQ(abc().repeated(3), "abcabcabc");
    // U+0085 does not count as white space, so trimming stops there, while the no-break space in
    // front goes.
    EXPECT_EQ(u"\u00a0a \u0085\t"_y.trimmed(), u"a \u0085"_y);
    EXPECT_EQ(u"  a \t\u2028b  "_y.simplified(), "a b");

    const YString text = abc();
    // A call that has nothing to change must return the same buffer and not a copy.
    for (const YString &same : {text.mid(0), text.left(3), text.trimmed(), text.repeated(1),
                                text.leftJustified(3), text.midRef(0).toString()})
        EXPECT_EQ(same.unicode(), text.unicode());
}

TEST(StringRef, ReadsTheStringAsItIsNow)
{
    YString text = "abcd";
    const YStringRef middle = text.midRef(1, 2);
    // The reference keeps a position and a length, not the units, so it sees the "X" written after
    // it was made.
    text[1] = u'X';
    EXPECT_EQ(middle.toString(), "Xc");

    // The target is the string the reference reads from, so growing it must not lose the source.
    // The result refers to the new units, from position 4.
    const YStringRef appended = middle.appendTo(&text);
    EXPECT_EQ(text, "aXcdXc");
    EXPECT_EQ(appended.position(), 4);
    EXPECT_EQ(appended, middle);

    EXPECT_TRUE(text.midRef(6).isNull());
    EXPECT_TRUE(text.midRef(-5, 2).isEmpty());
    EXPECT_TRUE(YStringRef().toString().isNull());
    EXPECT_EQ(*YStringRef().unicode(), YChar());
}

} // namespace
} // namespace Tovrane::test
