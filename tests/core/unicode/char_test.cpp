/*
 * Holds the character data to Unicode 5.0. One test counts categories and versions over the whole
 * code range, and the others compare chosen code points with tables of expected values, among them
 * points that later versions changed and numbers beyond the last code point. The static functions
 * take a full code point, whereas the member predicates see one 16-bit unit. The last test turns
 * to whole strings, where a case mapping can change the length and a surrogate pair must be mapped
 * as one.
 */
#include "support/strings.h"

#include <tovrane/core/unicode_tables.h>

#include <gtest/gtest.h>

#include <map>

namespace Tovrane::test {
namespace {

using namespace YUnicodeTables;

// One past the last code point, so loops must exclude it. It is also the first value that the
// lookups have to treat as unassigned.
constexpr uint CodePointLimit = 0x110000;

TEST(Char, TheRepertoireIsThatOfUnicode5)
{
    std::map<YChar::UnicodeVersion, int> added;
    // What is not a published character must add up to 1,114,112 - 99,089 = 1,015,023 code points.
    std::map<YChar::Category, int> categories;
    for (uint codePoint = 0; codePoint < CodePointLimit; ++codePoint) {
        const YChar::Category category = YChar::category(codePoint);
        ++categories[category];
        // Code points without a category stay out of the version counts, because they may still
        // have a version: U+FDD0 is a noncharacter with Version3_1 in the table below.
        if (category != YChar::NoCategory)
            ++added[YChar::unicodeVersion(codePoint)];
    }
    // The figures that the standard publishes: 99,089 characters, 1,369 of them new.
    EXPECT_EQ(categories[YChar::NoCategory] + categories[YChar::PrivateUse]
                  + categories[YChar::Surrogate],
              int(CodePointLimit) - 99089);
    EXPECT_EQ(added[YChar::Version5_0], 1369);
    EXPECT_EQ(added[YChar::Version4_1], 1273);
    // The map creates a missing key with 0, so this holds only if no code point with a category
    // lacks a version.
    EXPECT_EQ(added[YChar::Unassigned], 0);
    EXPECT_EQ(categories[YChar::NotAssigned], 0);
}

TEST(Char, Properties)
{
    const struct {
        uint codePoint;
        YChar::Category category;
        YChar::Direction direction;
        YChar::UnicodeVersion version;
        // -1 means that there is no digit value, which keeps it apart from a real 0 such as that
        // of U+1D7D8. A digit value does not need the category DecimalNumber: U+00B2 has 2.
        int digit = -1;
        int combiningClass = 0;
        YChar::Joining joining = YChar::NonJoining;
    } cases[] = {
        {'A', YChar::UppercaseLetter, YChar::LeftToRight, YChar::Version1_1},
        {0xb2, YChar::OtherNumber, YChar::EuropeanNumber, YChar::Version1_1, 2},
        {0xaa, YChar::LowercaseLetter, YChar::LeftToRight, YChar::Version1_1}, // Lo since 6.1
        {0xa7, YChar::OtherSymbol, YChar::OtherNeutral, YChar::Version1_1},    // Po since 6.1
        {0x323, YChar::NonspacingMark, YChar::DirectionOfBase, YChar::Version1_1, -1, 220},
        {0x370, YChar::NoCategory, YChar::LeftToRight, YChar::Unassigned},
        {0x627, YChar::OtherLetter, YChar::ArabicLetter, YChar::Version1_1, -1, 0,
         YChar::RightJoining},
        {0x669, YChar::DecimalNumber, YChar::ArabicNumber, YChar::Version1_1, 9},
        {0x7ca, YChar::OtherLetter, YChar::RightToLeft, YChar::Version5_0, -1, 0,
         YChar::DualJoining},
        {0x200d, YChar::Format, YChar::BoundaryNeutral, YChar::Version1_1, -1, 0,
         YChar::JoinCausing},
        {0x20ac, YChar::CurrencySymbol, YChar::EuropeanTerminator, YChar::Version2_1},
        {0xfdd0, YChar::NoCategory, YChar::LeftToRight, YChar::Version3_1},
        {0x1d7d8, YChar::DecimalNumber, YChar::EuropeanNumber, YChar::Version3_1, 0},
        {0x10fffd, YChar::PrivateUse, YChar::LeftToRight, YChar::Version2_0},
        {0x110000, YChar::NoCategory, YChar::LeftToRight, YChar::Unassigned},
        {UINT_MAX, YChar::NoCategory, YChar::LeftToRight, YChar::Unassigned},
    };
    for (const auto &c : cases) {
        // The rows 0x110000 and UINT_MAX must give the same defaults as the unassigned U+0370, so
        // the lookups need a range check before they index a table.
        SCOPED_TRACE(c.codePoint);
        EXPECT_EQ(YChar::category(c.codePoint), c.category);
        EXPECT_EQ(YChar::direction(c.codePoint), c.direction);
        EXPECT_EQ(YChar::unicodeVersion(c.codePoint), c.version);
        EXPECT_EQ(YChar::digitValue(c.codePoint), c.digit);
        EXPECT_EQ(YChar::combiningClass(c.codePoint), c.combiningClass);
        EXPECT_EQ(YChar::joining(c.codePoint), c.joining);
    }
}

TEST(Char, Classes)
{
    // Unassigned characters count as printable, as U+0370 does in the isPrint row. U+180E is a
    // space in Unicode 5.0 and stopped being one in 6.3.
    const struct {
        bool (YChar::*test)() const;
        YString members;
        YString others;
    } cases[] = {
        {&YChar::isSpace, u"\t\r \u00a0\u180e\u2028\u2029\u3000"_y, u"\0\x1f\x85\u200b\ufeff"_y},
        {&YChar::isPrint, u"a \u0370\u200b"_y, u"\0\n\x7f\x9f"_y},
        {&YChar::isLetter, u"Az\u01c5\u02b0\u4e00"_y, u"1_\u0300\u2160"_y},
        {&YChar::isNumber, u"1\u2160\u00bd"_y, u"a\u4e00 "_y},
        {&YChar::isMark, u"\u0300\u0903\u20dd"_y, u"^0"_y},
        {&YChar::isPunct, u"_-(\u00ab!"_y, u"+a"_y},
        {&YChar::isSymbol, u"+$^\u00a9"_y, u"!a"_y},
        {&YChar::hasMirrored, u"(>\u2215"_y, u"a|"_y},
    };
    for (const auto &c : cases) {
        // The loop passes single units, so these strings can hold only characters below U+10000; a
        // surrogate pair would be tested as two halves.
        for (const YChar ch : c.members)
            EXPECT_TRUE((ch.*c.test)()) << ch.unicode();
        for (const YChar ch : c.others)
            EXPECT_FALSE((ch.*c.test)()) << ch.unicode();
    }
    EXPECT_EQ(YChar(u'\u00ab').mirroredChar(), YChar(u'\u00bb'));
}

TEST(Char, SimpleCaseMappings)
{
    const struct {
        // These map one code point to one. U+01C5 is a title case letter and so has both a small
        // and a capital form, and the final sigma U+03C2 folds to U+03C3 though it is its own
        // small letter. 0x110041 would turn into 'A' if it were cut to 16 bits.
        uint codePoint, lower, upper, title, folded;
    } cases[] = {
        {'a', 'a', 'A', 'A', 'a'},
        {0xdf, 0xdf, 0xdf, 0xdf, 0xdf},      // its capital has two letters
        {0x130, 0x130, 0x130, 0x130, 0x130}, // and so has this one's small letter
        {0x1c5, 0x1c6, 0x1c4, 0x1c5, 0x1c6},
        {0x250, 0x250, 0x250, 0x250, 0x250}, // has a capital since 5.1
        {0x3c2, 0x3c2, 0x3a3, 0x3a3, 0x3c3},
        {0x10400, 0x10428, 0x10400, 0x10400, 0x10428},
        {0x110041, 0x110041, 0x110041, 0x110041, 0x110041},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePoint);
        EXPECT_EQ(YChar::toLower(c.codePoint), c.lower);
        EXPECT_EQ(YChar::toUpper(c.codePoint), c.upper);
        EXPECT_EQ(YChar::toTitleCase(c.codePoint), c.title);
        EXPECT_EQ(YChar::toCaseFolded(c.codePoint), c.folded);
    }
}

TEST(Char, Decompositions)
{
    const struct {
        uint codePoint;
        YChar::Decomposition tag;
        // Canonical entries give one step only: U+1EA4 yields U+00C2, which could be split again.
        // Hangul follows from arithmetic: U+D7A3 is syllable 11171 = (18 * 21 + 20) * 28 + 27,
        // hence U+1100 + 18, U+1161 + 20 and U+11A7 + 27.
        YString units;
    } cases[] = {
        {0x1ea4, YChar::Canonical, u"\u00c2\u0301"_y},
        {0xbd, YChar::Fraction, u"1\u20442"_y},
        {0xac00, YChar::Canonical, u"\u1100\u1161"_y},
        {0xd7a3, YChar::Canonical, u"\u1112\u1175\u11c2"_y},
        {0x1d15e, YChar::Canonical, u"\U0001d157\U0001d165"_y},
        {'a', YChar::NoDecomposition, {}},
        {0x30000, YChar::NoDecomposition, {}},
        {UINT_MAX, YChar::NoDecomposition, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePoint);
        EXPECT_EQ(YChar::decompositionTag(c.codePoint), c.tag);
        EXPECT_EQ(YChar::decomposition(c.codePoint), c.units);
        // A null and an empty string compare equal, so the line above cannot tell them apart.
        EXPECT_EQ(YChar::decomposition(c.codePoint).isNull(), c.units.isNull());
    }
}

TEST(Char, UnitsAndBytes)
{
    // 0x10437 - 0x10000 is 0x437. Its upper bits, 1, are added to 0xd800 and its lower ten, 0x37,
    // to 0xdc00.
    static_assert(YChar::highSurrogate(0x10437) == 0xd801
                  && YChar::lowSurrogate(0x10437) == 0xdc37);
    static_assert(YChar::surrogateToUcs4(YChar(0xdbff), YChar(0xdfff)) == 0x10ffff);
    // A larger number keeps its low 16 bits, and of two bytes the low one comes first.
    static_assert(YChar(0x10041) == u'A' && YChar(0xac, 0x20) == u'\u20ac');
    // Where char is signed, '\xe9' is negative and must not be widened to 0xffe9.
    EXPECT_EQ(YChar('\xe9'), YChar(u'\u00e9'));
    EXPECT_EQ(YChar(u'\u00e9').toAscii(), '\xe9');
    EXPECT_EQ(YChar(u'\u0141').toAscii(), '\0');
}

TEST(UnicodeTables, LayoutProperties)
{
    // Classes that the standard leaves open are expected as AL: U+00A7 is AI there, U+FFFC CB and
    // the unassigned U+0370 XX. For Hangul, U+B001 is syllable 1025, and 1025 % 28 = 17 means a
    // trailing consonant, hence H3 and LVT.
    const struct {
        uint codePoint;
        Script script;
        LineBreakClass line;
        GraphemeBreak grapheme = GraphemeBreak::Other;
        WordBreak word = WordBreak::Other;
        SentenceBreak sentence = SentenceBreak::Other;
    } cases[] = {
        {'.', Common, LineBreakClass::IS, {}, WordBreak::MidNum, SentenceBreak::ATerm},
        {0x85, Common, LineBreakClass::BK, GraphemeBreak::Control, {}, SentenceBreak::Sep},
        {0xa7, Common, LineBreakClass::AL},
        {0x300, Inherited, LineBreakClass::CM, GraphemeBreak::Extend},
        {0x370, Common, LineBreakClass::AL},
        {0x410, Cyrillic, LineBreakClass::AL, {}, WordBreak::ALetter, SentenceBreak::Upper},
        {0x17e0, Khmer, LineBreakClass::NU, {}, WordBreak::Numeric, SentenceBreak::Numeric},
        {0xb001, Hangul, LineBreakClass::H3, GraphemeBreak::LVT, WordBreak::ALetter,
         SentenceBreak::OLetter},
        {0xfffc, Common, LineBreakClass::AL},
        {0x20000, Common, LineBreakClass::ID, {}, {}, SentenceBreak::OLetter},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.codePoint);
        EXPECT_EQ(script(c.codePoint), c.script);
        EXPECT_EQ(lineBreakClass(c.codePoint), c.line);
        EXPECT_EQ(properties(c.codePoint)->graphemeBreak, c.grapheme);
        EXPECT_EQ(properties(c.codePoint)->wordBreak, c.word);
        EXPECT_EQ(properties(c.codePoint)->sentenceBreak, c.sentence);
    }
}

