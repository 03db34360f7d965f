/*
 * Checks how a locale names, writes and reads dates and times, mostly with the C locale, and with
 * German, Arabic, Vietnamese and Turkish where names or digits differ. Tests that write the long
 * form set the zone first, since that form ends with the name of the zone in force. The last test
 * takes each language and country through writing and reading.
 */
#include "support/dates.h"
#include "support/strings.h"

#include <tovrane/core/list.h>
#include <tovrane/text/locale.h>

#include <gtest/gtest.h>

namespace Tovrane {
namespace {

using namespace test;

TEST(LocaleDates, NamesMonthsAndDays)
{
    const YLocale c = YLocale::c();
    EXPECT_EQ(c.monthName(12), "December");
    // Inside a date the C locale's narrow month is a number; the letter F is the name that stands
    // alone.
    EXPECT_EQ(c.monthName(2, YLocale::NarrowForm), "2");
    EXPECT_EQ(c.standaloneMonthName(2, YLocale::NarrowForm), "F");
    EXPECT_EQ(c.dayName(1, YLocale::ShortForm), "Mon");
    EXPECT_EQ(c.standaloneDayName(7), "Sunday");
    EXPECT_EQ(c.amText() + c.pmText(), "AMPM");
    EXPECT_EQ(YLocale("de").standaloneMonthName(3), u"M\u00e4rz"_y);
    // Numbers out of range give null here, unlike YDate::shortMonthName, which gives Jan for 13.
    for (const YString &name : {c.monthName(0), c.dayName(8), c.dayName(1, YLocale::FormatType(3))})
        EXPECT_TRUE(name.isNull());
}

TEST(LocaleDates, FillsFormats)
{
    const YLocale c = YLocale::c();
    const YDateTime value({2006, 3, 7}, {0, 30, 9, 7});
    const std::pair<const char *, const char *> cases[] = {
        {"dddd dd MMM", "Tuesday 07 Mar"},
        {"y yyy yyyyy", "y 06y 2006y"},
        {"h:mm AP", "12:30 AM"},
        {"zz zzz", "77 007"},
        {"hh 'o''clock' '' 'a", "00 o'clock ' a"},
    };
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(c.toString(value, format), expected);

    // The year isn't padded here, where YDate::toString writes -0045 for year -45.
    EXPECT_EQ(c.toString(YDate(45, 1, 1), "yyyy hh t"), "45 hh t");
    EXPECT_EQ(c.toString(YTime(23, 59), "dd h a"), "dd 11 pm");
    // The padding zero comes from the locale's digits too.
    EXPECT_EQ(YLocale("ar").toString(value, "dd"), u"\u0660\u0667"_y);
    EXPECT_TRUE(c.toString(YDate(), "d").isNull());
    EXPECT_TRUE(c.toString(YTime()).isNull());
}

TEST(LocaleDates, NamesTheZoneInForce)
{
    const TimeZone zone("EST5EDT");
    const YLocale c = YLocale::c();
    const YDateTime winter({2009, 1, 7}, {13, 5, 9});
    const YString standard = _tzname[0], daylight = _tzname[1];
    // With equal names the checks below could not tell winter from summer, so the test stops here.
    ASSERT_NE(standard, daylight);
    EXPECT_EQ(c.toString(winter), "Wednesday, 7 January 2009 13:05:09 " + standard);
    EXPECT_EQ(c.toString(winter.addMonths(6)), "Tuesday, 7 July 2009 13:05:09 " + daylight);
    EXPECT_EQ(c.toTime("13:05:09 " + daylight), winter.time());
    EXPECT_TRUE(c.toTime("13:05:09 JST").isNull());
}

TEST(LocaleDates, ReadsItsOwnNamesAndDigits)
{
    EXPECT_EQ(YLocale("de").toDate("3. OKTOBER 1990", "d. MMMM yyyy"), YDate(1990, 10, 3));
    // Digits may be mixed: the hour is in Arabic digits, the minute in ASCII.
    EXPECT_EQ(YLocale("ar").toTime(u"\u0661\u0663:05"_y, "HH:mm"), YTime(13, 5));
    EXPECT_EQ(YLocale::c().toDateTime("7 Mar 2009", YLocale::ShortForm), YDateTime({2009, 3, 7}));

    // A shorter name begins each of these.
    EXPECT_EQ(YLocale("vi").toDate(u"th\u00e1ng 11"_y, "MMMM").month(), 11);
    EXPECT_EQ(YLocale("tr").toDate("Cumartesi", "dddd").dayOfWeek(), Yx::Saturday);
}

TEST(LocaleDates, EveryLocaleReadsWhatItWrites)
{
    const TimeZone zone("EST5EDT");
    for (int language = YLocale::C; language <= YLocale::LastLanguage; ++language) {
        for (const auto country : YLocale::countriesForLanguage(YLocale::Language(language))) {
            const YLocale locale(YLocale::Language(language), country);
            // Day 21 exists in each month and can't be taken for a month. The month varies with
            // the locale to try more names, seconds are zero because a form may lack them, and
            // 1987 survives a two-digit year.
            const YDateTime value({1987, (language + country) % 12 + 1, 21}, {17, 4});
            for (const auto type : {YLocale::LongForm, YLocale::ShortForm}) {
                EXPECT_EQ(locale.toDateTime(locale.toString(value, type), type), value)
                    << testing::PrintToString(locale.name() + ' ' + locale.dateTimeFormat(type));
            }
        }
    }
}

} // namespace
} // namespace Tovrane
