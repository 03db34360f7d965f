/*
 * Tests the byte encodings: base64, hex, percent encoding, the 16-bit checksum and the zlib-based
 * compression. Known vectors and round trips fix the output format, then malformed input fixes
 * what the decoders skip, copy or reject. The compression tests also compare the logged messages,
 * which MessageCatcher collects and take() hands over. The last test feeds the same damaged bytes
 * to several decoders and ignores their results.
 */
#include <tovrane/core/checksum.h>
#include <tovrane/core/compression.h>

#include "support/bytes.h"
#include "support/messages.h"
#include "support/mutation.h"

namespace Tovrane::test {
namespace {

using namespace std::string_view_literals;

YByteArray everyByte()
{
    YByteArray bytes;
    // The counter is an int because a char could not reach 256 and the loop would never end.
    for (int value = 0; value < 256; ++value)
        bytes += char(value);
    return bytes;
}

TEST(Encodings, MatchRfc4648)
{
    const struct {
        YByteArray plain, base64, hex;
    } cases[] = {
        {"", "", ""},
        {"f", "Zg==", "66"},
        {"fo", "Zm8=", "666f"},
        {"foo", "Zm9v", "666f6f"},
        {"foob", "Zm9vYg==", "666f6f62"},
        {"fooba", "Zm9vYmE=", "666f6f6261"},
        {"foobar", "Zm9vYmFy", "666f6f626172"},
        {"\xFB\xFF\xBF", "+/+/", "fbffbf"},
    };
    for (const auto &[plain, base64, hex] : cases) {
        EXPECT_EQ(plain.toBase64(), base64);
        EXPECT_EQ(plain.toHex(), hex);
        EXPECT_EQ(YByteArray::fromBase64(base64), plain);
        // Encoding yields lower-case digits, so the upper-case form is tried on the way back.
        EXPECT_EQ(YByteArray::fromHex(hex.toUpper()), plain);
    }
    // Encoding a null array gives an empty result that is not null, unlike percent encoding below.
    EXPECT_FALSE(YByteArray().toBase64().isNull() || YByteArray().toHex().isNull());
}

TEST(Encodings, DecodersSkipForeignBytes)
{
    EXPECT_EQ(YByteArray::fromBase64("Zm9v\r\n Y\xFFg"), "foob");
    // A '=' in the middle is skipped like any foreign byte and does not end the input.
    EXPECT_EQ(YByteArray::fromBase64("Zm=9v"), "foo");
    // Three digits remain, a, b and c. Pairs are formed from the end, so the odd first digit
    // stands alone as 0x0A and the rest give 0xBC.
    EXPECT_EQ(YByteArray::fromHex("a:b g\xC1 c"), "\x0A\xBC");
    EXPECT_FALSE(YByteArray::fromHex("xyz").isNull());
    EXPECT_EQ(YByteArray::fromHex("xyz"), "");
}

TEST(PercentEncoding, FollowsItsSets)
{
    // The sv suffix keeps the zero byte at the end, which a plain C string would lose.
    const YByteArray text = bytesOf("a-._~ /\xE4%\0"sv);
    EXPECT_EQ(text.toPercentEncoding(), "a-._~%20%2F%E4%25%00");
    // The first set is left as it is and the second is encoded. The space is in both and comes out
    // as %20, so the second set wins.
    EXPECT_EQ(text.toPercentEncoding("/ ", "~ "), "a-._%7E%20/%E4%25%00");
    EXPECT_EQ(text.toPercentEncoding("", "", '_'), "a-._5F~_20_2F_E4_25_00");
    // An escape character must itself be escaped or decoding is ambiguous. 'x' and '4' would
    // normally pass unchanged, and '4' is also a hex digit.
    for (const char percent : {'%', '+', 'x', '4'}) {
        const YByteArray encoded = everyByte().toPercentEncoding("", "", percent);
        EXPECT_EQ(YByteArray::fromPercentEncoding(encoded, percent), everyByte());
    }
    EXPECT_TRUE(YByteArray().toPercentEncoding().isNull());
    EXPECT_TRUE(YByteArray::fromPercentEncoding(YByteArray()).isNull());
}

TEST(PercentEncoding, CopiesBrokenEscapes)
{
    // A '%' without two hex digits is copied alone and scanning resumes at the next byte, so
    // "%%4a" gives "%J". Decoded output is not scanned again: "%2541" becomes "%41", not "A". The
    // cut-off "%4" at the end stays.
    EXPECT_EQ(YByteArray::fromPercentEncoding("%zz%4g%%4a%2541%4"), "%zz%4g%J%41%4");
}

TEST(Checksum, IsTheX25FrameCheck)
{
    EXPECT_EQ(yChecksum("123456789", 9), 0x906E);
    EXPECT_EQ(yChecksum(nullptr, 0), 0);
    // A frame followed by its own check sequence leaves the residue of RFC 1662.
    EXPECT_EQ(yChecksum("123456789\x6E\x90", 11), yuint16(~0xF0B8));
}

TEST(Compression, FramesAZlibStream)
{
    const YByteArray data = everyByte().repeated(300);
    for (const int level : {-1, 0, 9, 77}) {
        const YByteArray form = yCompress(data, level);
        // The data has 256 * 300 = 76800 bytes, 0x00012c00, stored big-endian before the stream,
        // whose first byte is 0x78. Level 0 only stores, so its form is larger than the data; 77
        // lies outside zlib's range of levels and must still work.
        EXPECT_EQ(form.left(5).toHex(), "00012c0078");
        EXPECT_EQ(form.size() > data.size(), level == 0);
        EXPECT_TRUE(yUncompress(form) == data);
    }
    EXPECT_EQ(yUncompress(YByteArray::fromHex("00000003 789c 4b4c4a0600 024d0127")), "abc");
    EXPECT_EQ(yCompress(nullptr, 0).toHex(), "00000000");
}

TEST(Compression, TakesTheStoredLengthAsAHint)
{
    const YByteArray data(3'000'000, '\0');
    for (const char *length : {"00000000", "00000007", "7fffffff", "ffffffff"}) {
        // The four length bytes are overwritten with values that are too small or far too large.
        // The full 3,000,000 bytes must come back, so the buffer has to follow the stream and not
        // the header.
        const YByteArray form = yCompress(data, 9).replace(0, 4, YByteArray::fromHex(length));
        EXPECT_TRUE(yUncompress(form) == data) << length;
    }
}

TEST(Compression, ReportsBadInput)
{
    const YByteArray form = yCompress(everyByte());
    const std::string broken = "yUncompress: Z_DATA_ERROR: Input data is corrupted";
    // The first case gives null without a message. form.left(4) announces 256 bytes but has no
    // stream, and is reported before zlib is involved; the last two fail inside zlib and name its
    // error.
    const std::pair<YByteArray, Messages> cases[] = {
        {YByteArray(4), {}},
        {YByteArray(3), {"yUncompress: Input data is corrupted"}},
        {form.left(4), {"yUncompress: Input data is corrupted"}},
        {form.left(form.size() - 1), {broken}},
        {YByteArray::fromHex("7fffffff78"), {broken}},
    };
    MessageCatcher catcher;
    for (const auto &[input, messages] : cases) {
        EXPECT_TRUE(yUncompress(input).isNull());
        EXPECT_EQ(catcher.take(), messages);
    }
    EXPECT_TRUE(yCompress(nullptr, 1).isNull() && yUncompress(nullptr, 9).isNull());
    EXPECT_EQ(catcher.take(), (Messages{"yCompress: Data is null", "yUncompress: Data is null"}));
}

TEST(Decoders, SurviveDamagedInput)
{
    const YByteArray sample = yCompress(everyByte().toPercentEncoding()) + "%41%4";
    MessageCatcher catcher;
    forEachMutation({sample.begin(), sample.end()}, 500, [&](std::string_view damaged) {
        const YByteArray input = YByteArray::fromRawData(damaged.data(), int(damaged.size()));
        yUncompress(input);
        YByteArray::fromBase64(input);
        YByteArray::fromHex(input);
        YByteArray::fromPercentEncoding(input);
        // Drops the messages of this round so that they do not pile up over the mutations.
        catcher.take();
    });
}

} // namespace
} // namespace Tovrane::test
