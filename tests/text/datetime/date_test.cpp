/*
 * Checks YDate and YTime against the calendar of the standard library, against a running day count
 * and against tables of edge cases. The calendar has no year 0 and jumps from 4 to 15 October
 * 1582, with Julian leap years before the jump and Gregorian ones after it. Day zero, 1 January
 * -4713, doubles as the null date, so several tests start beside it. Times go round at midnight,
 * and a null time counts as midnight in sums.
 */
#include "support/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

namespace Tovrane {
namespace {

TEST(Date, AgreesWithTheStandardCalendarFrom1583To9999)
{
    using namespace std::chrono;
    // The Julian day of 1 January 1970, from which the standard library counts its days.
    constexpr int epochDay = 2'440'588;
    for (year_month month = 1583y / 1; month <= 9999y / 12; month += months(1)) {
        const sys_days first = month / 1;
        const int firstNumber = first.time_since_epoch().count() + epochDay;
        const int firstWeekday = weekday(first).iso_encoding();
        const int y = int(month.year()), m = uint(month.month()),
                  length = uint((month / last).day());
        // One day past the end of the month must be refused, which also checks the month's length.
        ASSERT_FALSE(YDate::isValid(y, m, length + 1));

        for (int d = 1; d <= length; ++d) {
            const YDate date(y, m, d);
            int parts[3];
            date.getDate(&parts[0], &parts[1], &parts[2]);
            // The weekday runs from 1 for Monday to 7. If the first is a Saturday, 6, then the
            // third gives (6 + 3 - 2) % 7 + 1 = 1. A single condition covers some three million
            // days without an assertion for each value.
            if (date.toJulianDay() != firstNumber + d - 1 || parts[0] != y || parts[1] != m
                || parts[2] != d || date.dayOfWeek() != (firstWeekday + d - 2) % 7 + 1)
                FAIL() << y << '-' << m << '-' << d;
        }
    }
}

TEST(Date, CountsEveryJulianDayOnce)
{
    int expected = 0;
    // Steps from -1 to 1, as there is no year 0, and stops before 1582, whose October is not
    // continuous.
    for (int year = -4713; year <= 1581; year += year == -1 ? 2 : 1) {
        for (int month = 1; month <= 12; ++month) {
            // The second day is used because the first day of the first month has number 0 and
            // would be null.
            const YDate second(year, month, 2);
            ASSERT_EQ(second.toJulianDay(), expected + 1);
            expected += second.daysInMonth();
            int y, m, d;
            // The sum now points to the first of the next month, so one less is the last day of
            // this one.
            YDate::julianToGregorian(expected - 1, y, m, d);
            ASSERT_EQ(std::tuple(y, m, d), std::tuple(year, month, second.daysInMonth()));
        }
    }
    EXPECT_EQ(YDate(1582, 10, 4).addDays(1), YDate(1582, 10, 15));
    // September ends with day 273, the 4th of October is day 277, and the 15th follows directly.
    EXPECT_EQ(YDate(1582, 10, 15).dayOfYear(), 278);
    EXPECT_EQ(YDate(1582, 10, 15).daysInYear(), 365);
    // With no year 0, the year before 1 is -1, so the leap years before it are -1, -5 and so on.
    // 1500 is one by the Julian rule, while 1700 is none by the Gregorian.
    for (const int year : {-5, -1, 1500, 2000})
        EXPECT_TRUE(YDate::isLeapYear(year)) << year;
    for (const int year : {-4, 1700, 2001})
        EXPECT_FALSE(YDate::isLeapYear(year)) << year;
}

TEST(Date, IsNullWhenItDoesNotExistOrCannotBeHeld)
{
    const int cases[][3] = {{-4713, 1, 1},      {-4714, 12, 31}, {0, 1, 1},      {1582, 10, 5},
                            {1582, 10, 14},     {1900, 2, 29},   {2000, 13, 1},  {2000, 1, 0},
                            {11'754'509, 1, 1}, {INT_MAX, 1, 1}, {INT_MIN, 1, 1}};
    for (const auto &[year, month, day] : cases) {
        // Starts out valid, so the test also shows that a failed setDate leaves null behind, not
        // the old date.
        YDate date(2000, 1, 1);
        EXPECT_FALSE(date.setDate(year, month, day)) << year;
        EXPECT_TRUE(date.isNull()) << year;
    }

    // Here -1 yields the highest day that can be held; a day more ends in null.
    const YDate last = YDate::fromJulianDay(-1);
    EXPECT_EQ(YDate(last.year(), last.month(), last.day()), last);
    EXPECT_TRUE(last.addDays(1).isNull());
    EXPECT_EQ(YDate(2000, 1, 1).daysTo(last), INT_MAX);
    EXPECT_TRUE(YDate(-4713, 1, 2).addDays(-2).isNull());
    for (const int count : {INT_MAX, INT_MIN}) {
        EXPECT_TRUE(YDate(2000, 1, 1).addMonths(count).isNull());
        EXPECT_TRUE(YDate(2000, 1, 1).addYears(count).isNull());
    }
}

TEST(Date, NullCountsAsDayZero)
{
    EXPECT_EQ(YDate().year(), -4713);
    EXPECT_EQ(YDate().dayOfWeek(), Yx::Monday);
    EXPECT_EQ(YDate().weekNumber(), 0);
    EXPECT_EQ(YDate().addDays(5), YDate(-4713, 1, 6));
    // Days can be added to a null date, but months cannot.
    EXPECT_TRUE(YDate().addMonths(1).isNull());
}

TEST(Date, SetYmdPutsTwoDigitYearsIn1900)
{
    YDate date;
    for (const auto &[given, expected] : {std::pair(0, 1900), {99, 1999}, {100, 100}, {-5, -5}}) {
        EXPECT_TRUE(date.setYMD(given, 1, 1));
        EXPECT_EQ(date.year(), expected);
    }
}

TEST(Date, NumbersWeeksAsIso8601Does)
{
    // The year is the one that owns the week. For 1 January of year 1 that is -1, again because 0
    // is skipped.
    const struct {
        YDate date;
        int year, week;
    } cases[] = {
        {{2000, 1, 1}, 1999, 52},   {{2005, 1, 2}, 2004, 53},  {{2006, 1, 1}, 2005, 52},
        {{2007, 1, 1}, 2007, 1},    {{2007, 12, 31}, 2008, 1}, {{2008, 12, 28}, 2008, 52},
        {{2008, 12, 29}, 2009, 1},  {{2010, 1, 3}, 2009, 53},  {{2010, 1, 4}, 2010, 1},
        {{2020, 12, 31}, 2020, 53}, {{1, 1, 1}, -1, 53},
    };
    for (const auto &[date, year, week] : cases) {
        int owner = 0;
        EXPECT_EQ(date.weekNumber(&owner), week) << testing::PrintToString(date);
        EXPECT_EQ(owner, year);
    }

    // The standard's own rule: a week belongs to the year that holds its Thursday. (1582 lost
    // ten days, so its weeks are not those of the proleptic calendar.)
    using namespace std::chrono;
    for (int y = 1584; y <= 9999; ++y) {
        // Three days either side of New Year are enough, since there alone a week's year can
        // differ from the date's.
        for (const year_month_day day : {year(y) / 1 / 1, year(y) / 12 / 31}) {
            for (int step = -3; step <= 3; ++step) {
                const sys_days date = sys_days(day) + days(step);
                // Moves to the Thursday of the same week: a Sunday, 7, goes back three days and a
                // Monday, 1, goes on three.
                const sys_days thursday = date - days(int(weekday(date).iso_encoding()) - 4);
                const year_month_day owner = thursday;
                // Thursday 8 January lies seven days after the first, so 7 / 7 + 1 makes it week
                // 2.
                const int week = (thursday - sys_days(owner.year() / 1 / 1)).count() / 7 + 1;
                const year_month_day given = date;
                int ours = 0;
                ASSERT_EQ(YDate(int(given.year()), uint(given.month()), uint(given.day()))
                              .weekNumber(&ours),
                          week)
                    << int(given.year()) << '-' << uint(given.month()) << '-' << uint(given.day());
                ASSERT_EQ(ours, int(owner.year()));
            }
        }
    }
}

TEST(Date, AddsMonthsAroundShortMonthsAndGaps)
{
    // A day the month lacks becomes its last day. In the gap of 1582 the direction decides: 10
    // October turns into the 15th going forward and into the 4th going back.
    const struct {
        YDate from;
        int months;
        YDate to;
    } cases[] = {
        {{2004, 1, 31}, 1, {2004, 2, 29}},  {{2004, 2, 29}, 12, {2005, 2, 28}},
        {{2004, 12, 5}, 1, {2005, 1, 5}},   {{2004, 3, 31}, -25, {2002, 2, 28}},
        {{1, 1, 15}, -1, {-1, 12, 15}},     {{-2, 6, 1}, 24, {1, 6, 1}},
        {{1582, 9, 10}, 1, {1582, 10, 15}}, {{1583, 10, 10}, -12, {1582, 10, 4}},
    };
    for (const auto &[from, months, to] : cases) {
        EXPECT_EQ(from.addMonths(months), to);
        if (months % 12 == 0) {
            EXPECT_EQ(from.addYears(months / 12), to);
        }
    }
}

TEST(Time, ChecksItsPartsAndGoesRoundAtMidnight)
{
    for (const YTime time : {YTime(24, 0), YTime(0, 60), YTime(0, 0, -1), YTime(0, 0, 0, 1000)})
        EXPECT_TRUE(time.isNull());

    const YTime last(23, 59, 59, 999);
    EXPECT_EQ(last.addMSecs(1), YTime(0, 0));
    // INT_MAX milliseconds are 24 whole days and 73,883,647 ms; the first of these only reaches
    // midnight.
    EXPECT_EQ(last.addMSecs(INT_MAX), YTime(20, 31, 23, 646));
    EXPECT_EQ(YTime(0, 0).addSecs(INT_MIN), YTime(20, 45, 52));
    EXPECT_EQ(YTime().addSecs(5), YTime(0, 0, 5));
    EXPECT_EQ(last.secsTo(YTime()), -86'399);
    // In comparisons null is less than midnight, although it counts as midnight in the sums above.
    EXPECT_LT(YTime(), YTime(0, 0));
}

TEST(Time, StopwatchCountsAcrossMidnight)
{
    // A start that lies ahead on the clock was yesterday.
    YTime watch = YTime::currentTime().addSecs(3600);
    // A start one hour ahead means 23 hours have passed. The margin of a minute absorbs slow runs.
    EXPECT_NEAR(watch.elapsed(), 23 * YTime::MSecsPerHour, YTime::MSecsPerMinute);
    EXPECT_NEAR(watch.restart(), 23 * YTime::MSecsPerHour, YTime::MSecsPerMinute);
    EXPECT_LT(watch.elapsed(), YTime::MSecsPerMinute);
}

} // namespace
} // namespace Tovrane
