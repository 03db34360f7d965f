// The fixed forms and the format strings of the value classes. The system locale is English.

#include "support/dates.h"
#include "support/mutation.h"
#include "support/strings.h"

#include <tovrane/text/locale.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace Tovrane {
namespace {

// Every test here runs in the EST5EDT zone, five hours behind UTC in winter, and the expected
// local instants rely on that. TearDown puts the system locale back because some tests change the
// shared default, which would otherwise reach the tests after them.
class DateText : public testing::Test {
    void TearDown() override { YLocale::setDefault(YLocale::system()); }

    test::TimeZone m_zone{"EST5EDT"};
};

/// Returns the value that shows `date` and `time` at `seconds` east of UTC.
YDateTime atOffset(YDate date, YTime time, int seconds)
{
    YDateTime value(date, time);
    // Setting the offset keeps the clock reading and moves the instant: 13:05:07 at 3601 seconds
    // is 12:05:06 in UTC.
    value.setUtcOffset(seconds);
    return value;
}

/// Returns what a value that was read must have of the one written: the instant and the clock.
auto factsOf(const YDateTime &value)
{
    // Equality of date-times compares the instant alone, so 07:00 at +02:00 equals 05:00 UTC. The
    // time spec and the offset are added to tell such values apart.
    return std::tuple(value, value.timeSpec(), value.utcOffset());
}

TEST_F(DateText, WritesTheFixedForms)
{
    // The 250 milliseconds are there to show that these forms drop them.
    const YDateTime value({2000, 1, 1}, {9, 5, 7, 250}, Yx::UTC);
    EXPECT_EQ(value.toString(), "Sat Jan 1 09:05:07 2000");
    EXPECT_EQ(value.toString(Yx::IsoDateFormat), "2000-01-01T09:05:07Z");
    // 99 is no known format; the value falls back to the date text followed by the time.
    EXPECT_EQ(value.toString(Yx::DateFormat(99)), "Sat Jan 1 2000 09:05:07");
    EXPECT_EQ(YDate(-45, 1, 1).toString(), "Fri Jan 1 -45");
    EXPECT_EQ(YDate(5, 1, 1).toString(Yx::IsoDateFormat), "0005-01-01");
    // The ISO form has four year digits and no sign, so these years give the null string rather
    // than a wider year.
    for (const int year : {-1, 10'000})
        EXPECT_TRUE(YDateTime(YDate(year, 1, 1)).toString(Yx::IsoDateFormat).isNull());
    EXPECT_TRUE(YDate().toString().isNull());
    EXPECT_TRUE(YTime().toString().isNull());

    // The Default forms follow the default locale, so it is switched first. SystemShortFormat
    // ignores it and keeps the English 1/1/2000, where the C locale writes 1 Jan 2000.
    YLocale::setDefault(YLocale::c());
    EXPECT_EQ(value.toString(Yx::DefaultShortFormat), "1 Jan 2000 09:05:07");
    EXPECT_EQ(value.date().toString(Yx::DefaultLongFormat), "Saturday, 1 January 2000");
    EXPECT_EQ(value.date().toString(Yx::SystemShortFormat), "1/1/2000");
}

TEST_F(DateText, NamesMonthsAndDays)
{
    EXPECT_EQ(YDate::longMonthName(12, YDate::StandaloneName), "December");
    // A number out of range gives the first name, for 13 as for 0, so a caller can't detect a bad
    // number from the result.
    EXPECT_EQ(YDate::shortMonthName(13), "Jan");
    EXPECT_EQ(YDate::shortDayName(7), "Sun");
    EXPECT_EQ(YDate::shortDayName(0), "Mon");
    // An unknown name type gives null for this month name but falls back to the ordinary name for
    // the day below.
    EXPECT_TRUE(YDate::shortMonthName(1, YDate::MonthNameType(2)).isNull());
    EXPECT_EQ(YDate::longDayName(1, YDate::MonthNameType(2)), "Monday");
}

TEST_F(DateText, WritesTheIsoFormOfEachTimeSpec)
{
    const YDate date(2024, 3, 5);
    const YTime time(13, 5, 7, 250);
    // Only the spec is set, with no offset, to get an offset clock at zero: it writes +00:00, not
    // the Z of a UTC value.
    YDateTime zeroOffset(date, time);
    zeroOffset.setTimeSpec(Yx::OffsetFromUTC);
    // An offset is written only if it is whole minutes below 24 hours. 86,340 seconds is 23:59 and
    // fits; 86,400 does not, so the value moves to UTC, a day earlier at the same time.
    const std::pair<YDateTime, const char *> cases[] = {
        {{date, time}, "2024-03-05T13:05:07"},
        {{date, time, Yx::UTC}, "2024-03-05T13:05:07Z"},
        {atOffset(date, time, 5400), "2024-03-05T13:05:07+01:30"},
        {atOffset(date, time, -19'800), "2024-03-05T13:05:07-05:30"},
        {atOffset(date, time, 86'340), "2024-03-05T13:05:07+23:59"},
        {zeroOffset, "2024-03-05T13:05:07+00:00"},
        // Offsets that "+hh:mm" cannot carry give the same instant in UTC.
        {atOffset(date, time, 3601), "2024-03-05T12:05:06Z"},
        {atOffset(date, time, -30), "2024-03-05T13:05:37Z"},
        {atOffset(date, time, 86'400), "2024-03-04T13:05:07Z"},
        {atOffset(YDate(9999, 12, 31), time, -39'600), "9999-12-31T13:05:07-11:00"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(value.toString(Yx::IsoDateFormat), expected);
    // One second more than the -11:00 case above makes the offset unfit, and the UTC instant then
    // falls in year 10000, which has no ISO form.
    EXPECT_TRUE(atOffset(YDate(9999, 12, 31), time, -39'601).toString(Yx::IsoDateFormat).isNull());
}

TEST_F(DateText, ReadsIsoForms)
{
    const YDate date(2024, 3, 5);
    const YTime time(13, 5, 7);
    // A fraction is rounded to milliseconds, .0126 to 13, but stops at 999 so that .99999 doesn't
    // carry into the next second. A missing time is midnight, even with an offset after the date.
    // An offset of zero, with either sign, gives a UTC value, which is why the clock is compared
    // as well.
    const std::pair<const char *, YDateTime> cases[] = {
        {"2000-01-02", {{2000, 1, 2}, {0, 0}}},
        {"2000-01-02T", {{2000, 1, 2}, {0, 0}}},
        {"2000/01/02 12.34.56", {{2000, 1, 2}, {12, 34, 56}}},
        {"1985-04-12T23:20:50.52Z", {{1985, 4, 12}, {23, 20, 50, 520}, Yx::UTC}},
        {"2000-01-02T12:34:56,0126", {{2000, 1, 2}, {12, 34, 56, 13}}},
        {"2000-01-02T12:34:56.99999", {{2000, 1, 2}, {12, 34, 56, 999}}},
        {"2000-01-02Z", {{2000, 1, 2}, {0, 0}, Yx::UTC}},
        {"2000-01-02T12:34:56 \r\n", {{2000, 1, 2}, {12, 34, 56}}},
        {"2000-01-02T12:34:56x", {{2000, 1, 2}, {12, 34, 56}}},

        {"2024-03-05T13:05:07+0130", atOffset(date, time, 5400)},
        {"2024-03-05T13:05:07+01", atOffset(date, time, 3600)},
        {"2024-03-05T13:05:07+01:30", atOffset(date, time, 5400)},
        {"2024-03-05T13:05:07-05:00", atOffset(date, time, -18'000)},
        {"2024-03-05T13:05:07-0530", atOffset(date, time, -19'800)},
        {"2024-03-05T13:05:07-23", atOffset(date, time, -82'800)},
        {"2024-03-05T13:05:07.123+01:30", atOffset(date, {13, 5, 7, 123}, 5400)},
        {"2024-03-05T13:05:07,5-23:59", atOffset(date, {13, 5, 7, 500}, -86'340)},
        {"2024-03-05T13:05:07+14:00", atOffset(date, time, 50'400)},
        {"2024-03-05T13:05:07+00:00", {date, time, Yx::UTC}},
        {"2024-03-05T13:05:07-00:00", {date, time, Yx::UTC}},
        {"2024-03-05T13:05:07.25z", {date, {13, 5, 7, 250}, Yx::UTC}},
        {"2024-03-05T13:05:07+01:30 ", atOffset(date, time, 5400)},
        {"2024-03-05+01:00", atOffset(date, {0, 0}, 3600)},
        {"2024-03-05-0500", atOffset(date, {0, 0}, -18'000)},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(factsOf(YDateTime::fromString(text, Yx::IsoDateFormat)), factsOf(expected))
            << text;

    // A stray x after whole seconds is ignored above, but after a fraction or an offset it makes
    // the text invalid. An offset needs two-digit hours up to 23 and minutes up to 59, in ASCII
    // digits, directly after the full time or after a date with no T. The Arabic digits are why
    // the text goes through fromUtf8.
    for (const char *text : {"",
                             "2000-02-30",
                             "0000-01-01",
                             "2000-01-01T25:61:00",
                             "2000-01-01T24:00:00",
                             "2000-01-01T12:34",
                             "2000-01-01T12:34:56.x",
                             "2000-01-01T12:34:56.5x",
                             "2000-01-01T12:34:56.7890junk",
                             "2024-03-05T13:05:07+24:00",
                             "2024-03-05T13:05:07+01:60",
                             "2024-03-05T13:05:07+1",
                             "2024-03-05T13:05:07+013",
                             "2024-03-05T13:05:07+01:3",
                             "2024-03-05T13:05:07+01-30",
                             "2024-03-05T13:05:07+01:30:00",
                             "2024-03-05T13:05:07+01:30x",
                             "2024-03-05T13:05:07+01Z",
                             "2024-03-05T13:05:07ZZ",
                             "2024-03-05T13:05:07 +01:00",
                             "2024-03-05T13:05:07+ 1:00",
                             "2024-03-05T13:05:07+٠١:٠٠",
                             "2024-03-05T+01:00",
                             "2024-03-05T13:05+01:00",
                             "2024-03-05T13:05:07.+14:00"})
        EXPECT_FALSE(YDateTime::fromString(YString::fromUtf8(text), Yx::IsoDateFormat).isValid())
            << text;
}

TEST_F(DateText, ReadsBackTheIsoFormOfEachTimeSpec)
{
    // A fixed seed repeats the same values in each run, so a failure can be reproduced.
    std::mt19937 random(35);
    const int days = YDate(1, 1, 1).daysTo(YDate(9999, 12, 31));
    for (int round = 0; round < 3000; ++round) {
        const YDate date = YDate(1, 1, 1).addDays(int(random() % days));
        // Whole seconds only, since the ISO form drops milliseconds and the value would not
        // compare equal.
        const YTime time = YTime(0, 0).addSecs(int(random() % 86'400));
        // The remainder 0 to 2878 becomes -1439 to 1439 minutes, which is -23:59 to +23:59, the
        // full range that +hh:mm can carry.
        const int offset = (int(random() % 2879) - 1439) * 60;
        const YDateTime values[] = {
            {date, time}, {date, time, Yx::UTC}, atOffset(date, time, offset)};
        for (const YDateTime &value : values) {
            const YString text = value.toString(Yx::IsoDateFormat);
            ASSERT_EQ(factsOf(YDateTime::fromString(text, Yx::IsoDateFormat)), factsOf(value))
                << text;
        }
    }
}

TEST_F(DateText, ReadsNoOffsetIntoATimeAlone)
{
    // Z is accepted after whole seconds and has no effect, yet it is refused after a fraction; a
    // numeric offset is refused in both places.
    const std::pair<const char *, YTime> cases[] = {
        {"13:05:07", {13, 5, 7}},
        {"13:05:07,5", {13, 5, 7, 500}},
        {"13:05:07.25 ", {13, 5, 7, 250}},
        {"13:05:07.0126", {13, 5, 7, 13}},
        {"13:05:07Z", {13, 5, 7}},
        {"13:05:07 ", {13, 5, 7}},
        {"13:05:07+0130", {}},
        {"13:05:07+01", {}},
        {"13:05:07+01:30", {}},
        {"13:05:07-05:00", {}},
        {"13:05:07.5+01:00", {}},
        {"13:05:07.5Z", {}},
        {"13:05:07.5x", {}},
        {"24:00:00", {}},
    };
    for (const auto &[text, expected] : cases) {
        for (const Yx::DateFormat form : {Yx::IsoDateFormat, Yx::TextDateFormat})
            EXPECT_EQ(YTime::fromString(text, form), expected) << text;
        // What a time alone reads, a date-time reads the same.
        if (expected.isValid()) {
            // Refused texts are left out here because a date-time may still accept them: +01:30 is
            // part of its syntax.
            const YString dateTime = "2024-03-05T" + YString(text);
            EXPECT_EQ(YDateTime::fromString(dateTime, Yx::IsoDateFormat).time(), expected) << text;
        }
    }
}

TEST_F(DateText, ReadsTextForms)
{
    // The texts with GMT name 18:02 UTC, which is 13:02 at the -05:00 of winter: 19:32 less 01:30
    // is 18:02. The result is in local time, whatever offset the text gave.
    const YDateTime expected({1974, 12, 1}, {13, 2});
    // A word must stand where the weekday goes, but it is not checked against the date, hence
    // "any". The year may come before or after the time.
    for (const char *text :
         {"Sun Dec 1 13:02:00 1974", "Sun 1. Dec 13:02:00 1974", " any  Dec 1 1974 13:2",
          "Sun Dec 1 18:02:00 1974 gmt", "Sun Dec 1 19:32:00 1974 GMT+0130",
          "Sun Dec 1 13:02:00 1974 GMT-0500"}) {
        const YDateTime value = YDateTime::fromString(text);
        EXPECT_EQ(value, expected) << text;
        EXPECT_EQ(value.timeSpec(), Yx::LocalTime);
    }
    // The month is case-sensitive, though GMT is not; an offset needs its sign, and UTC is not
    // accepted as a zone name.
    for (const char *text : {"Dec 1 13:02:00 1974", "Sun dec 1 13:02:00 1974", "Sun Dec 1 13 1974",
                             "Sun Dec 1 25:61:00 1974", "Sun Dec 1 13:02:00 1974 UTC",
                             "Sun Dec 1 13:02:00 1974 GMT0100", "Sun Dec 32 23:00 1974 GMT-0500"})
        EXPECT_FALSE(YDateTime::fromString(text).isValid()) << text;

    EXPECT_EQ(YDate::fromString("Sat Jan 1 2000"), YDate(2000, 1, 1));
    EXPECT_TRUE(YDate::fromString("Jan 1 2000").isNull());
}

TEST_F(DateText, FillsFormats)
{
    const YDateTime value({2005, 3, 7}, {0, 5, 9, 7});
    // Runs are split into the longest known fields: ddddd is dddd and d, and yyy is yy and a
    // literal y. An AP later in the format still turns hh into the 12-hour clock, so hour 0 gives
    // 12 while H stays 0. A quoted a is plain text and leaves h at 0.
    const std::pair<const char *, const char *> cases[] = {
        {"d dd ddd dddd ddddd", "7 07 Mon Monday Monday7"},
        {"M MM MMM MMMM", "3 03 Mar March"},
        {"y yy yyy yyyy", "y 05 05y 2005"},
        {"h hh m mm s ss z zz zzz t", "0 00 5 05 9 09 7 77 007 t"},
        {"hh H AP A ap aP", "12 0 AM AM am amP"},
        {"h'a'm", "0a5"},
        {"h''m 'o''clock' 'open", "0'5 o'clock open"},
    };
    for (const auto &[format, expected] : cases)
        EXPECT_EQ(value.toString(format), expected);

    // A time has no day and a date no hour, so those letters are copied as they are.
    EXPECT_EQ(YTime(13, 5).toString("h HH ap dd"), "1 13 pm dd");
    EXPECT_EQ(YDate(-45, 1, 1).toString("yyyy yy hh"), "-0045 45 hh");
    EXPECT_EQ(value.addYears(10'000).toString("yyyy"), "12005");
    // A date alone has no text for year 12005, although the date-time above writes it.
    EXPECT_TRUE(value.addYears(10'000).date().toString("yyyy").isNull());
    EXPECT_TRUE(value.toString("").isNull());
    EXPECT_TRUE(YDateTime().toString("'text'").isNull());
}

TEST_F(DateText, OnlyAnEmptyFormatOrAnInvalidValueWritesTheNullString)
{
    const YDateTime value({2005, 3, 7}, {0, 5, 9, 7});
    const YLocale locale = YLocale::c();
    // Collects the six writers, three of the value classes and three of the locale, so that one
    // rule is checked on all of them.
    const auto texts = [&](const YDateTime &value, const YString &format) {
        return std::vector<YString>{
            value.date().toString(format),
            value.time().toString(format),
            value.toString(format),
            locale.toString(value.date(), format),
            locale.toString(value.time(), format),
            locale.toString(value, format),
        };
    };
    // A lone quote opens quoted text that ends with the format.
    for (const YString &text : texts(value, "'")) {
        // Null and empty are told apart: an empty result is a text that was written, null means
        // that nothing was.
        EXPECT_FALSE(text.isNull());
        EXPECT_TRUE(text.isEmpty());
    }
    for (const YString &text : texts(value, ""))
        EXPECT_TRUE(text.isNull());
    // 30 February and hour 25 make both halves invalid, so each of the six calls gets an invalid
    // value.
    for (const YString &text : texts(YDateTime(YDate(2005, 2, 30), YTime(25, 0)), "'"))
        EXPECT_TRUE(text.isNull());
}

TEST_F(DateText, ReadsByFormats)
{
    // Fields that the format lacks come from 1 January 1900 at midnight, and a two-digit year is
    // taken in the 1900s. In 412 with dM the day is 4, since 41 is no day, and the month is 12. A
    // weekday without a day picks the first such day of the month, 3 January 2000 for Monday.
    const struct {
        const char *format;
        const char *text;
        YDateTime expected;
    } cases[] = {
        {"dd.MM.yyyy", "31.12.1999", YDateTime({1999, 12, 31})},
        {"d.M.yyyy", "1.2.2000", YDateTime({2000, 2, 1})},
        {"dd.MM.yy", "5.2.07", YDateTime({1907, 2, 5})}, // neither digit can grow
        {"dM", "412", YDateTime({1900, 12, 4})},
        {"ddd d MMMM yyyy", "sAT 1 JANUARY 2000", YDateTime({2000, 1, 1})},
        {"dddd MM/yyyy", "Monday 01/2000", YDateTime({2000, 1, 3})},
        {"hh:mm", "13:30", {{1900, 1, 1}, {13, 30}}},
        {"hh:mm ap", "01:30 PM", {{1900, 1, 1}, {13, 30}}},
        {"hh:mm AP", "12:00 am", {{1900, 1, 1}, {0, 0}}},
        {"H h 'o\\'clock'", "5 5 o'clock", {{1900, 1, 1}, {5, 0}}},
        {"s.z", "1.25", {{1900, 1, 1}, {0, 0, 1, 250}}},

        {"dd.MM.yyyy", "1.2.2000", {}},
        {"dd.MM.yyyy", "31.02.1999", {}},
        {"dd.MM.yyyy", "10.10.1582", {}},
        {"dd.MM.yyyy", "01.01.8000", {}},
        {"dd.MM.yyyy", "01.01.2000 ", {}},
        {"ddd d MMM yyyy", "Sun 1 Jan 2000", {}},
        {"MMMM", "Jan", {}},
        {"yyyy yy", "2001 02", {}},
        {"h AP", "13 PM", {}},
        {"H AP", "13 AM", {}},
        {"H h AP", "13 2 PM", {}},
        {"d d", "1 2", {}},
    };
    // Empty expected values mark texts that break the format, the calendar or their own fields:
    // hour 13 is 1 PM, not 2 PM; 1 January 2000 was no Sunday; 10 October 1582 lies in the days
    // left out when the Gregorian calendar began.
    for (const auto &[format, text, expected] : cases)
        EXPECT_EQ(YDateTime::fromString(text, format), expected) << format << " with " << text;

    // The letters of the other half are literal.
    EXPECT_EQ(YDate::fromString("hh 2000", "hh yyyy"), YDate(2000, 1, 1));
    EXPECT_EQ(YTime::fromString("dd 07", "dd hh"), YTime(7, 0));
}

TEST_F(DateText, ReadsWhatItWrites)
{
    // Makes DefaultLongFormat use German while SystemLongFormat stays English, so a mix-up of the
    // two locales shows.
    YLocale::setDefault(YLocale("de_DE"));
    std::mt19937 random(1);
    for (int round = 0; round < 40; ++round) {
        // 25,000 days from 1930 end in 1998, so the two-digit year of the second format reads back
        // in the right century. Whole seconds are used because the fixed forms drop milliseconds.
        const YDateTime value(YDate(1930, 1, 1).addDays(random() % 25'000),
                              YTime(0, 0).addSecs(random() % 86'400));
        for (const Yx::DateFormat form :
             {Yx::TextDateFormat, Yx::IsoDateFormat, Yx::SystemLongFormat, Yx::DefaultLongFormat}) {
            ASSERT_EQ(YDateTime::fromString(value.toString(form), form), value) << form;
            ASSERT_EQ(YDate::fromString(value.date().toString(form), form), value.date());
            ASSERT_EQ(YTime::fromString(value.time().toString(form), form), value.time());
        }
        // The first format has no separators, so reading relies on field widths. In the second,
        // "at" is quoted to keep its a from being taken for an am/pm field.
        for (const YString format : {"yyyyMMddHHmmsszzz", "dddd, MMM d yy 'at' h:m:s ap"})
            ASSERT_EQ(YDateTime::fromString(value.toString(format), format), value);
    }
}

/// Returns a format with each numeric field once, in a random order, and `literals` between them.
YString quotingFormat(std::mt19937 &random, std::span<const char *const> literals)
{
    // These fields are numeric and written at full width, so that neighbours with nothing between
    // them can still be split.
    std::vector<std::string> fields = {"yyyy", "MM", "dd", "HH", "mm", "ss", "zzz"};
    std::ranges::shuffle(fields, random);
    std::string format;
    for (const std::string &field : fields) {
        // Zero, one or two literals go before each field and none after the last. Two can meet
        // quote to quote: 'h:m' and '' make 'h:m'''.
        for (int count = int(random() % 3); count > 0; --count)
            format += literals[random() % literals.size()];
        format += field;
    }
    return YString::fromLatin1(format.c_str());
}

TEST_F(DateText, ReadsQuotesAsTheyWereWritten)
{
    // Outside quoted text a doubled quote stands for one quote character, so no quoted part opens
    // and dd is still a field.
    EXPECT_EQ(YDate(1999, 12, 31).toString("MMM''dd''yyyy"), "Dec'31'1999");
    EXPECT_EQ(YDate::fromString("Dec'31'1999", "MMM''dd''yyyy"), YDate(1999, 12, 31));
    EXPECT_EQ(YDate::fromString("31'12'99", "dd''MM''yy"), YDate(1999, 12, 31));
    EXPECT_EQ(YTime::fromString("13'05", "hh''mm"), YTime(13, 5));
    // Inside quoted text a quote is written either with a backslash or doubled; both formats read
    // the same text.
    EXPECT_EQ(YTime::fromString("5 o'clock", "h 'o\\'clock'"), YTime(5, 0));
    EXPECT_EQ(YTime::fromString("5 o'clock", "h 'o''clock'"), YTime(5, 0));
    EXPECT_EQ(YTime(5, 0).toString("h 'o''clock'"), "5 o'clock");

    // Quoted texts meet each other and pairs of quotes here.
    const char *const literals[] = {"''", "''''", " ", "-", "'at' ", "'h:m'", "'o''clock'"};
    const YLocale locale = YLocale::c();
    std::mt19937 random(27);
    for (int round = 0; round < 100; ++round) {
        // Milliseconds are random here since quotingFormat puts zzz into each format to carry
        // them.
        const YDateTime value(YDate(1930, 1, 1).addDays(random() % 25'000),
                              YTime(0, 0).addMSecs(random() % 86'400'000));
        const YString format = quotingFormat(random, literals);
        // The value class and the locale each write and read, so both pairs are held to the same
        // rule.
        ASSERT_EQ(YDateTime::fromString(value.toString(format), format), value)
            << format << " gives " << value.toString(format);
        ASSERT_EQ(locale.toDateTime(locale.toString(value, format), format), value)
            << format << " gives " << locale.toString(value, format);
    }
}

TEST_F(DateText, SurvivesDamagedTextsAndFormats)
{
    const auto textOf = [](std::string_view bytes) {
        // The length is passed along because a view need not end in a terminator.
        return YString::fromLatin1(bytes.data(), int(bytes.size()));
    };
    for (const char *sample : {"Sun 1. Dec 13:02:00 1974 GMT+0100", "2000-01-02T12:34:56.789Z",
                               "2024-03-05T13:05:07,5-05:30"}) {
        // Results are ignored: the test asks only that reading a damaged text, by either form,
        // returns normally.
        test::forEachMutation(sample, 300, [&](std::string_view bytes) {
            YDateTime::fromString(textOf(bytes));
            YDateTime::fromString(textOf(bytes), Yx::IsoDateFormat);
        });
    }
    const YDateTime value({2000, 1, 1}, {1, 2, 3});
    test::forEachMutation("ddd d MMMM yyyy 'o\\'c' h:mm:ss.zzz AP", 300,
                          [&](std::string_view bytes) {
                              // The damaged format writes the value and then reads that output, so
                              // writer and reader both meet the same broken quotes and fields.
                              const YString format = textOf(bytes);
                              YLocale::c().toDateTime(value.toString(format), format);
                              YLocale::c().toDateTime(YLocale::c().toString(value, format), format);
                          });
}

} // namespace
} // namespace Tovrane
