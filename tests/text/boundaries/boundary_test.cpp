/*
 * Checks the boundary finder by walking each text in both directions and comparing the results.
 * Expected boundaries are written into a text as markers: expectBoundaries takes them out, notes
 * where they stood and compares them with what boundariesOf collects. Damaged texts have no such
 * list, so there only the two walks are compared. The remaining tests look at single positions,
 * reasons, buffers, copies and the shaping functions.
 */
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/text/shaping.h>
#include <tovrane/text/text_boundary_finder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <sstream>
#include <vector>

namespace Tovrane::test {
namespace {

#include "generated/cases.inc"

using Finder = YTextBoundaryFinder;
using Positions = std::vector<int>;

/// Returns the boundaries behind the start, and checks that walking back finds the same.
Positions boundariesOf(Finder finder)
{
    Positions forwards;
    while (finder.toNextBoundary() >= 0)
        forwards.push_back(finder.position());

    Positions backwards;
    // The forward walk ran past the end, so toEnd has to give the finder a position again. The end
    // is recorded before the first step back and 0 never is, to match the forward list: "a b"
    // yields 3, 2, 1, stored as 1, 2, 3.
    for (finder.toEnd(); finder.position() > 0; finder.toPreviousBoundary())
        backwards.insert(backwards.begin(), finder.position());
    EXPECT_EQ(backwards, forwards);
    return forwards;
}

/// Checks a text that has a `marker` at each of its inner boundaries.
void expectBoundaries(Finder::BoundaryType type, const YString &marked, YChar marker = u'|')
{
    YString text;
    Positions expected;
    // The appended marker stands for the boundary at the end. As markers are not copied, the size
    // of text is the position without them: "can't| |pay" gives 5, 6 and 9.
    for (const YChar ch : marked + marker) {
        if (ch == marker)
            expected.push_back(text.size());
        else
            text += ch;
    }
    EXPECT_EQ(boundariesOf({type, text}), expected) << testing::PrintToString(marked);
}

TEST(Boundaries, PassUnicodesTests)
{
    constexpr YChar Marker = u'\uffff';
    const std::pair<Finder::BoundaryType, const char *> suites[] = {
        {Finder::Grapheme, GraphemeCases},
        {Finder::Word, WordCases},
        {Finder::Sentence, SentenceCases},
        {Finder::Line, LineCases}};
    for (const auto &[type, cases] : suites) {
        std::istringstream in(cases);
        YString marked;
        for (uint codePoint; in >> std::hex >> codePoint;) {
            marked += YString::fromUcs4(&codePoint, 1);
            // Behind a code point, '|' is a boundary, '.' is none, and anything else, the end of
            // input included, closes the case. So 61.301|62 and a line break expect 2 and 3.
            if (const int next = in.get(); next == '|')
                marked += Marker;
            else if (next != '.')
                expectBoundaries(type, std::exchange(marked, {}), Marker);
        }
        // A token that is no hexadecimal number stops the loop too, but before the end.
        EXPECT_TRUE(in.eof());
    }
}

// What the cases above leave out: the rules that only 5.0 has, and characters of two units.
TEST(Boundaries, FollowUnicode5)
{
    // Positions count UTF-16 units: the first row expects 4, 5, 7 and 9, since its two leading
    // characters take two units each.
    const std::pair<Finder::BoundaryType, YString> cases[] = {
        {Finder::Grapheme, u"\U0001d15f\U0001d165|\xd800|\xd800\u0301|\u0915\u093f"_y},
        {Finder::Word, u"can't| |pay| |3,456.78|,| |e|.|g|.| |a_1|'"_y},
        {Finder::Word, u"\U00010400\U00010428|\r\n|\u0e01\u0e34|\u0e19"_y},
        {Finder::Sentence,
         u"It is 3.4 in the U.S.A. (etc.) and so on. |\"Why?\" |he said.\r\n|No"_y},
        {Finder::Line, u"person(s)x |well-|known |-\u00a0a |$(12.5)% |a|$"_y},
        {Finder::Line,
         u"\U00020000|\U00020001\u3002 |\u0e01\u0e34\u0e19\u0e02\u0e49\u0e32\u0e27"_y},
    };
    for (const auto &[type, marked] : cases)
        expectBoundaries(type, marked);
}

TEST(Boundaries, StayInsideAnyText)
{
    const YString sample = u"A.\u0301) b\U00010400'c\r\n\u1100\u1161 1,2\u200b\xd800"_y;
    const std::string_view bytes(reinterpret_cast<const char *>(sample.utf16()), 2 * sample.size());
    forEachMutation(bytes, 300, [](std::string_view damaged) {
        // A unit takes two bytes, so an odd count loses its first byte: 7 bytes become 3 units.
        damaged.remove_prefix(damaged.size() % 2);
        for (const auto type : {Finder::Grapheme, Finder::Word, Finder::Line, Finder::Sentence})
            boundariesOf(
                {type, reinterpret_cast<const YChar *>(damaged.data()), int(damaged.size() / 2)});
    });
}

TEST(BoundaryFinder, LosesItsPositionPastEitherEnd)
{
    Finder finder(Finder::Word, "Hello world");
    EXPECT_TRUE(finder.isAtBoundary());
    // Stepping back from 0 leaves no position, so the next step forward fails as well instead of
    // finding 5.
    EXPECT_EQ(finder.toPreviousBoundary(), -1);
    EXPECT_EQ(finder.toNextBoundary(), -1);
    EXPECT_FALSE(finder.isAtBoundary());

    finder.setPosition(100);
    EXPECT_EQ(finder.position(), 11);
    EXPECT_EQ(finder.toNextBoundary(), -1);
    EXPECT_EQ(finder.toPreviousBoundary(), -1);

    finder.setPosition(-5);
    EXPECT_EQ(finder.position(), 0);
    finder.setPosition(8);
    EXPECT_EQ(finder.toPreviousBoundary(), 6);
}

TEST(BoundaryFinder, GivesReasons)
{
    // One digit a position: 1 is WordStart, 2 is WordEnd.
    const std::pair<const char *, std::string> cases[] = {
        {"Hello world", "100002100002"}, {"ab c", "10212"}, {"ab-c", "10332"},
        {" a  b ", "0323320"},           {"", "0"},
    };
    for (const auto &[text, expected] : cases) {
        Finder finder(Finder::Word, text);
        std::string reasons;
        // The end has reasons too, so the empty text gives one digit. A 3 has both bits: in
        // "ab-c", position 2 ends "ab" and starts "-".
        for (int position = 0; position <= finder.string().size(); ++position) {
            finder.setPosition(position);
            reasons += char('0' + finder.boundaryReasons());
        }
        EXPECT_EQ(reasons, expected) << text;
    }
}

TEST(BoundaryFinder, UsesTheCallersBufferWhenItIsLargeEnough)
{
    const YString text = "a b";
    for (const int size : {12, 11, -1, INT_MIN}) {
        // The finder gets the array from its second byte on, so the first is a guard. Three units
        // need 4 * 3 = 12 bytes: given 12, it leaves 0xff only in the guard, otherwise in all 13
        // bytes.
        std::array<uchar, 13> buffer;
        buffer.fill(0xff);
        const Finder finder(Finder::Word, text.unicode(), 3, buffer.data() + 1, size);
        EXPECT_EQ(std::ranges::count(buffer, 0xff), size == 12 ? 1 : 13);
        EXPECT_EQ(boundariesOf(finder), (Positions{1, 2, 3}));
        EXPECT_EQ(finder.string(), text);
        EXPECT_NE(finder.string().constData(), text.unicode());
    }

    // Four times this length is 0 in 32 bits.
    uchar small[4];
    EXPECT_FALSE(Finder(Finder::Word, text.unicode(), 1 << 30, small, sizeof small).isValid());
}

TEST(BoundaryFinder, CopiesAreIndependent)
{
    Finder copy;
    EXPECT_FALSE(Finder(copy).isValid());
    EXPECT_EQ(copy.toNextBoundary(), -1);

    const YString text = "one two";
    {
        uchar buffer[28];
        Finder original(Finder::Line, text.unicode(), text.size(), buffer, sizeof buffer);
        original.setPosition(1);
        copy = original;
        // The copy needs attributes of its own, as this buffer is wiped and then goes out of
        // scope.
        std::ranges::fill(buffer, 0);
    }
    EXPECT_EQ(copy.type(), Finder::Line);
    EXPECT_EQ(copy.position(), 1);
    EXPECT_EQ(copy.toNextBoundary(), 4);

    copy = Finder(Finder::Word, text);
    EXPECT_EQ(copy.string().constData(), text.unicode());
}

TEST(Shaping, CharAttributesHaveTheirFixedBits)
{
    const YString text = u"a\u0301 b\r\nc"_y;
    const HB_ScriptItem item{0, 7, YUnicodeTables::Common, 0};
    std::array<HB_CharAttributes, 7> attributes;
    std::memset(attributes.data(), 0xff, sizeof attributes);
    yGetCharAttributes(text.utf16(), text.size(), &item, 1, attributes.data());
    using Words = std::array<uint, 7>;
    // Bit 8 is missing at U+0301 and at the line feed, which continue the character before them.
    // Bit 4 marks the space, \r and \n. The low two bits are 2 before b and 3 behind the line
    // break.
    EXPECT_EQ(std::bit_cast<Words>(attributes), (Words{0x8, 0x0, 0xc, 0xa, 0xc, 0x4, 0xb}));
}

TEST(Shaping, MakesFacesButShapesNothing)
{
    HB_FaceRec_ *const face = yHBNewFace(nullptr, nullptr);
    EXPECT_NE(face, nullptr);
    EXPECT_FALSE(yShapeItem(nullptr));
    yHBFreeFace(face);
}

} // namespace
} // namespace Tovrane::test
