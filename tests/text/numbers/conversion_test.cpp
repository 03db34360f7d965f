/*
 * Checks the conversions between numbers and text, first in ydtoa and the ystrto functions, then
 * through the byte array, string, locale, stream and variant calls. Tables pin down the digits,
 * the characters consumed and the success flag, and random doubles are compared with the standard
 * library's shortest digits. The last three tests change the floating-point control state around a
 * conversion. Between them they check that the result does not depend on that state, that the
 * state comes back unchanged and that no unmasked exception stays recorded.
 */
#include <tovrane/core/byte_array.h>
#include <tovrane/core/string.h>
#include <tovrane/io/text_stream.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/locale.h>
#include <tovrane/text/number_conversion.h>
#include <tovrane/text/private/locale_private.h>

#include "support/arithmetic.h"
#include "support/strings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Tovrane::test {
namespace {

/// Returns what `ydtoa` gives, as "[-]DIGITS@point".
std::string digitsOf(double value, int mode, int count)
{
    // The out values start at zero and null, so a value that ydtoa leaves unset shows up in the
    // text or in the checks below.
    int point = 0;
    int sign = 0;
    char *end = nullptr;
    char *allocation = nullptr;
    char *const digits = ydtoa(value, mode, count, &point, &sign, &end, &allocation);
    // The end pointer must stand on the terminator, so callers can take the length as end -
    // digits.
    EXPECT_EQ(end, digits + std::strlen(digits));
    // Finite values other than zero get their digits in an allocated block, and the block starts
    // at the digits. Zero, infinities and NaN must leave the allocation null, and std::free
    // accepts null.
    EXPECT_EQ(allocation, std::isfinite(value) && value != 0 ? digits : nullptr);
    // The decimal point stands before the first digit, moved right by `point` places: "1235@3" is
    // 0.1235 * 10^3, or 123.5. The digits are copied here because the block that holds them is
    // freed next.
    const std::string text = (sign ? "-" : "") + std::string(digits) + '@' + std::to_string(point);
    std::free(allocation);
    return text;
}

/// Returns the shortest digits that read back as `value`, from the standard library.
std::string shortestOf(double value)
{
    // The longest shortest form of a double, such as -2.2250738585072014e-308, has 24 characters,
    // so 32 are enough.
    char text[32];
    const char *const end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    // to_chars writes no terminator, so the view is bounded by the end it returned.
    const std::string_view form(text, end);
    const std::size_t mark = form.find('e');
    std::string digits(form.substr(0, mark));
    // The scientific form has one digit before the point, and removing the point leaves the bare
    // digits. A single digit such as "5e-324" has no point, and nothing is erased.
    std::erase(digits, '.');
    // The exponent has a sign, which from_chars takes only when it is a minus.
    const char *exponentStart = text + mark + 1;
    exponentStart += *exponentStart == '+';
    int exponent = 0;
    std::from_chars(exponentStart, end, exponent);
    // One is added because scientific form puts the point after the first digit and ydtoa puts it
    // before. 150 is written "1.5e+02", so the digits are "15", the exponent is 2 and the result
    // is "15@3".
    return digits + '@' + std::to_string(exponent + 1);
}

// One row of a scanning table. The base comes last and has a default, so rows in base 10 and the
// rows for doubles can leave it out.
template <typename Number>
struct ScanCase {
    std::string text;
    Number value;
    // Offset of the end pointer from the start of the text, counting leading white space and the
    // sign. It is 0 where the scanner hands back the start.
    int consumed;
    bool ok;
    int base = 10;
};

// Number is named by the caller, because the nested braces of the rows cannot be used to deduce
// it. Scan is deduced from the function or lambda.
template <typename Number, typename Scan>
void expectScans(Scan scan, std::initializer_list<ScanCase<Number>> cases)
{
    for (const auto &expected : cases) {
        const char *end = nullptr;
        // The flag starts as the opposite of what is expected, so a scanner that never sets it
        // fails the row.
        bool ok = !expected.ok;
        // This call also fills `end` and `ok`, so it has to come before the two checks that read
        // them.
        EXPECT_EQ(scan(expected.text.c_str(), &end, expected.base, &ok), expected.value)
            << expected.text;
        EXPECT_EQ(end - expected.text.c_str(), expected.consumed) << expected.text;
        EXPECT_EQ(ok, expected.ok) << expected.text;
    }
}

TEST(NumberConversion, ScansIntegers)
{
    // Base 0 takes the base from the prefix: "+0178" is octal and stops at the 8, giving 1 * 8 + 7
    // = 15 after four characters. Letters of either case are digits, so "zZ" in base 36 is 35 * 36
    // + 35 = 1295. Signed overflow gives the nearer limit and consumes nothing.
    expectScans<yint64>(ystrtoll, {
                                      {" \t-12x", -12, 5, true},
                                      {"-0X1f", -31, 5, true, 0},
                                      {"+0178", 15, 4, true, 0},
                                      {"zZ", 1295, 2, true, 36},
                                      {" -0xg", 0, 4, false, 16},
                                      {"--1", 0, 1, false},
                                      {"1", 0, 0, false, 37},
                                      {"-9223372036854775808", LLONG_MIN, 20, true},
                                      {"-9223372036854775809", LLONG_MIN, 0, false},
                                      {"9223372036854775808", LLONG_MAX, 0, false},
                                  });
    // Unsigned overflow differs from signed: it gives the maximum but still consumes all 21
    // digits, up to the x. A minus is refused, with the end left on the sign after the one space.
    expectScans<yuint64>(ystrtoull, {
                                        {"18446744073709551615", ULLONG_MAX, 20, true},
                                        {"184467440737095516160x", ULLONG_MAX, 21, false},
                                        {" -1", 0, 1, false},
                                        {" +0x", 0, 0, false, 0},
                                    });
}

TEST(NumberConversion, ScansDoublesCorrectlyRounded)
{
    // Long runs of zeros push a deciding digit far out. 9007199254740993 is 2^53 + 1, halfway
    // between two doubles, and goes to the even 2^53. With 800 zeros and a 1 after the point it
    // lies just above the tie and must give 2^53 + 2.
    const std::string zeros(400, '0');
    const std::string tie = "1.00000000000000011102230246251565404236316680908203125";
    // ystrtod has no base, so the lambda drops that argument to fit the call in expectScans.
    const auto scan = [](const char *text, const char **end, int, bool *ok) {
        return ystrtod(text, end, ok);
    };
    // The flag reports range here, not syntax: " -" and "inf" give 0 with a true flag and nothing
    // consumed, so a caller must look at the end pointer as well. It is false where the value
    // overflows to infinity or a nonzero text rounds to 0, and the whole number is consumed even
    // then. Subnormal results count as success, and so does a zero with a huge exponent. An
    // unfinished exponent is left unread: "7.e+" consumes only "7.".
    expectScans<double>(scan,
                        {
                            {"  -1.5e3x", -1500, 8, true},
                            {"+.5E+1-", 5, 6, true},
                            {"7.e+", 7, 2, true},
                            {"0x10", 0, 1, true},
                            {" -", 0, 0, true},
                            {"+-1", 0, 0, true},
                            {".e5", 0, 0, true},
                            {"inf", 0, 0, true},
                            // Ties go to even, unless a far digit breaks them.
                            {"9007199254740993", 0x1p53, 16, true},
                            {"9007199254740995", 0x1p53 + 4, 16, true},
                            {"9007199254740993." + zeros + zeros + "1", 0x1p53 + 2, 818, true},
                            // These come out wrong when rounded to the x87 unit's 64 bits first.
                            {"3855473183307e15", 0x1.8ea5868214e95p+91, 16, true},
                            {"4116405347141e19", 0x1.03c81d7b9a4e1p+105, 16, true},
                            {"7688874025947e13", 0x1.fcce97b10c767p+85, 16, true},
                            // Paxson's hard cases for correct rounding, and 1e23.
                            {"5e+125", 0x1.7a2ecc414a03fp+417, 6, true},
                            {"69e+267", 0x1.0b7cb60c994dap+893, 7, true},
                            {"999e-026", 0x1.82782afe1869ep-77, 8, true},
                            {"7861e-034", 0x1.fe3544145e9d8p-101, 9, true},
                            {"75569e-254", 0x1.5a462d91c6ab3p-828, 10, true},
                            {"928609e-261", 0x1.be2dd66200befp-848, 11, true},
                            {"9210917e+080", 0x1.da232347e6032p+288, 12, true},
                            {"84863171e+114", 0x1.06e98f5ec8f37p+405, 13, true},
                            {"653777767e+273", 0x1.20223f2b3a881p+936, 14, true},
                            {"5232604057e-298", 0x1.465b896c24520p-958, 15, true},
                            {"27235667517e-109", 0x1.7d41824d64fb2p-328, 16, true},
                            {"653532977297e-123", 0x1.925a0aabcdc68p-370, 17, true},
                            {"3142213164987e-294", 0x1.d3409dfbca26fp-936, 18, true},
                            {"46202199371337e-072", 0x1.28f9edfbd341fp-194, 19, true},
                            {"231010996856685e-073", 0x1.28f9edfbd341fp-195, 20, true},
                            {"9324754620109615e+212", 0x1.3ae60753af6cap+757, 21, true},
                            {"78459735791271921e+049", 0x1.dcd0089c1314ep+218, 22, true},
                            {"272104041512242479e+200", 0x1.3bbb4bf05f087p+722, 23, true},
                            {"6802601037806061975e+198", 0x1.3bbb4bf05f087p+720, 24, true},
                            {"20505426358836677347e-221", 0x1.012954b6aabbap-670, 25, true},
                            {"836168422905420598437e-234", 0x1.20403a628a9cap-708, 26, true},
                            {"4891559871276714924261e+222", 0x1.6ecaf7694a3c7p+809, 27, true},
                            {"1e23", 0x1.52d02c7e14af6p+76, 4, true},
                            // A tie between 1 and the next double goes to 1; just above it, up.
                            {tie, 1, 55, true},
                            {tie + "1", 1 + 0x1p-52, 56, true},
                            // The ends of the range.
                            {"2.2250738585072012e-308", DBL_MIN, 23, true},
                            {"4.9406564584124654e-324", 0x1p-1074, 23, true},
                            {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022, 23, true},
                            {"2.4703282292062328e-324", 0x1p-1074, 23, true},
                            {"2.4703282292062327e-324", 0, 23, false},
                            {"1.7976931348623158e308", DBL_MAX, 22, true},
                            {"-1.7976931348623159e308", -INFINITY, 23, false},
                            {"1" + zeros + "e-10", INFINITY, 405, false},
                            {"0." + zeros + "1e10", 0, 406, false},
                            {"1e-99999999999999999999", 0, 23, false},
                            {"0e99999999999999999999", 0, 22, true},
                        });
}

TEST(NumberConversion, GivesDigitsInEveryMode)
{
    const struct {
        double value;
        // Mode 0 may give digits that lie exactly halfway between two doubles and read back
        // through ties to even, so 1e23 is just "1". Mode 1 gives 1e23 a longer run of nines. An
        // unknown mode such as 77 acts as mode 0.
        int mode;
        // Significant digits in modes 2, 4 and 8, where a count below 1 acts as 1: -96 with -1
        // gives "-1@3", or -100. In modes 3, 5 and 9 it counts places after the point, and a
        // negative count rounds to the left of it: 1250 with -2 is a tie and gives "12@4", or
        // 1200, while 9951 carries to "1@5".
        int count;
        // Expected text in the form of digitsOf, with trailing zeros dropped. Where rounding
        // leaves no digit, the digits are empty and the point is minus the count, as in "@2" for
        // 50 rounded to hundreds.
        const char *digits;
    } cases[] = {
        {0.1, 0, 0, "1@0"},
        {0.3, 77, 20, "3@0"},
        {0x1p-1074, 1, 0, "5@-323"},
        {1.0, 2, 6, "1@1"},
        {0.125, 2, 2, "12@0"},
        {0.375, 4, 2, "38@0"},
        {0.3, 2, 17, "29999999999999999@0"},
        {0.3, 4, 17, "3@0"},
        {0.3, 8, 16, "3@0"},
        {0.1, 3, 20, "10000000000000000555@0"},
        {0.1, 5, 20, "1@0"},
        {0.1, 9, 17, "1@0"},
        {0.1, 5, -1, "@1"},
        // 1e23 and 9.5e21 lie halfway to the next double above and below.
        {1e23, 0, 0, "1@24"},
        {1e23, 1, 0, "9999999999999999@23"},
        {9.5e21, 0, 0, "95@22"},
        {9.5e21, 1, 0, "9500000000000001@22"},
        {5e22, 1, 0, "49999999999999996@23"},
        {0.3, 1, 0, "3@0"},
        {-96, 8, -1, "-1@3"},
        {0.1, 2, INT_MAX, "1000000000000000055511151231257827021181583404541015625@0"},
        {123.456, 3, 1, "1235@3"},
        {2.5, 5, 0, "2@1"},
        {0.005, 9, 2, "1@-1"},
        {0.0004, 3, 2, "@-2"},
        {1250, 3, -2, "12@4"},
        {1250.001, 3, -2, "13@4"},
        {1950, 3, -2, "2@4"},
        {9951, 3, -2, "1@5"},
        {51, 3, -2, "1@3"},
        {50, 3, -2, "@2"},
        {9, 3, -2, "@2"},
        {-0.0, 3, 2, "-0@1"},
        // Shortest digits that read back, at the ends of the range and in Paxson's hard cases.
        {DBL_MAX, 0, 0, "17976931348623157@309"},
        {DBL_MIN, 0, 0, "22250738585072014@-307"},
        {1e23, 0, 0, "1@24"},
        {0x1p-24, 0, 0, "5960464477539063@-7"},
        {0x1.05cc2bec41bdfp+584, 0, 0, "6475049196144586@176"},
        {0x1.0805cf57d2bdfp+983, 0, 0, "8431154198732491@296"},
        {-INFINITY, 0, 0, "-Infinity@9999"},
        {NAN, 2, 3, "NaN@9999"},
    };
    for (const auto &[value, mode, count, digits] : cases)
        EXPECT_EQ(digitsOf(value, mode, count), digits) << value << " in mode " << mode;
}

TEST(NumberConversion, RandomDoublesReadBackFromTheShortestDigits)
{
    // A constant seed repeats the same doubles in each run, so a failure can be reproduced.
    std::mt19937_64 random(4);
    for (int round = 0; round < 3000; ++round) {
        // Random bits spread the values over all exponents. Each tenth round shifts out 12 bits,
        // which clears the sign and the 11 exponent bits and leaves a subnormal, a kind that would
        // otherwise hardly turn up.
        const double value = std::abs(std::bit_cast<double>(random() >> (round % 10 ? 0 : 12)));
        // Bit patterns with all exponent bits set are infinities or NaN, which have no digits to
        // compare.
        if (!std::isfinite(value))
            continue;
        // Equal length is not enough: where several shortest texts read back, the digits must be
        // the ones the standard library picks.
        ASSERT_EQ(digitsOf(value, 0, 0), shortestOf(value));
        // Seventeen significant digits identify a double uniquely, so this longer form must read
        // back as well as the shortest one.
        for (std::string text : {digitsOf(value, 0, 0), digitsOf(value, 2, 17)}) {
            // Turns the form of digitsOf into text for ystrtod: "15@3" becomes ".15e3", which is
            // 150.
            text[text.find('@')] = 'e';
            ASSERT_EQ(ystrtod(("." + text).c_str(), nullptr, nullptr), value) << text;
        }
    }
}

TEST(NumberConversion, IgnoresAndKeepsTheCallersArithmeticSettings)
{
    int point = 0;
    int sign = 0;
    char *allocation = nullptr;
    // A zero mask changes nothing and only reads the current control word.
    const unsigned original = _control87(0, 0);
    // Exception flags left by earlier arithmetic would trap as soon as their exceptions are
    // unmasked, so they are cleared first.
    _clearfp();
    // A set bit masks an exception. Only the denormal one stays masked, so even an inexact result
    // would trap, and rounding goes down.
    _control87(_EM_DENORMAL | _RC_DOWN, _MCW_EM | _MCW_RC);
    const unsigned trapping = _control87(0, 0);
    // Both directions run under these settings. The double nearest to 0.1 lies above it, so
    // rounding down while reading would give a different double. The 30 digits end in ...125
    // followed by a 7, so rounding down while writing would leave 125 instead of 126.
    ydtoa(ystrtod("0.1", nullptr, nullptr), 2, 30, &point, &sign, nullptr, &allocation);
    const unsigned after = _control87(0, 0);
    // The usual settings return before the checks, whose own code may do arithmetic that would
    // trap.
    _control87(original, _MCW_EM | _MCW_RC);

    EXPECT_EQ(after, trapping);
    // The allocation can be compared as the text itself, since for a finite nonzero value it is
    // the pointer to the digits.
    EXPECT_STREQ(allocation, "100000000000000005551115123126");
    std::free(allocation);
}

/// Reads `text` into a number of type `Real` through a text stream.
template <typename Real>
void streamReal(const char *text, bool *ok)
{
    YString source(text);
    // The stream works on the string through a pointer, so the string is declared first and
    // destroyed last.
    YTextStream stream(&source, YIODevice::ReadOnly);
    Real value;
    // The type of `value` picks the stream's operator, so the two instances cover the double and
    // the float reader.
    stream >> value;
    *ok = stream.status() == YTextStream::Ok;
}

using RealReader = std::function<void(const char *, bool *)>;

/// Returns every reader of floating-point text. On 32 bits a subnormal result comes back in an x87
/// register, whose store traps where underflow is unmasked whatever made the value; so the readers
/// drop their results.
std::vector<RealReader> realReaders()
{
    // A common signature lets one loop run the same text through the scanner, byte arrays,
    // strings, locales, streams and variants. Float and double readers are mixed, so the right
    // flag for a text can differ between them. YVariant::convert reports through its return value,
    // which the last lambda copies to the flag.
    return {
        [](const char *text, bool *ok) { (void)ystrtod(text, nullptr, ok); },
        [](const char *text, bool *ok) { (void)YLocalePrivate::bytearrayToDouble(text, ok); },
        [](const char *text, bool *ok) { (void)YByteArray(text).toDouble(ok); },
        [](const char *text, bool *ok) { (void)YByteArray(text).toFloat(ok); },
        [](const char *text, bool *ok) { (void)YString(text).toDouble(ok); },
        [](const char *text, bool *ok) { (void)YString(text).toFloat(ok); },
        [](const char *text, bool *ok) { (void)YLocale::c().toDouble(text, ok); },
        [](const char *text, bool *ok) { (void)YLocale::c().toFloat(text, ok); },
        streamReal<double>,
        streamReal<float>,
        [](const char *text, bool *ok) { (void)YVariant(text).toDouble(ok); },
        [](const char *text, bool *ok) {
            *ok = YVariant(text).convert(YVariant::Type(YMetaType::Float));
        },
    };
}

TEST(NumberConversion, GivesEachArithmeticUnitItsOwnSettingsBack)
{
    using Settings = UnitSettings;
    // The changed settings below start from these, so each differs from the usual state in one
    // unit only.
    const Settings usual = Settings::current();
    // Sets or clears bits in the x87 word and keeps the SSE word. A conversion that copies one
    // unit's settings to the other therefore shows up in the comparison. The cast is needed
    // because the operators give an int, which braces will not narrow.
    const auto x87 = [&](int bits, bool set = true) {
        return Settings{ushort(set ? usual.x87 | bits : usual.x87 & ~bits), usual.sse};
    };
    const auto sse = [&](uint bits, bool set = true) {
        return Settings{usual.x87, set ? usual.sse | bits : usual.sse & ~bits};
    };
    // The flushing row must stay last, because the end of the test picks it by position.
    const Settings chosen[] = {
        x87(Settings::X87Down),
        x87(Settings::X87Up),
        x87(Settings::X87Extended),
        x87(Settings::X87Underflow, false),
        sse(Settings::SseDown),
        sse(Settings::SseUp),
        sse(Settings::SseUnderflow, false),
        sse(Settings::SseFlushToZero | Settings::SseDenormalsAreZero),
    };
    std::vector<std::function<void()>> conversions = {
        [] { (void)YString::number(0.1); },
        [] { (void)YLocale::c().toString(2.5, 'e', 3); },
        [] { (void)YVariant(1.5).toString(); },
        [] {
            char *allocation = nullptr;
            int point = 0;
            int sign = 0;
            ydtoa(0.3, 0, 0, &point, &sign, nullptr, &allocation);
            std::free(allocation);
        },
    };
    // Each reader is captured by copy, because the vector that realReaders returns is gone after
    // this loop while the lambdas run later.
    for (const RealReader &read : realReaders())
        conversions.push_back([read] {
            bool ok = false;
            read("0.5", &ok);
        });
    // Eight settings and sixteen conversions make 128 runs. The assertion stops at the first
    // difference.
    for (const Settings &settings : chosen)
        for (const auto &convert : conversions)
            ASSERT_EQ(settingsAfter(settings, convert), settings);

    // Nor do the caller's settings reach the result. Subnormals are neither read nor made as 0.
    constexpr double Smallest = 0x1p-1074;
    // Starts at the value that flushing to zero would give, so the check fails if the reading does
    // not happen.
    double read = 0;
    YString written;
    const Settings flushing = chosen[std::size(chosen) - 1];
    settingsAfter(flushing, [&] {
        read = YString("4.9406564584124654e-324").toDouble();
        written = YString::number(Smallest, 'g', 17);
    });
    EXPECT_EQ(read, Smallest);
    EXPECT_EQ(written, "4.9406564584124654e-324");
}

TEST(NumberConversion, ReadingLeavesNoTrapPending)
{
    // The inexact exception is left out, because nearly all decimal texts have to be rounded and
    // raise it legitimately.
    constexpr unsigned Traps = _EM_INVALID | _EM_ZERODIVIDE | _EM_OVERFLOW | _EM_UNDERFLOW;
    // In order: a subnormal double, an underflow to zero, an overflow, a double too small for a
    // float, a double too large for a float, and a plain inexact value.
    for (const char *text : {"1e-320", "-1e-400", "1e400", "1e-50", "3.5e38", "0.1"}) {
        for (const RealReader &read : realReaders()) {
            // The first reading runs under the usual settings and supplies the expected flag for
            // this reader, since 3.5e38 fits a double but not a float.
            bool expected = false;
            read(text, &expected);

            const unsigned original = _controlfp(0, 0);
            // The first reading may have raised the very flags that are tested below, so they are
            // cleared before the traps are unmasked.
            _clearfp();
            _controlfp(_MCW_EM & ~Traps, _MCW_EM);
            bool ok = !expected;
            read(text, &ok);
            // An unmasked x87 exception does not trap until the next floating-point instruction.
            // The status word is therefore read straight after the conversion, where such a trap
            // shows as a flag that is still set.
            const unsigned pendingTraps = _statusfp() & Traps;
            const unsigned after = _controlfp(0, 0);
            // Clears the flags while the masks are still changed, so nothing carries over to the
            // next reader.
            _clearfp();
            _controlfp(original, _MCW_EM);

            EXPECT_EQ(ok, expected) << text;
            EXPECT_EQ(pendingTraps, 0u) << text;
            EXPECT_EQ(after & _MCW_EM, _MCW_EM & ~Traps) << text;
        }
    }
}

} // namespace
} // namespace Tovrane::test
