/*
 * Checks which locale a name, a language or a country leads to, what texts that locale carries,
 * and that numbers it writes are read back unchanged. The tests go through YLocale and reach the
 * raw texts of a row with d()->text(). allLocales() builds a locale for each pair that
 * countriesForLanguage() reports, and the last test puts them all through the same checks. The
 * default locale is shared state, so the test that replaces it puts the system locale back before
 * it ends.
 */
#include <tovrane/core/list.h>
#include <tovrane/object/meta_members.h>
#include <tovrane/text/private/locale_private.h>

#include "support/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Tovrane::test {
namespace {

std::vector<YLocale> allLocales()
{
    std::vector<YLocale> locales;
    // A language without data has an empty list of countries and so adds nothing.
    for (int id = YLocale::C; id <= YLocale::LastLanguage; ++id) {
        const auto language = YLocale::Language(id);
        for (const YLocale::Country country : YLocale::countriesForLanguage(language))
            locales.emplace_back(language, country);
    }
    return locales;
}

TEST(Locale, IsFoundByName)
{
    // An unknown country falls back to the language's main one, so de_XX gives de_DE, and an
    // unknown language gives C. Case counts: de_at finds no country and DE no language. A tail
    // after '.' or '@' is dropped.
    const std::pair<const char *, const char *> cases[] = {
        {"de_AT", "de_AT"},   {"de", "de_DE"},    {"de_XX", "de_DE"},  {"de_JP", "de_DE"},
        {"de_at", "de_DE"},   {"de_", "de_DE"},   {"en_GBR", "en_US"}, {"en_GB.UTF-8", "en_GB"},
        {"fr@euro", "fr_FR"}, {"no_NO", "nb_NO"}, {"nn", "nn_NO"},     {"kok", "kok_IN"},
        {"zh_TW", "zh_TW"},   {"eo", "eo"},       {"xx_DE", "C"},      {"DE", "C"},
        {"deutsch", "C"},     {"de-DE", "C"},     {"ab", "C"},         {"", "C"},
    };
    for (const auto &[asked, found] : cases)
        EXPECT_EQ(YLocale(asked).name(), found) << asked;
}

TEST(Locale, LanguageWithoutDataGivesTheDefault)
{
    EXPECT_TRUE(YLocale() == YLocale::system());
    EXPECT_FALSE(YLocale::system() == YLocale::c());

    YLocale swiss(YLocale::German, YLocale::Switzerland);
    // The options set this locale apart from a plain de_CH, so the comparisons below can tell the
    // default itself from a row that merely has the same language and country.
    swiss.setNumberOptions(YLocale::SuppressGroupSeparator | YLocale::ForbidGroupSeparator);
    YLocale::setDefault(swiss);
    EXPECT_TRUE(YLocale() == swiss);
    EXPECT_TRUE(YLocale(YLocale::Abkhazian) == swiss);
    EXPECT_TRUE(YLocale(YLocale::Language(200)) == swiss);
    // C is never replaced by the default, and the country asked for with it is ignored.
    EXPECT_TRUE(YLocale(YLocale::C, YLocale::Germany) == YLocale::c());
    EXPECT_FALSE(YLocale("de_CH") == swiss);
    YLocale::setDefault(YLocale::system());
}

TEST(Locale, NamesLanguagesAndCountries)
{
    // 166 and, further down, 242 lie one past the last named value and must give "Unknown".
    const std::pair<int, const char *> languages[] = {
        {0, "Default"},   {1, "C"},       {35, "Fiji"},     {85, "Norwegian"},
        {141, "Nynorsk"}, {165, "Chewa"}, {166, "Unknown"},
    };
    for (const auto &[id, name] : languages)
        EXPECT_EQ(YLocale::languageToString(YLocale::Language(id)), name);
    const std::pair<int, const char *> countries[] = {
        {0, "Default"},
        {214, "Tonga"},
        {241, "SerbiaAndMontenegro"},
        {242, "Unknown"},
    };
    for (const auto &[id, name] : countries)
        EXPECT_EQ(YLocale::countryToString(YLocale::Country(id)), name);

    EXPECT_TRUE(YLocale::countriesForLanguage(YLocale::C) == YList{YLocale::AnyCountry});
    EXPECT_TRUE(YLocale::countriesForLanguage(YLocale::Abkhazian).isEmpty());
}

TEST(Locale, PublishesItsEnumerations)
{
    const YMetaObject &description = YLocale::staticMetaObject;
    const YMetaEnum languages = description.enumerator(description.indexOfEnumerator("Language"));
    const YMetaEnum countries = description.enumerator(description.indexOfEnumerator("Country"));
    EXPECT_EQ(languages.keyToValue("NorwegianBokmal"), 85);
    EXPECT_STREQ(languages.valueToKey(141), "NorwegianNynorsk");
    EXPECT_EQ(countries.keyToValue("LastCountry"), 241);
}

TEST(Locale, CarriesItsCountrysConventions)
{
    using enum YLocalePrivate::Text;
    EXPECT_EQ(YLocale::c().d()->text(LongDateFormat), u"dddd, d MMMM yyyy");
    // Each name in a list ends with a semicolon, the last one included.
    EXPECT_EQ(YLocale::c().d()->text(StandaloneNarrowDayNames), u"S;M;T;W;T;F;S;");
    EXPECT_EQ(YLocale("en_US").d()->text(ShortTimeFormat), u"h:mm AP");
    EXPECT_EQ(YLocale("es_ES").d()->text(LongDateFormat), u"dddd, d 'de' MMMM 'de' yyyy");
    EXPECT_TRUE(YLocale("de_AT").d()->text(LongMonthNames).starts_with(u"Jänner;Februar;"));
    EXPECT_TRUE(YLocale("zh_TW").d()->text(ShortDayNames).starts_with(u"週日;"));
    EXPECT_EQ(YLocale("zu").d()->text(PmText), u"PM");

    EXPECT_EQ(YLocale("ar_MA").percent(), YChar(0x066A));
    EXPECT_EQ(YLocale("en_US").measurementSystem(), YLocale::Imperial);
    EXPECT_EQ(YLocale("es_ES").measurementSystem(), YLocale::Metric);
}

TEST(Locale, EveryRowIsSound)
{
    const std::vector<YLocale> locales = allLocales();
    // Without a lower bound, an empty list would let the loop below pass without checking a row.
    EXPECT_GT(locales.size(), 380u);
    for (const YLocale &locale : locales) {
        SCOPED_TRACE(testing::PrintToString(locale.name()));
        EXPECT_TRUE(YLocale(locale.name()) == locale);
        // The number needs more than 32 bits.
        EXPECT_EQ(locale.toLongLong(locale.toString(yint64(-9876543210))), -9876543210);
        // -12345.5 is exact in binary and is -1.23455e+04 in exponent form, so few digits are
        // enough for an exact return.
        for (const char format : {'f', 'e', 'E'})
            EXPECT_EQ(locale.toDouble(locale.toString(-12345.5, format)), -12345.5);

        using enum YLocalePrivate::Text;
        // The loop relies on the order of the enumeration: month lists come first, up to
        // NarrowMonthNames, then the day lists.
        for (int list = StandaloneShortMonthNames; list <= NarrowDayNames; ++list) {
            const std::u16string_view names = locale.d()->text(YLocalePrivate::Text(list));
            EXPECT_EQ(std::ranges::count(names, u';'), list <= NarrowMonthNames ? 12 : 7);
            EXPECT_TRUE(names.ends_with(u';'));
        }
    }
}

} // namespace
} // namespace Tovrane::test
