/*
 * Checks conversions between YString and UTF-8, UCS-4 and eight-bit text in both directions.
 * Tables of literals pin what malformed input turns into, while the broader tests compare with
 * another source, such as the Windows converter or a second round trip. No test leaves state
 * behind for another, so their order is free.
 */
#include "support/lanes.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/core/vector.h>

#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace Tovrane::test {
namespace {

TEST(StringConversion, MalformedUtf8)
{
    // The number of replacement characters depends on the shape of the sequence. A broken one
    // gives one for each byte, so e2 82 before "A" gives two. A complete one whose value is not
    // allowed, such as the overlong c0 80 or the surrogate ed a0 80, gives a single one.
    const struct {
        std::string bytes;
        YString text;
    } cases[] = {
        {"\xe2\x82\x41", u"\ufffd\ufffdA"_y},
        {"\xe2\x82", u"\ufffd\ufffd"_y},
        {"\xf0\x9f\xc3\xa9", u"\ufffd\ufffd\u00e9"_y},
        {"\x80\xbf", u"\ufffd\ufffd"_y},
        {"\xc0\x80", u"\ufffd"_y},
        {"\xe0\x9f\xbf", u"\ufffd"_y},
        {"\xf0\x8f\xbf\xbf", u"\ufffd"_y},
        {"\xed\xa0\x80", u"\ufffd"_y},
        {"\xef\xbf\xbe\xef\xbf\xbf", u"\ufffd\ufffd"_y},
        {"\xf4\x90\x80\x80", u"\ufffd"_y},
        {"\xf8\x88\x80\x80\x80\xff", YString(6, YChar::ReplacementCharacter)},
        // The Unicode Standard's example of maximal subparts, where it asks for three
        // replacements in place of the first six: a broken sequence is read again after its lead.
        {"a\xf1\x80\x80\xe1\x80\xc2\x62\x80\x63\x80\xbf\x64",
         u"a\ufffd\ufffd\ufffd\ufffd\ufffd\ufffdb\ufffdc\ufffd\ufffdd"_y},
    };
    for (const auto &c : cases) {
        // Every alignment to the blocks in which ASCII is taken.
        for (int lead = 0; lead < 20; ++lead) {
            const GuardedBytes bytes(std::string(lead, 'a') + c.bytes);
            EXPECT_EQ(YString::fromUtf8(bytes.data(), bytes.size()), YString(lead, u'a') + c.text);
        }
    }
    // One byte order mark at the start is dropped and the next is kept as a character. A mark
    // alone therefore leaves no text, yet the result must not be null.
    EXPECT_EQ(YString::fromUtf8("\xef\xbb\xbf\xef\xbb\xbf"), u"\ufeff"_y);
    EXPECT_FALSE(YString::fromUtf8("\xef\xbb\xbf").isNull());
}

TEST(StringConversion, Utf8OfAllCharactersAgreesWithWindows)
{
    YVector<uint> codePoints;
    // Every code point below 0x10000 is taken, and above that every 255th, which keeps the text
    // small while the low byte still varies.
    for (uint codePoint = 0; codePoint <= 0x10ffff; codePoint += codePoint < 0x10000 ? 1 : 255) {
        // Surrogates, U+FFFE and U+FFFF do not survive fromUtf8, which replaces them, so they
        // would spoil the round trip below.
        if ((codePoint >= 0xd800 && codePoint < 0xe000) || (codePoint | 1) == 0xffff)
            continue;
        codePoints.append(codePoint);
        // Runs of 0 to 18 ASCII letters separate the characters and shift where each one falls.
        // Code point 21, for example, is followed by "cb", as 21 % 19 is 2.
        for (uint ascii = codePoint % 19; ascii > 0; --ascii)
            codePoints.append('a' + ascii);
    }
    const YString text = YString::fromUcs4(codePoints.constData(), codePoints.size());
    std::wstring wide(text.size(), L'\0');
    text.toWCharArray(wide.data());
    // Three bytes for each UTF-16 unit are enough: a single unit needs at most three, and a
    // surrogate pair needs four for its two units.
    YByteArray expected(3 * text.size());
    expected.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), text.size(), expected.data(),
                                        expected.size(), nullptr, nullptr));

    EXPECT_TRUE(text.toUtf8() == expected);
    EXPECT_TRUE(YString::fromUtf8(expected, expected.size()) == text);
    EXPECT_TRUE(text.toUcs4() == codePoints);
}