TEST(CaseConversion, UsesTheFullMappingsAndWholePairs)
{
    // The sharp s makes 6 units into 7, and U+0390 becomes three characters. In the last row the
    // surrogates stand in the wrong order and form no pair: they must come through unchanged while
    // the sigma between them is still mapped.
    const struct {
        YString text, lower, upper, folded;
    } cases[] = {
        {u"Stra\u00dfe"_y, u"stra\u00dfe"_y, u"STRASSE"_y, u"stra\u00dfe"_y},
        {u"\u0130x"_y, u"i\u0307x"_y, u"\u0130X"_y, u"\u0130x"_y},
        {u"\ufb03\u0390"_y, u"\ufb03\u0390"_y, u"FFI\u0399\u0308\u0301"_y, u"\ufb03\u0390"_y},
        {u"\U00010400\U00010428"_y, u"\U00010428\U00010428"_y, u"\U00010400\U00010400"_y,
         u"\U00010428\U00010428"_y},
        {u"\xdc00\u03c2\xd801"_y, u"\xdc00\u03c2\xd801"_y, u"\xdc00\u03a3\xd801"_y,
         u"\xdc00\u03c3\xd801"_y},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.text.toLower(), c.lower);
        EXPECT_EQ(c.text.toUpper(), c.upper);
        EXPECT_EQ(c.text.toCaseFolded(), c.folded);
    }
    const YString unchanged = "abc";
    // Comparing the pointers shows that a text with nothing to change comes back with its own
    // buffer.
    EXPECT_EQ(unchanged.toLower().unicode(), unchanged.unicode());
    EXPECT_TRUE(YString().toUpper().isNull());
}

} // namespace
} // namespace Tovrane::test
