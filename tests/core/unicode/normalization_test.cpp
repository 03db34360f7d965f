/*
 * Checks the four normal forms against the standard's test data, which is compiled in as one
 * string and parsed into rows of five columns. The conformance test also collects the sources of
 * those rows, so that it can require the other code points to stay as they are. Further tests
 * cover older Unicode versions, the limits of Hangul composition and the time needed to sort long
 * runs of marks.
 */
#include "support/strings.h"

#include <tovrane/core/set.h>
#include <tovrane/core/string_list.h>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Tovrane::test {
namespace {

constexpr char StandardCases[] =
#include "generated/normalization_cases.inc"
    ;

constexpr YString::NormalizationForm AllForms[] = {YString::FormD, YString::FormC, YString::FormKD,
                                                   YString::FormKC};

// The order is that of the columns in the data. The conformance test also relies on it: `i < KC`
// separates the first three columns from the two compatibility forms.
enum Column { Source, C, D, KC, KD, ColumnCount };
using Row = std::array<YString, ColumnCount>;

YString fromCodePoint(uint codePoint)
{
    return YString::fromUcs4(&codePoint, 1);
}

std::vector<Row> standardRows()
{
    std::vector<Row> rows;
    for (const YString &line : YString(StandardCases).split(u'\n')) {
        const YStringList columns = line.split(u';');
        Row &row = rows.emplace_back();
        for (int i = 0; i < ColumnCount; ++i) {
            for (const YString &word : columns[i].split(u' ', YString::SkipEmptyParts))
                row[i] += fromCodePoint(std::strtoul(word.toLatin1(), nullptr, 16));
            // An empty column repeats the one before it. The first column must not be empty, since
            // it has none before it.
            if (row[i].isEmpty())
                row[i] = row[i - 1];
        }
    }
    return rows;
}

TEST(Normalization, ConformsToTheStandardsTestFile)
{
    const std::vector<Row> rows = standardRows();
    // Without this, empty or truncated data would let the loop below pass with little or nothing
    // checked.
    ASSERT_GT(rows.size(), 6000u);
    YStringSet listed;
    for (const Row &row : rows) {
        listed.insert(row[Source]);
        for (int i = 0; i < ColumnCount; ++i) {
            // The last two columns have already lost their compatibility characters, so FormC
            // cannot lead them back to column C and must give KC.
            ASSERT_EQ(row[i].normalized(YString::FormC), row[i < KC ? C : KC]);
            ASSERT_EQ(row[i].normalized(YString::FormD), row[i < KC ? D : KD]);
            ASSERT_EQ(row[i].normalized(YString::FormKC), row[KC]);
            ASSERT_EQ(row[i].normalized(YString::FormKD), row[KD]);
        }
    }

    // Every character that the file does not list is its own normal form. It has a sample of the
    // Hangul syllables; the others must survive the round trip.
    for (uint codePoint = 0; codePoint < 0x30000; ++codePoint) {
        const YString text = fromCodePoint(codePoint);
        if (codePoint >= 0xac00 && codePoint <= 0xd7a3) {
            ASSERT_EQ(text.normalized(YString::FormD).normalized(YString::FormC), text);
        } else if (!listed.contains(text)) {
            // The pointers are compared, so the text must keep its buffer and not merely its
            // value.
            for (const auto form : AllForms)
                ASSERT_EQ(text.normalized(form).unicode(), text.unicode()) << codePoint;
        }
    }
}

TEST(Normalization, FollowsOlderVersions)
{
    // U+F951 has its corrected mapping from 3.2 on. A character newer than the requested version
    // counts as unassigned: U+1D15E stays whole under 3.0, and under 3.2 U+0350 has class 0, so
    // U+0323 may not move in front of it.
    const struct {
        YString text;
        YChar::UnicodeVersion version;
        YString decomposed;
    } cases[] = {
        {u"\uf951"_y, YChar::Version3_1, u"\u96fb"_y},
        {u"\uf951"_y, YChar::Version3_2, u"\u964b"_y},
        {u"\U0002f868\U0002f874!"_y, YChar::Version3_2, u"\U0002136a\u5f33!"_y},
        {u"\U0002f868\U0002f874!"_y, YChar::Version4_0, u"\u36fc\u5f53!"_y},
        {u"\U0001d15e"_y, YChar::Version3_0, u"\U0001d15e"_y},
        {u"a\u0350\u0323"_y, YChar::Version3_2, u"a\u0350\u0323"_y}, // U+0350 came with 4.0
        {u"a\u0350\u0323"_y, YChar::Version4_0, u"a\u0323\u0350"_y},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text.normalized(YString::FormD, c.version), c.decomposed);
}

TEST(Normalization, ComposesOnlyRealJamo)
{
    // Four of the texts use the neighbours just outside the ranges U+1100 to U+1112, U+1161 to
    // U+1175 and U+11A8 to U+11C2. In the last one U+AC01 already has a trailing consonant and
    // takes no second.
    for (const YString &text : {u"\uac00\u11a7"_y, u"\uac00\u11c3"_y, u"\u1113\u1161"_y,
                                u"\u1100\u1176"_y, u"\uac01\u11a8"_y})
        EXPECT_EQ(text.normalized(YString::FormC), text);
}

// A quadratic sort would need minutes.
TEST(Normalization, OrdersALongRunOfMarks)
{
    constexpr int Count = 200'000;
    const YString text = "a" + u"\u0301\u0300\U0001d167"_y.repeated(Count);
    // U+1D167 has class 1 and the other two marks 230, so it moves to the front while they keep
    // their order.
    const YString ordered = u"\U0001d167"_y.repeated(Count) + u"\u0301\u0300"_y.repeated(Count);
    EXPECT_TRUE(text.normalized(YString::FormD) == "a" + ordered);
    // The class 1 marks do not block the first U+0301 from joining the 'a'. It stood behind Count
    // pairs of surrogates, at 2 * Count = 400,000, and is removed there.
    EXPECT_TRUE(text.normalized(YString::FormC)
                == u"\u00e1"_y + YString(ordered).remove(2 * Count, 1));
}

} // namespace
} // namespace Tovrane::test
