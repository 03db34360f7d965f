#include <tovrane/text/private/locale_private.h>

#include "support/bytes.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>

namespace Tovrane::test {
namespace {

using Result = std::optional<double>;
constexpr Result Fails = std::nullopt;

/// Calls `parse(bool *ok)` and returns its value, or nothing for a failure, which must give 0.
template <typename Parse>
Result resultOf(Parse parse)
{
    bool ok = false;
    bool okAgain = true;
    const double value = double(parse(&ok));
    parse(&okAgain);
    parse(nullptr);
    EXPECT_EQ(ok, okAgain) << "the flag was not set";
    EXPECT_TRUE(ok || value == 0);
    return ok ? Result(value) : Fails;
}

template <typename Text>
void expectRangesOf()
{
    const struct {
        std::function<double(const Text &, bool *)> parse;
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
    EXPECT_EQ(YByteArray("-inf").toFloat(), -INFINITY);
    EXPECT_EQ(resultOf([](bool *ok) { return YString("inf").toFloat(ok); }), Fails);
    EXPECT_EQ(resultOf([](bool *ok) { return YLocale::c().toShort("32,768", ok); }), Fails);
    EXPECT_TRUE(std::isnan(YLocale::c().toFloat("NaN")));
}

TEST(NumberParsing, BytesAreStricterThanStrings)
{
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
    EXPECT_EQ(YByteArray::fromRawData("123456", 3).toInt(), 123);
    EXPECT_EQ(resultOf([](bool *ok) { return u"1\0"_y.toInt(ok); }), Fails);
}

TEST(NumberParsing, StringsTryTheDefaultLocaleFirst)
{
    YLocale::setDefault(YLocale("de_DE"));
    EXPECT_EQ(YString("1,5").toDouble(), 1.5);
    EXPECT_EQ(YString("1.234").toDouble(), 1.234);
    EXPECT_EQ(YByteArray("1,5").toDouble(), 0);
    EXPECT_EQ(YString::number(1.5), "1.5");
    YLocale::setDefault(YLocale::system());
}

TEST(NumberParsing, ReadsALocalesSymbolsAndChecksItsGroups)
{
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
    strict.setNumberOptions(YLocale::ForbidGroupSeparator);
    EXPECT_EQ(resultOf([&](bool *ok) { return strict.toInt("1.234", ok); }), Fails);
}

TEST(NumberParsing, TellsOverflowFromBadText)
{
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
        YByteArray buffer = "old";
        const bool valid = YLocale("de_DE").d()->validateChars(text, mode, &buffer, 2);
        EXPECT_STREQ(valid ? buffer.constData() : nullptr, cText) << text;
    }
}

TEST(NumberParsing, SurvivesDamagedText)
{
    forEachMutation("-1,234,567.890e+300", 1000, [](std::string_view damaged) {
        const YString text = YString::fromLatin1(damaged.data(), int(damaged.size()));
        resultOf([&](bool *ok) { return YLocale::c().toDouble(text, ok); });
        resultOf([&](bool *ok) { return YLocale::c().toLongLong(text, ok, 0); });
        YByteArray::fromRawData(damaged.data(), int(damaged.size())).toDouble();
    });
}

} // namespace
} // namespace Tovrane::test
