// Wine's user is an American one.

#include "support/dates.h"
#include "support/strings.h"
#include "support/threads.h"

#include <tovrane/core/sys_info.h>
#include <tovrane/text/system_locale.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include <windows.h>

namespace Tovrane {
namespace {

using enum YSystemLocale::QueryType;

/// Gives the listed answers, and leaves the rest to Windows.
struct Provider : YSystemLocale {
    using Answers = std::map<QueryType, YVariant>;

    // Being constructed is enough for a provider to take effect, and with no answers given it
    // passes each query on to Windows.
    explicit Provider(Answers given = {}) : answers(std::move(given)) {}

    YVariant query(QueryType type, YVariant in) const override
    {
        // A type listed with a null variant counts as answered: the null goes back and Windows is
        // not asked.
        return answers.contains(type) ? answers.at(type) : YSystemLocale::query(type, in);
    }

    Answers answers;
};

TEST(WindowsLocale, AnswersFromTheUsersSettings)
{
    const YLocale system = YLocale::system();
    EXPECT_EQ(system.decimalPoint(), '.');
    EXPECT_EQ(system.positiveSign(), '+'); // Windows has none
    EXPECT_EQ(system.measurementSystem(), YLocale::Imperial);
    EXPECT_EQ(system.amText() + system.pmText(), "AMPM");
    // For the narrow form of a month the system locale gives the abbreviated name, "Dec", not a
    // single letter.
    EXPECT_EQ(system.dayName(7) + system.monthName(12, YLocale::NarrowForm), "SundayDec");
    EXPECT_EQ(system.dateTimeFormat(YLocale::ShortForm), "M/d/yyyy h:mm:ss AP");

    const YDateTime value({2009, 3, 7}, {13, 5, 9});
    EXPECT_EQ(system.toString(value), "Saturday, March 7, 2009 1:05:09 PM");
    // Windows writes neither of these years.
    for (const int year : {1500, 65'536 + 2009}) {
        // Windows formats dates from 1601 on and keeps the year in 16 bits, where 67545 would wrap
        // round to 2009. The day and month stay as they were, since only whole years are added.
        EXPECT_EQ(system.toString(value.addYears(year - 2009), YLocale::ShortForm),
                  "3/7/" + YString::number(year) + " 1:05:09 PM");
    }

    const Provider provider;
    // A thirteenth month and a query number without a meaning give a null variant, not some
    // neighbouring setting.
    EXPECT_TRUE(provider.query(LongMonthNameQuery, 13).isNull());
    EXPECT_TRUE(provider.query(YSystemLocale::QueryType(26), {}).isNull());
}

TEST(WindowsLocale, NamesLocaleIds)
{
    // Identifiers as the published list of Windows language codes gives them.
    const std::pair<unsigned long, const char *> cases[] = {
        {0x0807, "de_CH"}, {0x0814, "nn_NO"}, {0x0409, "en_US"}, {0x0411, "ja_JP"},
        {0x0804, "zh_CN"}, {0x0416, "pt_BR"}, {0x0419, "ru_RU"}, {1000, "C"},
    };
    // 1000 belongs to no language and gives the C locale, not the user's own.
    for (const auto &[lcid, name] : cases)
        EXPECT_EQ(yx_localeFromLCID(lcid).name(), name) << lcid;
}

TEST(WindowsLocale, NamesLocaleIdsFromATableOnWindows95)
{
    if (YSysInfo::WindowsVersion != YSysInfo::Windows95)
        GTEST_SKIP() << "Windows 95 alone cannot name a locale id";
    EXPECT_EQ(yx_localeFromLCID(1033).name(), "en_US");
    EXPECT_EQ(yx_localeFromLCID(0x0807).name(), "de_CH");
    EXPECT_EQ(yx_localeFromLCID(0x0814).name(), "nb_NO"); // the table names only the language
    EXPECT_EQ(yx_localeFromLCID(1000).name(), "C");
}

TEST(WindowsLocale, LetsLangChooseTheLanguageButNotTheSymbols)
{
    // The variable belongs to the whole process, so its value is kept here and put back after the
    // loop.
    const YByteArray previous = ygetenv("LANG");
    // A value shaped like a locale name is obeyed even if its language is unknown, so xx_DE gives
    // C. Values of another shape, such as DE, 1031 or an empty one, leave the user's own en_US in
    // force.
    const std::pair<const char *, const char *> cases[] = {
        {"de_AT.1252", "de_AT"}, {"de", "de_DE"}, {"C", "C"},       {"xx_DE", "C"},
        {"DE", "en_US"},         {"", "en_US"},   {"1031", "en_US"}};
    for (const auto &[value, name] : cases) {
        yputenv("LANG", value);
        // A new provider makes the system locale be filled again, so that it takes up the value
        // just set.
        const Provider provider;
        EXPECT_EQ(YLocale::system().name(), name) << value;
        // German in Austria would write a comma; the point shows that the symbols still come from
        // the Windows settings.
        EXPECT_EQ(YLocale::system().decimalPoint(), '.');
    }
    yputenv("LANG", previous);
}

TEST(SystemLocale, ConvertsWindowsPictures)
{
    wchar_t previous[80];
    // Nothing is changed unless the user's picture could be saved first. Windows allows this
    // picture 80 characters, the terminating null included.
    ASSERT_TRUE(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, previous, 80));
    // A run of y becomes yy or yyyy: y gives yy, and both yyy and yyyyy give yyyy. The pair gg
    // vanishes while a single g stays. Each t or tt becomes AP, so ttt gives APAP. Quoted text
    // passes unchanged, with its doubled quotes.
    const std::pair<const wchar_t *, const char *> cases[] = {
        {L"M/d/y gg g", "M/d/yy  g"},
        {L"M d yyy yyyyyy", "M d yyyy yyyyyy"},
        {L"M d yyyyy t ttt", "M d yyyy AP APAP"},
        {L"M d 'yg' '' 'o''t' yy", "M d 'yg' '' 'o''t' yy"},
    };
    for (const auto &[picture, format] : cases) {
        // This changes the user's real setting. Use only EXPECT from here to the restoring call: a
        // failed ASSERT would return early and leave the picture changed.
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, picture);
        EXPECT_EQ(YLocale::system().dateFormat(), format);
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, L"d MMMM yyyy");
    // The order of day and month follows the long date picture: with the day first the text reads
    // "1. Jan".
    EXPECT_EQ(YDateTime(YDate(2000, 1, 1)).toString(), "Sat 1. Jan 00:00:00 2000");
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLONGDATE, previous);
}

