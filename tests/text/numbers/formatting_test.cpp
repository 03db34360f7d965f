/*
 * Checks the text that numbers are written as, from the layout functions of YLocalePrivate up to
 * YString, YByteArray and YLocale. Tables cover how precision, width and flags act together in the
 * C locale, and printf serves as the reference for plain forms of doubles. The other tests cover
 * results too long to hold, the symbols of several locales and the widening of narrow integers.
 */
#include <tovrane/text/private/locale_private.h>

#include "support/bytes.h"
#include "support/strings.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>

namespace Tovrane::test {
namespace {

using enum YLocalePrivate::Flag;
using enum YLocalePrivate::DoubleForm;

// Gives the tests the C locale's private functions, which take a width and layout flags beside the
// precision.
const YLocalePrivate &cRow()
{
    return *YLocale::c().d();
}

TEST(NumberFormatting, LaysOutIntegers)
{
    const struct {
        yint64 value;
        // Least number of characters for the digits, or -1 for no demand. Group separators count
        // towards it: "1,234" has five, so precision 6 adds one zero, and the width of 9 then adds
        // none.
        int precision;
        int base;
        // Zero padding fills up to this width, and a sign or base prefix takes part of it: 254 in
        // width 6 gives "0x00FE". AdjustLeft turns the zeros off.
        int width;
        // Sign and grouping flags act on base 10 here: -1 in base 16 is written as its 64 bits,
        // without a plus or separators. UppercaseText changes the digits but not the prefix. In
        // octal, a zero that the precision has added already serves as the prefix, so 8 with
        // precision 4 is "0010".
        unsigned flags;
        const char *text;
    } cases[] = {
        {LLONG_MIN, -1, 10, -1, GroupDigits, "-9,223,372,036,854,775,808"},
        {123456, -1, 10, -1, GroupDigits | ShowPlusSign | SpaceBeforePositive, "+123,456"},
        {1234, 6, 10, 9, GroupDigits | PadWithZeros, "01,234"},
        {5, -1, 10, 4, PadWithZeros | SpaceBeforePositive, " 005"},
        {-5, -1, 10, 4, PadWithZeros | AdjustLeft, "-5"},
        {0, 0, 10, -1, NoFlags, ""},
        {-1, -1, 16, -1, ShowPlusSign | GroupDigits, "ffffffffffffffff"},
        {254, -1, 16, 6, PadWithZeros | AlternateForm | UppercaseText, "0x00FE"},
        {254, -1, 16, -1, ShowBasePrefix | UppercaseBasePrefix, "0Xfe"},
        {0, -1, 2, -1, ShowBasePrefix, "0b0"},
        {8, -1, 8, -1, AlternateForm, "010"},
        {8, 4, 8, -1, AlternateForm, "0010"},
        {0, -1, 8, -1, AlternateForm, "0"},
    };
    for (const auto &[value, precision, base, width, flags, text] : cases)
        EXPECT_EQ(cRow().longLongToString(value, precision, base, width, flags), text);
    // In the unsigned function the plus comes on top of the width: "00a" fills the three places
    // and the sign makes four.
    EXPECT_EQ(cRow().unsLongLongToString(10, -1, 16, 3, PadWithZeros | ShowPlusSign), "+00a");
}

TEST(NumberFormatting, LaysOutDoubles)
{
    const struct {
        double value;
        // The value -1 means six digits. In FixedForm a lower value rounds to the left of the
        // point, so 1260 with -2 gives "1300", and INT_MIN leaves "0".
        int precision;
        YLocalePrivate::DoubleForm form;
        int width;
        // Zero padding does not apply to infinities, so "-INF" stays shorter than its width of 8.
        // SignificantForm drops the sign of a negative zero, while FixedForm keeps it for -0.001
        // rounded to "-0.00".
        unsigned flags;
        const char *text;
    } cases[] = {
        {123456789.0, -1, SignificantForm, -1, GroupDigits, "1.23457e+08"},
        {120000.0, -1, SignificantForm, -1, GroupDigits, "120,000"},
        {5.0, 0, SignificantForm, -1, NoFlags, "5"},
        {1.0, 3, SignificantForm, -1, AlternateForm, "1.00"},
        {1e-9, 3, SignificantForm, -1, AlternateForm, "1.00e-09"},
        {-0.0, -1, SignificantForm, -1, NoFlags, "0"},
        {-1.5, 2, FixedForm, 8, PadWithZeros, "-0001.50"},
        {-0.001, 2, FixedForm, -1, NoFlags, "-0.00"},
        {1234567.0, 0, FixedForm, -1, GroupDigits | AlternateForm, "1,234,567."},
        {1260.0, -2, FixedForm, -1, NoFlags, "1300"},
        {1260.0, INT_MIN, FixedForm, -1, NoFlags, "0"},
        {1e100, 0, ExponentForm, 9, PadWithZeros | ShowPlusSign | UppercaseText, "+001E+100"},
        {-INFINITY, -1, FixedForm, 8, PadWithZeros | UppercaseText, "-INF"},
        {-NAN, -1, ExponentForm, -1, NoFlags, "nan"},
    };
    for (const auto &[value, precision, form, width, flags, text] : cases)
        EXPECT_EQ(cRow().doubleToString(value, precision, form, width, flags), text);
}

TEST(NumberFormatting, AgreesWithPrintf)
{
    const auto expectAgreement = [](double value, int precision) {
        for (const char format : {'e', 'f', 'G'}) {
            // The longest text is DBL_MAX in form f with 1200 places: 309 digits, a point and 1200
            // more make 1510 characters.
            char expected[2000];
            const char pattern[] = {'%', '.', '*', format, '\0'};
            std::snprintf(expected, sizeof expected, pattern, precision, value);
            EXPECT_EQ(YByteArray::number(value, format, precision), expected);
            EXPECT_EQ(YString::number(value, format, precision), expected);
        }
    };
    // 0.0001 and 0.00001 lie on either side of the point where G changes to an exponent. 999999.5
    // rounds up to seven digits at precision 6, so it must become "1E+06".
    for (const double value : {DBL_MAX, DBL_MIN, -DBL_TRUE_MIN, 0.0, 0.0001, 0.00001, 999999.5}) {
        expectAgreement(value, 6);
        // The smallest double has 1074 places after the point, so 1200 asks for more digits than
        // these values have and checks the zeros that follow.
        expectAgreement(value, 1200);
    }
    std::mt19937 random(5);
    // Scales a signed 32-bit integer by a power of two from -60 to 29, with a precision from 1 to
    // 20.
    for (int round = 0; round < 500; ++round)
        expectAgreement(std::ldexp(int(random()), int(random() % 90) - 60), 1 + random() % 20);
}

TEST(NumberFormatting, RefusesTextThatIsTooLong)
{
    // INT_MAX digits and a minus sign are more than an int can count, so the result is null and
    // not a shortened text.
    EXPECT_TRUE(cRow().longLongToString(-1, INT_MAX).isNull());
    EXPECT_TRUE(
        cRow().unsLongLongToString(1, -1, 10, INT_MAX, PadWithZeros | ShowPlusSign).isNull());
    EXPECT_TRUE(YByteArray::number(1.0, 'e', INT_MAX).isNull());
    // A refused setNum must leave the old text in place.
    EXPECT_EQ(YString("kept").setNum(1.0, 'f', INT_MAX), "kept");
    // This form drops trailing zeros, so a huge precision asks for no long text and must still
    // succeed.
    EXPECT_EQ(YString::number(0.5, 'g', INT_MAX), "0.5");
}

TEST(NumberFormatting, UsesTheLocalesSymbols)
{
    EXPECT_EQ(YLocale("de_DE").toString(1234.5, 'f', 2), "1.234,50");
    EXPECT_EQ(YLocale("fr_FR").toString(1234567u), u"1\u00a0234\u00a0567"_y);
    // Swedish uses U+2212 for the minus, both before the number and in the exponent.
    EXPECT_EQ(YLocale("sv_SE").toString(-0.025f, 'e', 1), u"\u22122,5e\u221202"_y);
    EXPECT_EQ(YLocale("uk_UA").toString(1e10, 'G'), u"1\u0415+10"_y);

    const YLocalePrivate &arabic = *YLocale("ar").d();
    EXPECT_EQ(arabic.longLongToString(12, 3), u"\u0660\u0661\u0662"_y);
    // Only base 10 uses the locale's digits. Base 16 mixes digits with Latin letters and keeps
    // ASCII.
    EXPECT_EQ(arabic.longLongToString(0x1e, 3, 16), "01e");

    // The option is set on a copy, so the C locale used by the other tests keeps its grouping.
    YLocale plain = YLocale::c();
    EXPECT_EQ(plain.toString(-1234567), "-1,234,567");
    plain.setNumberOptions(YLocale::SuppressGroupSeparator);
    EXPECT_EQ(plain.toString(-1234567), "-1234567");
}

TEST(NumberFormatting, WidensNarrowIntegersByTheirSign)
{
    // The short is widened to 64 bits with its sign before it is written in base 16, so -1 fills
    // all sixteen digits.
    EXPECT_EQ(YByteArray().setNum(short(-1), 16), "ffffffffffffffff");
    EXPECT_EQ(YByteArray::number(UINT_MAX, 36), "1z141z3");
    EXPECT_EQ(YString().setNum(-5L), "-5");
    // The expected text holds where unsigned long has 32 bits, as on Windows.
    EXPECT_EQ(YString::number(ULONG_MAX), "4294967295");
}

} // namespace
} // namespace Tovrane::test
