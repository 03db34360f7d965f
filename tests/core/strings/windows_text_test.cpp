// The string operations that call Windows. They run as Windows 98 too.

#include "support/strings.h"

#include <tovrane/core/ansi_text.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

TEST(WindowsText, AnsiCodePage)
{
    // The expected bytes are those of code page 1252, where the euro sign is 0x80, so the test
    // needs it as the ANSI code page.
    const YString text = u"\u20ac\u00e9"_y.repeated(5000);
    const YByteArray bytes = YByteArray("\x80\xe9").repeated(5000);
    EXPECT_TRUE(yx_winYString2MB(text) == bytes);
    EXPECT_TRUE(yx_winMB2YString(bytes) == text);
    EXPECT_EQ(yx_winYString2MB(text, 1), "\x80");
    EXPECT_EQ(yx_winMB2YString("a\0b", 3), u"a\0b"_y);

    // A length of 0 gives a null string here, but an empty one from fromLocal8Bit below.
    EXPECT_TRUE(yx_winMB2YString("a", 0).isNull());
    EXPECT_TRUE(yx_winYString2MB(YString()).isNull());
    EXPECT_FALSE(yx_winYString2MB(YString("")).isNull());
    EXPECT_FALSE(YString::fromLocal8Bit("a", 0).isNull());
    EXPECT_EQ(YString::fromLocal8Bit("caf\xe9"), u"caf\u00e9"_y);
}

TEST(WindowsText, LocaleAwareComparison)
{
    // The order is that of a language, not of code units: 'a' is 0x61 and 'B' 0x42, yet 'a' comes
    // first.
    EXPECT_EQ(YString::localeAwareCompare("a", "B"), -1);
    EXPECT_EQ(YString::localeAwareCompare("f", u"\u00e9"_y), 1);
    EXPECT_LT(YString::localeAwareCompare("", "a"), 0);
    const YString text = "abab";
    EXPECT_EQ(text.leftRef(2).localeAwareCompare(text.rightRef(2)), 0);
}

} // namespace
} // namespace Tovrane::test
