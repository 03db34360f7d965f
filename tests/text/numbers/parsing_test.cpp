/*
 * Checks how text is read as integers, floats and doubles, from YByteArray, YString, YLocale, text
 * streams and variants. Most checks go through resultOf, which turns a value and its flag into an
 * optional, so a table can hold a number or a failure in the same column. Float texts are sent
 * through six readers at once by floatsOf, and fromEveryReader builds the matching expectation.
 * The rest covers locale symbols and grouping, overflow reports, the checking of partly typed
 * numbers and damaged input.
 */
#include <tovrane/io/text_stream.h>
#include <tovrane/object/meta_type.h>
#include <tovrane/object/variant.h>
#include <tovrane/text/private/locale_private.h>

#include "support/bytes.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Tovrane::test {
namespace {

using Result = std::optional<double>;
// An empty optional equals only another empty one, so a parser that fails with 0 is told apart
// from one that reads "0".
constexpr Result Fails = std::nullopt;

/// Calls `parse(bool *ok)` and returns its value, or nothing for a failure, which must give 0.
template <typename Parse>
Result resultOf(Parse parse)
{
    // The two flags start with opposite values. A parser that leaves its flag alone keeps them
    // different, and the comparison below reports it.
    bool ok = false;
    bool okAgain = true;
    const double value = double(parse(&ok));
    parse(&okAgain);
    // The flag is optional in these functions, so a call without one must work too.
    parse(nullptr);
    EXPECT_EQ(ok, okAgain) << "the flag was not set";
    EXPECT_TRUE(ok || value == 0);
    return ok ? Result(value) : Fails;
}

template <typename Text>
void expectRangesOf()
{
    const struct {
        // Results of all widths are returned as double. The 64-bit limits lose their last digits
        // on the way, so the expected values have to be rounded alike.
        std::function<double(const Text &, bool *)> parse;
        // The outer values of the accepted range and the nearest refused ones. For toShort the
        // upper refusal is 2^32 + 5, which would pass as 5 if the number were cut to fewer bits
        // before the range check.
        const char *lowest, *below, *highest, *above;
    } cases[] = {
        {[](const Text &text, bool *ok) { return text.toShort(ok); }, "-32768", "-32769", "32767",
         "4294967301"},
        {[](const Text &text, bool *ok) { return text.toUShort(ok); }, "0", "-1", "65535", "65536"},
        {[](const Text &text, bool *ok) { return text.toInt(ok); }, "-2147483648", "-2147483649",
         "2147483647", "2147483648"},
        {[](const Text &text, bool *ok) { return text.toLong(ok); }, "-2147483648", "-2147483649",
         "2147483647", "2147483648"},
        {[](const Text &text, bool *ok) { return text.toUInt(ok); }, "0", "-1", "4294967295",
         "4294967296"},
        {[](const Text &text, bool *ok) { return text.toULong(ok); }, "0", "-1", "4294967295",
         "4294967296"},
        {[](const Text &text, bool *ok) { return text.toLongLong(ok); }, "-9223372036854775808",
         "-9223372036854775809", "9223372036854775807", "9223372036854775808"},
        {[](const Text &text, bool *ok) { return text.toULongLong(ok); }, "0", "-1",
         "18446744073709551615", "18446744073709551616"},
        {[](const Text &text, bool *ok) { return text.toFloat(ok); }, "-3.4028234663852886e38",
         "-1e39", "3.4028234663852886e38", "1e39"},
    };
    for (const auto &range : cases) {
        const auto parsed = [&](const char *text) {
            return resultOf([&](bool *ok) { return range.parse(text, ok); });
        };
        // std::stod rounds in the same way as the cast to double: 9223372036854775807 becomes 2^63
        // on both sides.
        EXPECT_EQ(parsed(range.lowest), std::stod(range.lowest));
        EXPECT_EQ(parsed(range.highest), std::stod(range.highest));
        EXPECT_EQ(parsed(range.below), Fails) << range.below;
        EXPECT_EQ(parsed(range.above), Fails) << range.above;
    }
}

TEST(NumberParsing, ChecksTheRangeOfNarrowTypes)
{
    expectRangesOf<YByteArray>();
    expectRangesOf<YString>();
    // A written infinity is a valid float in a byte array, unlike a number such as 1e39 that is
    // merely too large.
    EXPECT_EQ(YByteArray("-inf").toFloat(), -INFINITY);
    EXPECT_EQ(resultOf([](bool *ok) { return YString("inf").toFloat(ok); }), Fails);
    // The range applies to the number without its separators, and 32768 is one above the largest
    // short.
    EXPECT_EQ(resultOf([](bool *ok) { return YLocale::c().toShort("32,768", ok); }), Fails);
    // NaN is unequal to itself, so an equality check could not pass.
    EXPECT_TRUE(std::isnan(YLocale::c().toFloat("NaN")));
}

/// Reads `text` as a float through a text stream.
float streamedFloat(const std::string &text, bool *ok)
{
    YString source(text.c_str());
    YTextStream stream(&source, YIODevice::ReadOnly);
    // Starts at 1, so a failed reading passes the zero check in resultOf only if the stream writes
    // 0.
    float value = 1;
    stream >> value;
    if (ok)
        *ok = stream.status() == YTextStream::Ok;
    return value;
}

/// Converts a variant that holds `text` to a float.
float convertedFloat(const YVariant &text, bool *ok)
{
    // convert changes the variant in place, so it works on a copy and the caller's text can be
    // parsed again.
    YVariant variant = text;
    const bool converted = variant.convert(YVariant::Type(YMetaType::Float));
    if (ok)
        *ok = converted;
    // The data is read as a float even after a failure, so convert must leave a float of value 0
    // there.
    return *static_cast<const float *>(variant.constData());
}

/// Reads `text` as a float through each of the readers of floats.
std::vector<Result> floatsOf(const std::string &text)
{
    return {
        resultOf([&](bool *ok) { return YByteArray(text.c_str()).toFloat(ok); }),
        resultOf([&](bool *ok) { return YString(text.c_str()).toFloat(ok); }),
        resultOf([&](bool *ok) { return YLocale::c().toFloat(text.c_str(), ok); }),
        resultOf([&](bool *ok) { return streamedFloat(text, ok); }),
        resultOf([&](bool *ok) { return convertedFloat(YString(text.c_str()), ok); }),
        resultOf([&](bool *ok) { return convertedFloat(YByteArray(text.c_str()), ok); }),
    };
}

/// What every reader of floats gives.
std::vector<Result> fromEveryReader(Result value)
{
    // Must equal the number of readers in floatsOf. Vectors of different length compare unequal,
    // so a reader added there alone makes all these comparisons fail.
    constexpr int FloatReaders = 6;
    return std::vector(FloatReaders, value);
}

/// Returns decimal digits plus one in the last place.
std::string plusOneUnit(std::string digits)
{
    // Walks left from the end, turns each 9 into 0 and adds the carry to the first other digit:
    // "1299" becomes "1300". The length never grows, so the input needs a digit other than 9. The
    // cuts of the halfway number meet this, as they begin with 3.
    std::size_t last = digits.size();
    while (last > 0 && digits[--last] == '9')
        digits[last] = '0';
    ++digits[last];
    return digits;
}

TEST(NumberParsing, ReadsFloatsAtTheEndsOfTheirRange)
{
    // 2^128 - 2^103, halfway between the largest float and the next power of two: texts from here
    // on round to infinity, the tie going to even. Every shorter cut of its digits lies below it.
    const std::string halfway = "340282356779733661637539395458142568448";
    // Puts the point after the first digit: "34028235" becomes "3.4028235e38". The halfway number
    // has 39 digits, hence the exponent.
    const auto scientific = [](std::string digits) { return digits.insert(1, ".") + "e38"; };
    std::vector<std::pair<std::string, Result>> cases = {
        {halfway, Fails},
        {halfway + ".0000000000001", Fails},
        {"340282356779733661637539395458142568447.9999999", FLT_MAX},
        {"0." + halfway + "e39", Fails},
        {"3.4028235e+38", FLT_MAX},
        {"3.40282347e+38", FLT_MAX},
        {"3.40282357e+38", Fails},
        {"3.4028234663852886e38", FLT_MAX},
        {"3.4028233e38", 0x1.fffffcp+127},
        {"1e308", Fails},
        // At the lower end only the double's range fails. 2^-150 is the tie of 0 and 2^-149.
        {"1e-50", 0},
        {"1e-400", Fails},
        {"7.006492321624085e-46", 0},
        {"7.0064923216240854e-46", 0x1p-149},
    };
    // Eight digits are the fewest that work: 3.4028235e38 rounds to the largest float, while
    // 3.402823e38 is nearer to a smaller one.
    for (std::size_t digits = 8; digits <= halfway.size(); ++digits) {
        const std::string cut = halfway.substr(0, digits);
        // Only the full length is the tie itself, which rounds to infinity and fails.
        cases.push_back({scientific(cut), digits < halfway.size() ? Result(FLT_MAX) : Fails});
        // One more unit in the last place lifts a cut above the halfway point, whatever its
        // length.
        cases.push_back({scientific(plusOneUnit(cut)), Fails});
    }
    for (const auto &[text, value] : cases) {
        // For the rows that give 0 this is -0, which compares equal to 0, so the sign of a zero is
        // not checked.
        const Result negated = value ? Result(-*value) : Fails;
        EXPECT_EQ(floatsOf(text), fromEveryReader(value)) << text;
        EXPECT_EQ(floatsOf("-" + text), fromEveryReader(negated)) << text;
    }
    // Eight digits give 3.4028235e+38, slightly above the largest float but below the halfway
    // point, so it must not count as overflow.
    EXPECT_EQ(YString::number(FLT_MAX, 'g', 8).toFloat(), FLT_MAX);
}

TEST(NumberParsing, RoundsFloatTextOnce)
{
    std::mt19937 random(22);
    for (int round = 0; round < 500; ++round) {
        // Random bits cover subnormal and normal floats alike, and std::abs drops the sign.
        const float value = std::abs(std::bit_cast<float>(yuint32(random())));
        const float above = std::nextafter(value, INFINITY);
        // This skips infinities and NaN, and also the largest float, which has no finite neighbour
        // above it.
        if (!std::isfinite(above))
            continue;
        char shortest[32];
        *std::to_chars(shortest, std::end(shortest), value).ptr = '\0';
        ASSERT_EQ(floatsOf(shortest), fromEveryReader(value)) << shortest;
        // Nine significant digits identify a float uniquely.
        ASSERT_EQ(YString::number(value, 'g', 9).toFloat(), value);

        // The exact tie of two floats goes to the even one. Just past it the text belongs to the
        // float above, though its nearest double is still the tie.
        const double tie = (double(value) + double(above)) / 2;
        // Room for one digit, the point, 200 places and an exponent. A tie is a multiple of
        // 2^-150, so it has at most 150 decimal places, and 200 in scientific form hold it
        // exactly.
        char exact[256];
        char *const end =
            std::to_chars(exact, std::end(exact), tie, std::chars_format::scientific, 200).ptr;
        const std::string_view text(exact, end);
        const std::size_t exponent = text.find('e');
        // Neighbouring floats have bit patterns that differ by one, so exactly one of the two has
        // an even last bit.
        const float even = std::bit_cast<yuint32>(value) % 2 == 0 ? value : above;
        ASSERT_EQ(floatsOf(std::string(text)), fromEveryReader(even)) << text;
        // Adds a 1 as the 201st place, in front of the exponent. Reading to double and then
        // narrowing would lose it and go to the even float, which is wrong whenever that is the
        // lower one.
        const std::string pastTie =
            std::string(text.substr(0, exponent)) + "1" + std::string(text.substr(exponent));
        ASSERT_EQ(floatsOf(pastTie), fromEveryReader(above)) << pastTie;
    }
}

TEST(NumberParsing, BytesAreStricterThanStrings)
{
    // Both accept leading space, but only strings accept trailing space and "Inf" with a capital.
    const struct {
        const char *text;
        Result asBytes;
        Result asString;
    } cases[] = {
        {" +1.5E2", 150, 150},    {"1.5 ", Fails, 1.5},  {"+inf", INFINITY, INFINITY},
        {"Inf", Fails, INFINITY}, {"", Fails, Fails},    {" ", Fails, Fails},
        {"1,234", Fails, Fails},  {"1 2", Fails, Fails}, {"1e-400", Fails, Fails},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(resultOf([&](bool *ok) { return YByteArray(c.text).toDouble(ok); }), c.asBytes)
            << c.text;
        EXPECT_EQ(resultOf([&](bool *ok) { return YString(c.text).toDouble(ok); }), c.asString)
            << c.text;
    }
    EXPECT_EQ(YByteArray(" 0x1A").toInt(nullptr, 0), 26);
    EXPECT_EQ(YString("0X1E").toUInt(nullptr, 16), 30u);
    // The array covers three characters and a digit follows them, so reading must stop at the
    // length and not at a terminator.
    EXPECT_EQ(YByteArray::fromRawData("123456", 3).toInt(), 123);
    // The null character belongs to the string and is refused like other trailing text.
    EXPECT_EQ(resultOf([](bool *ok) { return u"1\0"_y.toInt(ok); }), Fails);
}

TEST(NumberParsing, StringsTryTheDefaultLocaleFirst)
{
    YLocale::setDefault(YLocale("de_DE"));
    EXPECT_EQ(YString("1,5").toDouble(), 1.5);
    // The point is a German group separator, yet the result is 1.234 and not 1234.
    EXPECT_EQ(YString("1.234").toDouble(), 1.234);
    // Byte arrays ignore the default locale, so the comma makes the text invalid.
    EXPECT_EQ(YByteArray("1,5").toDouble(), 0);
    EXPECT_EQ(YString::number(1.5), "1.5");
    // The default locale is shared by the whole process. The checks above do not leave the test
    // when they fail, so this line is still reached and later tests do not read numbers in German.
    YLocale::setDefault(YLocale::system());
}

TEST(NumberParsing, ReadsALocalesSymbolsAndChecksItsGroups)
{
    // The first group has one to three digits, and a separator must not follow a sign directly,
    // end the text or stand after the decimal point. Six digits after a single separator pass, as
    // in "1,234567", but two or four do not. French takes a plain space as well as U+00A0 between
    // groups, and Arabic text may mix its own digits with ASCII ones.
    const struct {
        const char *locale;
        YString text;
        Result value;
    } cases[] = {
        {"C", "1,234,567.89", 1234567.89},
        {"C", "+123,456", 123456},
        {"C", "-123,456e1", -1234560},
        {"C", "1,234567", 1234567},
        {"C", "1,23", Fails},
        {"C", "1,2345", Fails},
        {"C", "12,34,567", Fails},
        {"C", "1234,567", Fails},
        {"C", "1,234567,890", Fails},
        {"C", "1,234.5,6", Fails},
        {"C", "-,123", Fails},
        {"C", "123,", Fails},
        {"C", YString(300, '0') + "7", 7},
        {"de_DE", "1.234,50", 1234.5},
        {"fr_FR", u"\u00a0 1 234\u00a0567,5 "_y, 1234567.5},
        {"ar", u"\u0661\u0662\u066b5"_y, 12.5},
        {"ar", u"\u0661\u066a"_y, Fails},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(resultOf([&](bool *ok) { return YLocale(c.locale).toDouble(c.text, ok); }),
                  c.value)
            << testing::PrintToString(c.text);
    }

    YLocale strict("de_DE");
    // Without this option the text would read as 1234.
    strict.setNumberOptions(YLocale::ForbidGroupSeparator);
    EXPECT_EQ(resultOf([&](bool *ok) { return strict.toInt("1.234", ok); }), Fails);
}

TEST(NumberParsing, TellsOverflowFromBadText)
{
    // The overflow flag separates a well-formed number out of range from text that is no number.
    // "1e400" is out of range as a double but simply bad text as an integer. A double too small to
    // represent, as in "1e-400", is reported through the same flag.
    const struct {
        const char *text;
        bool integerOverflows;
        bool doubleOverflows;
    } cases[] = {
        {"9223372036854775808", true, false},
        {"1e400", false, true},
        {"1e-400", false, true},
        {"abc", false, false},
        {"", false, false},
        {"1", false, false},
    };
    for (const auto &[text, integerOverflows, doubleOverflows] : cases) {
        bool overflow = !integerOverflows;
        // The success flag is null here, so the overflow flag has to be set without it.
        YLocalePrivate::bytearrayToLongLong(text, 10, nullptr, &overflow);
        EXPECT_EQ(overflow, integerOverflows) << text;
        overflow = !doubleOverflows;
        YLocalePrivate::bytearrayToDouble(text, nullptr, &overflow);
        EXPECT_EQ(overflow, doubleOverflows) << text;
    }
}

TEST(NumberParsing, ValidatesTheStartOfANumber)
{
    using enum YLocalePrivate::NumberMode;
    // The decimal limit of 2 counts places after the comma only: "1,255" is refused, while the
    // three exponent digits of "1,25E-100" pass. Accepted text is rewritten in C form, with a
    // point and a small e. Group separators are refused.
    const struct {
        const char *text;
        YLocalePrivate::NumberMode mode;
        const char *cText; // Null when the text is refused.
    } cases[] = {
        {"", IntegerNumber, ""},
        {"-12", IntegerNumber, "-12"},
        {"1-", IntegerNumber, nullptr},
        {"1,", IntegerNumber, nullptr},
        {"1.234", IntegerNumber, nullptr},
        {"+1,25", DecimalNumber, "+1.25"},
        {"1,255", DecimalNumber, nullptr},
        {"1,2,", DecimalNumber, nullptr},
        {"1e", DecimalNumber, nullptr},
        {"1,25E-100", ScientificNumber, "1.25e-100"},
        {"1e1e", ScientificNumber, nullptr},
    };
    for (const auto &[text, mode, cText] : cases) {
        // Old content shows whether the buffer is cleared: the empty text is valid and must leave
        // it empty.
        YByteArray buffer = "old";
        const bool valid = YLocale("de_DE").d()->validateChars(text, mode, &buffer, 2);
        // EXPECT_STREQ treats two null pointers as equal and a null as different from any text, so
        // refusals and accepted texts share one check.
        EXPECT_STREQ(valid ? buffer.constData() : nullptr, cText) << text;
    }
}

TEST(NumberParsing, SurvivesDamagedText)
{
    // The seed text has a sign, groups, a fraction and an exponent, so damage can strike each part
    // of the grammar. No values are expected, but resultOf still demands a consistent flag and 0
    // on failure.
    forEachMutation("-1,234,567.890e+300", 1000, [](std::string_view damaged) {
        // The length is passed along, because damaged text need not be terminated and may hold
        // null characters.
        const YString text = YString::fromLatin1(damaged.data(), int(damaged.size()));
        resultOf([&](bool *ok) { return YLocale::c().toDouble(text, ok); });
        resultOf([&](bool *ok) { return YLocale::c().toLongLong(text, ok, 0); });
        YByteArray::fromRawData(damaged.data(), int(damaged.size())).toDouble();
    });
}

} // namespace
} // namespace Tovrane::test