TEST(SystemLocale, FollowsTheInstalledProvider)
{
    const YString before = YLocale::system().name();
    new Provider({{DecimalPointQuery, ";"}}); // The next one deletes it.
    // A default-constructed locale follows the system locale here, and so the provider too.
    EXPECT_EQ(YLocale().toString(1.5), "1;5");
    {
        // The long month name is answered with null on purpose. It then comes out as "January",
        // although the language answered is French.
        const Provider provider({{LanguageQuery, int(YLocale::French)},
                                 {CountryQuery, int(YLocale::Canada)},
                                 {MeasurementQuery, int(YLocale::Metric)},
                                 {ShortMonthNameQuery, "moon"},
                                 {LongMonthNameQuery, YVariant()},
                                 {ShortDateFormatQuery, "yyyy"}});
        static_cast<void>(YSystemLocale(provider)); // A copy comes and goes unnoticed.
        const YLocale system = YLocale::system();
        EXPECT_EQ(system.name(), "fr_CA");
        EXPECT_EQ(system.decimalPoint(), '.');
        EXPECT_EQ(system.measurementSystem(), YLocale::Metric);
        EXPECT_EQ(YDate(2000, 1, 1).toString("MMM MMMM"), "moon January");
        // Each month answers "moon", and the first one, January, is taken. The weekday is not
        // checked against the date: 2 January 2000 was a Sunday.
        EXPECT_EQ(YDate::fromString("Sat moon 2 2000"), YDate(2000, 1, 2));
        EXPECT_EQ(system.dateTimeFormat(YLocale::ShortForm), "yyyy h:mm:ss AP");
        EXPECT_EQ(YLocale::c().monthName(1, YLocale::ShortForm), "Jan");
    }
    // With both providers gone, Windows answers again.
    EXPECT_EQ(YLocale::system().name(), before);
}

TEST(SystemLocale, IgnoresAnswersThatAreOfNoUse)
{
    const YString before = YLocale::system().name();
    // Both numbers lie outside the languages as well as the countries, and an empty text holds no
    // decimal point to use.
    for (const int id : {-1, YLocale::LastCountry + 1}) {
        const Provider provider({{LanguageQuery, id}, {CountryQuery, id}, {DecimalPointQuery, ""}});
        EXPECT_EQ(YLocale::system().name(), before);
        EXPECT_EQ(YLocale::system().decimalPoint(), '.');
    }
}

TEST(SystemLocale, LetsAProviderUseTheSystemLocale)
{
    // Both overrides call back into the locale that is asking them, which must neither recurse
    // without end nor block. Writing -1 asks for the negative sign, and the query answers with the
    // text of 7, giving "71". As 7 is positive, writing it asks for no negative sign in turn.
    struct SelfReferring : YSystemLocale {
        YLocale fallbackLocale() const override { return YLocale::system(); }
        YVariant query(QueryType type, YVariant) const override
        {
            return type == NegativeSignQuery ? YLocale().toString(7) : YVariant();
        }
    } const provider;
    EXPECT_EQ(YLocale::system().toString(-1), "71");
}

TEST(SystemLocale, IsFilledOnceWhenThreadsRaceForIt)
{
    struct Slow : Provider {
        using Provider::Provider;
        YLocale fallbackLocale() const override
        {
            ++fills;
            // The pause holds the first thread inside the fill long enough for the others to
            // arrive while it is unfinished.
            Sleep(50);
            return YLocale::c();
        }
        // It is mutable because the override is const, and atomic because a second thread that got
        // into the fill would count here at the same time.
        mutable std::atomic<int> fills = 0;
    } const provider({{CountryQuery, int(YLocale::Chad)}, {PositiveSignQuery, "#"}});

    // Each thread must see the finished symbols, so one that arrives during the fill has to wait
    // for its end.
    test::runOnThreads(4, [](int) { EXPECT_EQ(YLocale::system().positiveSign(), '#'); });
    EXPECT_EQ(provider.fills, 1);
}

} // namespace
} // namespace Tovrane
