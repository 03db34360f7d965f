/*
 * Checks UTF-8, UTF-16 and UTF-32 in both directions through tables of cases. A case names the
 * codec, the bytes and the text, then the number of invalid characters and the conversion flags.
 * Rows that are valid both ways go through expectDecoding and expectEncoding; the others are
 * decoded or encoded alone, because their result does not lead back to the same input.
 */
#include "conversions.h"

namespace Tovrane::test {
namespace {

constexpr auto NoHeader = YTextCodec::NoHeader;
constexpr auto InvalidAsNull = YTextCodec::InvalidAsNull;

TEST(UnicodeCodecs, ConvertBothWays)
{
    // Without NoHeader the bytes must begin with a mark, since encoding writes one. Literals with
    // zero bytes need the sv suffix, or they would end at the first zero.
    const Case cases[] = {
        // RFC 3629, section 7
        {"UTF-8", "\x41\xe2\x89\xa2\xce\x91\x2e", u"A\u2262\u0391."_y, 0, NoHeader},
        {"UTF-8", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4", u"\ud55c\uad6d\uc5b4"_y, 0, NoHeader},
        {"UTF-8", "\xef\xbb\xbf\xf0\xa3\x8e\xb4", u"\U000233b4"_y},
        {"UTF-8", "\xf4\x8f\xb8\xbc\xf4\x8f\xbf\xbf", u"\U0010fe3c\U0010ffff"_y, 0, NoHeader},
        // RFC 2781, section 5
        {"UTF-16BE", "\xd8\x08\xdf\x45\0=\0R\0a"sv, u"\U00012345=Ra"_y, 0, NoHeader},
        {"UTF-16LE", "\x08\xd8\x45\xdf=\0R\0a\0"sv, u"\U00012345=Ra"_y, 0, NoHeader},
        {"UTF-16", "\xff\xfe\x08\xd8\x45\xdf=\0"sv, u"\U00012345="_y},
        {"UTF-16BE", "\xfe\xff\xd8\x08\0="sv, u"\xd808="_y},
        {"UTF-32", "\xff\xfe\0\0\x45\x23\x01\0"sv, u"\U00012345"_y},
        {"UTF-32BE", "\0\0\xfe\xff\0\x10\xff\xff"sv, u"\U0010ffff"_y},
        {"UTF-32LE", "\0\xd8\0\0A\0\0\0\0\xdc\0\0"sv,
         u"\xd800"
         "A\xdc00"_y,
         0, NoHeader},
        // Only the first character can be a mark, and none after NoHeader.
        {"UTF-8", "\xef\xbb\xbf\xef\xbb\xbf", u"\ufeff"_y},
        {"UTF-8", "\xef\xbb\xbf", u"\ufeff"_y, 0, NoHeader},
        {"UTF-16LE", "\xff\xfe\xff\xfe", u"\ufeff"_y},
        {"UTF-16", "\xfe\xff", u"\ufffe"_y, 0, NoHeader},
        {"UTF-32", "\xff\xfe\0\0\xff\xfe\0\0"sv, u"\ufeff"_y},
    };
    for (const Case &row : cases) {
        expectDecoding(row);
        expectEncoding(row);
    }
}

TEST(UnicodeCodecs, DecideOnTheMarkOnce)
{
    // These do not convert back: encoding "A" would put a mark in front that the input lacks. A
    // mark counts at the very start alone, and for UTF-16BE the reversed mark is an ordinary
    // U+FFFE.
    const Case cases[] = {
        {"UTF-8", "\xef\xbb\xbf", ""},
        {"UTF-8", "A\xef\xbb\xbf!", u"A\ufeff!"_y},
        {"UTF-8", "\xff\xef\xbb\xbf", u"\ufffd\ufeff"_y, 1},
        {"UTF-16", "\xfe\xff\0A\xff\xfe"sv, u"A\ufffe"_y},
        {"UTF-16", "A\0\xfe\xff"sv, u"A\ufffe"_y},
        {"UTF-16BE", "\xff\xfe\0A"sv, u"\ufffeA"_y},
        {"UTF-32", "\0\0\xfe\xff\0\0\0A"sv, "A"},
        {"UTF-32", "A\0\0\0\xff\xfe\0\0"sv, u"A\ufeff"_y},
    };
    for (const Case &row : cases) {
        expectDecoding(row);
        EXPECT_EQ(decode(row.codec, row.bytes), row.text);
    }
}

TEST(UnicodeCodecs, ReplaceInvalidBytes)
{
    // A complete sequence with a forbidden value gives one replacement, a broken one gives one for
    // each byte: F0 9F 98 before "A" makes three. EF BF BD is a genuine U+FFFD, which is why its
    // row shows three replacement characters but counts two.
    const Case cases[] = {
        {"UTF-8", "\xc0\x80\xe0\x9f\xbf\xf0\x8f\xbf\xbf", u"\ufffd\ufffd\ufffd"_y, 3}, // overlong
        {"UTF-8", "\xed\xa0\x80\xf4\x90\x80\x80", u"\ufffd\ufffd"_y, 2},
        {"UTF-8", "\xef\xbf\xbd\xef\xbf\xbe\xef\xbf\xbf", u"\ufffd\ufffd\ufffd"_y, 2},
        {"UTF-8", "\xf0\x9f\x98\x41\xf8\x80", u"\ufffd\ufffd\ufffdA\ufffd\ufffd"_y, 5},
        {"UTF-8", "\xf0\xe2\x82\xac\xe2\xc3\xa9", u"\ufffd\u20ac\ufffd\u00e9"_y, 2},
        {"UTF-8", "\xe2\x82!", u"\0\0!"_y, 2, InvalidAsNull},
        {"UTF-8", "a\xf1\x80\x80\xe1\x80\xc2\x62\x80\x63\x80\xbf\x64",
         u"a\ufffd\ufffd\ufffd\ufffd\ufffd\ufffdb\ufffdc\ufffd\ufffdd"_y, 9},
        {"UTF-32BE", "\0\x11\0\0\xff\xff\xff\xff"sv, u"\ufffd\ufffd"_y, 2},
        {"UTF-32LE", "\0\0\x11\0"sv, u"\0"_y, 1, InvalidAsNull},
    };
    for (const Case &row : cases)
        expectDecoding(row);
}

TEST(UnicodeCodecs, Utf8ReplacesOnlyTheLoneSurrogate)
{
    // The character after a high surrogate is kept when it is no partner: "A" survives between two
    // question marks.
    expectEncoding({"UTF-8", "?A?",
                    u"\xd800"
                    "A\xdc00"_y,
                    2, NoHeader});
    // The second high surrogate has its partner, so the pair is encoded whole and the first one
    // alone is replaced.
    expectEncoding({"UTF-8", "?\xf0\x90\x80\x80", u"\xd800\U00010000"_y, 1, NoHeader});
    expectEncoding({"UTF-8", "\0\xe2\x82\xac"sv, u"\xd800\u20ac"_y, 1, NoHeader | InvalidAsNull});
    EXPECT_FALSE(YTextCodec::codecForName("UTF-8")->canEncode(YChar(0xd800)));
}

TEST(UnicodeCodecs, WithoutAStateTheInputIsAllThereIs)
{
    // No later call can complete the character, so UTF-8 replaces its two bytes, while UTF-16 and
    // UTF-32 drop the incomplete rest.
    EXPECT_EQ(decode("UTF-8", "A\xe2\x82"), u"A\ufffd\ufffd"_y);
    EXPECT_EQ(decode("UTF-16", "A\0B"sv), "A");
    EXPECT_EQ(decode("UTF-32", "A\0\0\0B\0\0"sv), "A");

    // The lone surrogate at the end is replaced at once, and UTF-8 writes no mark here, unlike the
    // two codecs below.
    EXPECT_EQ(encode("UTF-8", u"\u00e9\xd800"_y), "\xc3\xa9?");
    EXPECT_EQ(encode("UTF-16BE", "A"), bytesOf("\xfe\xff\0A"sv));
    EXPECT_EQ(encode("UTF-32", u"\xd800"_y), bytesOf("\xff\xfe\0\0\0\xd8\0\0"sv));
}

} // namespace
} // namespace Tovrane::test
