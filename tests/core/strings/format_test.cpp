/*
 * Checks how YString fills numbered escapes through arg and formats printf-style through sprintf.
 * Tables pair each call with its exact text, including padding, locale forms and malformed
 * escapes. Warnings are gathered by a catcher and compared in order. The tests that switch the
 * default locale put the former one back, because the default is shared by whatever runs later in
 * the process.
 */
#include "support/messages.h"
#include "support/strings.h"

#include <tovrane/core/numeric.h>
#include <tovrane/text/locale.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

// Taking the values by copy turns arrays and literals into pointers before they reach the variable
// arguments of sprintf.
template <typename... Values>
YString formatted(const char *format, Values... values)
{
    return YString().sprintf(format, values...);
}

TEST(StringArg, ReplacesTheLowestEscapes)
{
    // One call replaces every escape with the lowest number, however it is spelled: %1, %L1 and
    // %01 are the same. At most two digits are read, so "%123" is escape 12 followed by a "3". A
    // percent sign without a number stays as text.
    const std::pair<YString, YString> cases[] = {
        {"%2 of %1", "%2 of x"}, {"%1%L1%01", "xxx"}, {"%10 and %0", "%10 and x"}, {"%123", "x3"},
        {"%%1 %L %", "%x %L %"}, {"%L%9%L", "%Lx%L"}, {u"%\u0661 %2"_y, "x %2"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(text.arg("x"), expected);
    EXPECT_EQ(YString("%1%1").arg("ab", 4), "  ab  ab");
    EXPECT_EQ(YString("%1%1").arg('\xe9', -2, u'*'), u"\u00e9*\u00e9*"_y);
    // A null argument still leaves an empty text that is not null.
    EXPECT_FALSE(YString("%1").arg(YString()).isNull());
}

TEST(StringArg, Numbers)
{
    const YString escape = "%1";
    // Zeros used as fill go between the sign and the digits, and the sign counts towards the
    // width.
    EXPECT_EQ(escape.arg(-5, 4, 10, u'0'), "-005");
    EXPECT_EQ(escape.arg(short(-5), 4), "  -5");
    EXPECT_EQ(escape.arg(255u, -3, 16), "ff ");
    EXPECT_EQ(escape.arg(ULLONG_MAX), "18446744073709551615");
    EXPECT_EQ(escape.arg(1.0 / 3), "0.333333");
    EXPECT_EQ(escape.arg(-1.5, 10, 'E', 2, u'0'), "-01.50E+00");

    // Kept for restoring the default at the end. The checks between are EXPECT and not ASSERT, so
    // a failed one does not return before that.
    const YLocale previous;
    YLocale::setDefault(YLocale("de_DE"));
    EXPECT_EQ(YString("%L1 %1").arg(1234567), "1.234.567 1234567");
    EXPECT_EQ(YString("%L1 %1").arg(1234.5, 0, 'f', 1), "1.234,5 1234.5");
    YLocale::setDefault(previous);
}

TEST(StringArg, ZerosComeOnlyFromTheFormatter)
{
    // Zeros behind a number would make another number of it, so a negative width gives none.
    const YString escape = "%1";
    // With a positive width, zeros go behind the sign: -1.5 in width 8 gives "-0001.50". With a
    // negative width they are dropped, while another fill such as '*' still pads behind. Infinity
    // gets no zeros either, even where the width has room for them.
    const std::pair<YString, YString> cases[] = {
        {escape.arg(7, -8, 10, u'0'), "7"},
        {escape.arg(-7, -6, 10, u'0'), "-7"},
        {escape.arg(7u, -3, 16, u'0'), "7"},
        {escape.arg(short(-7), -3, 10, u'0'), "-7"},
        {escape.arg(ushort(7), -3, 10, u'0'), "7"},
        {escape.arg(7l, -3, 10, u'0'), "7"},
        {escape.arg(7ul, -3, 10, u'0'), "7"},
        {escape.arg(yint64(-7), -3, 10, u'0'), "-7"},
        {escape.arg(yuint64(7), -3, 10, u'0'), "7"},
        {escape.arg(100000.0, -12, 'e', 1, u'0'), "1.0e+05"},
        {escape.arg(1.5f, -6, 'f', 1, u'0'), "1.5"},
        {YString("%1|%1").arg(7, 8, 10, u'0'), "00000007|00000007"},
        {escape.arg(-1.5, 8, 'f', 2, u'0'), "-0001.50"},
        {escape.arg(yInf(), 5, 'g', -1, u'0'), "inf"},
        {escape.arg(7, -3, 10, u'*'), "7**"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(text, expected);

    const YLocale previous;
    YLocale::setDefault(YLocale("de_DE"));
    EXPECT_EQ(YString("%L1").arg(1234, -9, 10, u'0'), "1.234");
    // The group separator counts towards the width, so the localized form gets one zero and the
    // plain one two.
    EXPECT_EQ(YString("%L1|%1").arg(-1234, 7, 10, u'0'), "-01.234|-001234");
    YLocale::setDefault(previous);
}

TEST(StringArg, SeveralTextsAtOnce)
{
    // All arguments are placed in one step, so an inserted "%2" is not taken for an escape. Here
    // up to three digits are read, and the numbers are matched by rank: in "%100 %L5 %5%" the
    // first argument goes to 5 and the second to 100. 4294967297 would wrap to 1 in 32 bits and
    // must stay as text.
    const std::pair<YString, YString> cases[] = {
        {"%1 %2 %3", "%2 b %3"},
        {"%100 %L5 %5%", "b %2 %2%"},
        {"%1000 %999 %0", "%1000 b %2"},
        {"%4294967297 %7 %8", "%4294967297 %2 b"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(text.arg("%2", "b"), expected);
    EXPECT_EQ(YString("%9%8%7%6%5%4%3%2%1%10").arg("a", "b", "c", "d", "e", "f", "g", "h", "i"),
              "ihgfedcba%10");
}

TEST(StringArg, WarnsAboutMissingEscapes)
{
    // Has to exist before the calls whose warnings it collects.
    MessageCatcher catcher;
    const YString text = u"caf\u00e9"_y;
    // Without an escape the text passes through unchanged, so each call in the chain warns about
    // the same text with its own argument.
    EXPECT_EQ(text.arg(u"\u00fc"_y).arg(-1).arg(2u).arg(0.5), text);
    EXPECT_EQ(YString(text + "%1").arg("a", "b"), text + "a");
    EXPECT_EQ(catcher.take(), (Messages{"YString::arg: Argument missing: caf\xe9, \xfc",
                                        "YString::arg: Argument missing: caf\xe9, -1",
                                        "YString::arg: Argument missing: caf\xe9, 2",
                                        "YString::arg: Argument missing: caf\xe9, 0.5",
                                        "YString::arg: 1 argument(s) missing in caf\xe9%1"}));
}

TEST(StringPrintf, Conversions)
{
    // Some results differ from C: "%a" prints like "%f", "%.f" keeps six decimals, and a negative
    // width given by "*" is dropped. "%s" reads UTF-8 and its width counts characters, so the euro
    // sign gets two spaces. A width too large for an int is ignored, and "%Ld" writes 0 without
    // using an argument.
    const std::pair<YString, YString> cases[] = {
        {formatted("%5.2f|%-4d|%s", 3.14159, 42, "x"), " 3.14|42  |x"},
        {formatted("%x %X %#x %#o %u", 255, 255, 255, 8, -1), "ff FF 0xff 010 4294967295"},
        {formatted("%+d % d %05d %.3d %'d", 1, 2, -3, 4, 5000), "+1  2 -0003 004 5,000"},
        {formatted("%e %G %a %.f", 1.5, 1e-10, 2.0, 0.5), "1.500000e+00 1E-10 2.000000 0.500000"},
        {formatted("%*d|%*d|%.*s", 3, 7, -3, 7, 2, "abc"), "  7|7|ab"},
        {formatted("\xe9%c%lc", 0x1e9, 0x263a), u"\u00e9\u00e9\u263a"_y},
        {formatted("%3s|%.1ls", "\xe2\x82\xac", L"\u263a!"), u"  \u20ac|\u263a"_y},
        {formatted("[%s%ls]", nullptr, nullptr), "[]"},
        {formatted("%p", reinterpret_cast<void *>(0xbeef)), "0xbeef"},
        {formatted("%99999999999d %Ld %d", 1, 2), "1 0 2"},
    };
    for (const auto &[actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(StringPrintf, ReadsArgumentsAtTheirRealWidth)
{
    // Reading one argument at the wrong size would shift all behind it, which the final "%d"
    // reveals.
    EXPECT_EQ(formatted("%jd %ju %lld %zd %td %tu %Lg %d", INTMAX_MIN, UINTMAX_MAX, -1LL,
                        std::ptrdiff_t(-2), std::ptrdiff_t(-3), std::size_t(4), 5.5L, 6),
              "-9223372036854775808 18446744073709551615 -1 -2 -3 4 5.5 6");
}

TEST(StringPrintf, StoresCounts)
{
    char narrow[2] = {};
    int plain = -1;
    yint64 wide = -1;
    // Counts are in characters of the result, not bytes: the two bytes of U+00E9 add one. The
    // untouched second element of narrow shows that "%hhn" stores a single byte.
    EXPECT_EQ(formatted("a%hhn%s%n!%lln", narrow, "\xc3\xa9", &plain, &wide), u"a\u00e9!"_y);
    EXPECT_EQ(std::tuple(narrow[0], narrow[1], plain, wide), std::tuple(1, 0, 2, 3));
}

TEST(StringPrintf, CopiesMalformedEscapes)
{
    // An escape that is cut off or unknown is copied as it stands, with its flags and width.
    for (const char *format : {"%w", "abc%", "%5", "%-5.3ll", "%5y!", ""})
        EXPECT_EQ(formatted(format), format);
    EXPECT_EQ(formatted("100%% %5%d", 1), "100% %51");
    EXPECT_FALSE(formatted(nullptr).isNull());
    EXPECT_FALSE(formatted("%s", "").isNull());

    YString text = "own";
    // Both arguments point into data of the string that receives the result, so they must be read
    // before it is replaced.
    EXPECT_EQ(text.sprintf("%ls %s", text.utf16(), text.latin1()), "own own");
}

} // namespace
} // namespace Tovrane::test