TEST(StringConversion, BlocksAgreeWithUnitsOneByOne)
{
    // Raw data is not copied here, so the conversion reads from the very address it was handed.
    const auto string = [](const char16_t *units, int size) {
        return YString::fromRawData(reinterpret_cast<const YChar *>(units), size);
    };
    const std::vector<char16_t> units = allValues<char16_t>();
    expectBlocksAgreeWithUnits<char16_t>(
        units, u'a', [&](const char16_t *in, int size) { return string(in, size).toUtf8(); });
    expectBlocksAgreeWithUnits<char16_t>(
        units, u'a', [&](const char16_t *in, int size) { return string(in, size).toLatin1(); });

    const std::vector<char> bytes = allValues<char>();
    expectBlocksAgreeWithUnits<char>(
        bytes, 'a', [](const char *in, int size) { return YString::fromUtf8(in, size); });
    expectBlocksAgreeWithUnits<char>(
        bytes, 'a', [](const char *in, int size) { return YString::fromLatin1(in, size); });
}

TEST(StringConversion, DamagedUtf8DecodesToValidText)
{
    forEachMutation(
        "plain text of some length \xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80 and more \xd7\x90", 2000,
        [](std::string_view bytes) {
            // Whatever the damage, the first decoding must leave only text that survives encoding
            // and decoding. A stray lead byte becomes U+FFFD, which is written as ef bf bd and
            // read back as itself.
            const YString text = YString::fromUtf8(bytes.data(), int(bytes.size()));
            const YByteArray again = text.toUtf8();
            EXPECT_EQ(YString::fromUtf8(again, again.size()), text);
        });
}

TEST(StringConversion, LoneSurrogatesAndValuesOutOfRange)
{
    // Only d83d de00, the middle character, is a pair. The other surrogates are written as three
    // bytes each, which fromUtf8 would not take back.
    const YString text = u"\xdc00\xd800\U0001f600\xd800"_y;
    EXPECT_EQ(text.toUtf8(), "\xed\xb0\x80\xed\xa0\x80\xf0\x9f\x98\x80\xed\xa0\x80");
    EXPECT_EQ(text.toUcs4(), (YVector<uint>{0xdc00, 0xd800, 0x1f600, 0xd800}));

    // Without a size, fromUcs4 stops at the zero, so 'x' is not read. Values above 0x10ffff become
    // replacement characters.
    const uint values[] = {0x1f600, 0x110000, UINT_MAX, 0, 'x'};
    EXPECT_EQ(YString::fromUcs4(values), u"\U0001f600\ufffd\ufffd"_y);
}

TEST(StringConversion, EightBitText)
{
    EXPECT_EQ(YString::fromLatin1("a\0b\xff 0123456\xe9", 13), u"a\0b\u00ff 0123456\u00e9"_y);
    // Unlike fromLatin1 with a size, construction from a byte array ends at the first zero byte.
    EXPECT_EQ(YString(YByteArray("a\0b", 3)), "a");
    EXPECT_EQ(u"a\u00e9\u20ac"_y.toLatin1(), "a\xe9?");
    EXPECT_TRUE(YString("").toLatin1().isNull());
    EXPECT_TRUE(YString("").toUtf8().isNull());

    YByteArray bytes = "b";
    // Text put into a byte array is converted to Latin-1 on the way: U+00E9 becomes one byte and
    // the euro sign a question mark.
    bytes.insert(0, u"\u00e9"_y).append(u"\u20ac"_y).replace('b', u"xy"_y);
    EXPECT_EQ(bytes, "\xe9xy?");
    EXPECT_EQ(bytes.indexOf(u"y"_y), 2);
}

} // namespace
} // namespace Tovrane::test
