// Each suite is for one ANSI code page; CMakeLists.txt gives each its program.

#include "conversions.h"

#include <windows.h>

namespace Tovrane::test {
namespace {

template <UINT CodePage>
class Local : public testing::Test {
    void SetUp() override
    {
        if (GetACP() != CodePage)
            GTEST_SKIP();
    }
};

using Western = Local<1252>;
using Japanese = Local<932>;
using Utf8 = Local<CP_UTF8>;

/// Expects the codec to give the bytes that Windows gives for all of ASCII, repeated to a length
/// that blocks of units do not divide.
void expectAsciiAsWindowsEncodesIt()
{
    std::u16string text;
    for (int i = 0; i < 3 * 128 + 5; ++i)
        text += char16_t(i % 128);
    std::string bytes(text.size(), '\0');
    bytes.resize(WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t *>(text.data()),
                                     int(text.size()), bytes.data(), int(bytes.size()), nullptr,
                                     nullptr));
    const auto *const units = reinterpret_cast<const YChar *>(text.data());
    State state;
    const YTextCodec *const codec = YTextCodec::codecForName("System");
    EXPECT_EQ(codec->fromUnicode(units, int(text.size()), &state), bytesOf(bytes));
    EXPECT_EQ(codec->fromUnicode(units, int(text.size())), bytesOf(bytes));
    EXPECT_EQ(state.invalidCount, 0);
}

TEST_F(Western, ConvertsStrings)
{
    EXPECT_EQ(YString::fromLocal8Bit("\x80 \xe9"), u"\u20ac \u00e9"_y);
    EXPECT_EQ(u"\u20ac \u00e9"_y.toLocal8Bit(), "\x80 \xe9");
    EXPECT_EQ(decode("System", std::string(5000, '\x80')), YString(5000, u'\u20ac'));
    EXPECT_TRUE(decode("System", "").isNull());
}

TEST_F(Western, EncodesAsciiAsWindowsDoes)
{
    expectAsciiAsWindowsEncodesIt();
}

TEST_F(Western, DropsOnlyTheZeroThatEndsTheText)
{
    EXPECT_EQ(decode("System", "a\0b\0\0"sv), u"a\0b\0"_y);
    expectDecoding({"System", "a\0b\0\0"sv, u"a\0b\0"_y});
}

TEST_F(Western, CountsWhatWindowsReplaces)
{
    expectEncoding({"System", "?\x80", u"?\u20ac"_y});
    expectEncoding({"System", "A?\x80", u"\u0100\u4e00\u20ac"_y, 2});
    expectEncoding({"System", "\0\0\x80"sv, u"\u0100\u4e00\u20ac"_y, 2, YTextCodec::InvalidAsNull});
}

TEST_F(Japanese, JoinsLeadAndTrailBytes)
{
    // The trail byte of the second character could be a lead byte, that of the third is ASCII.
    const Case row = {"System", "\x93\xfa\x88\x9f\x95\x5c\xb1\x88\x9f",
                      u"\u65e5\u4e9c\u8868\uff71\u4e9c"_y};
    expectDecoding(row);
    expectEncoding(row);
    EXPECT_EQ(decode("System", "a\x88\x9f\x88"), u"a\u4e9c"_y);
}

TEST_F(Japanese, EncodesAsciiAsWindowsDoes)
{
    expectAsciiAsWindowsEncodesIt();
}

TEST_F(Japanese, DropsAndCountsInvalidCharacters)
{
    expectDecoding({"System", "a\x85\x40\0\x88\x9f\x88\0b"sv, u"a\0\u4e9c\0b"_y, 2});
}

TEST_F(Utf8, CarriesLongCharactersAndWritesNoMark)
{
    const Case row = {"System", "\xe2\x82\xac\xf0\x9f\x98\x80", u"\u20ac\U0001f600"_y};
    expectDecoding(row);
    expectEncoding(row);
}

} // namespace
} // namespace Tovrane::test
