// The calendar: dates, their day numbers and their arithmetic.

#include <tovrane/text/date_time.h>

#include "text/datetime/calendar.h"

namespace Tovrane {
namespace {

using namespace dates;

// The comparison goes through the members in the order of their declaration, so year, month and
// day must stay in this order.
struct Parts {
    int year;
    int month;
    int day;

    std::strong_ordering operator<=>(const Parts &other) const = default;
};

constexpr int February = 2;
constexpr Parts LastJulianDate = {1582, 10, 4};
// This day directly follows `LastJulianDate`: the two have the day numbers 2299161 and 2299160.
constexpr Parts FirstGregorianDate = {1582, 10, 15};
constexpr yint64 FirstGregorianDay = 2'299'161;

/// The astronomical years have a year 0 where the calendar has -1.
constexpr yint64 astronomicalYear(int year)
{
    return year < 0 ? year + 1 : year;
}

constexpr yint64 calendarYear(yint64 astronomical)
{
    // The reverse of `astronomicalYear`: 0 becomes -1 and -1 becomes -2, so a year 0 never comes
    // out.
    return astronomical <= 0 ? astronomical - 1 : astronomical;
}

bool isDropped(const Parts &parts)
{
    // True for 5 to 14 October 1582, the days that the change of calendar left out.
    return parts > LastJulianDate && parts < FirstGregorianDate;
}

int monthLength(int year, int month)
{
    // The month is used as an index and must be from 1 to 12. October 1582 counts as 31 days long
    // in spite of its gap.
    static constexpr int lengths[MonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return lengths[month - 1] + (month == February && YDate::isLeapYear(year));
}

int yearLength(int year)
{
    return YDate::isLeapYear(year) ? 366 : 365;
}

// Both conversions count years from March of the year -4800, which puts the leap day last and keeps
// all terms positive. Four years have 1461 days, four Gregorian centuries 146097, and every five
// months from March on 153.
constexpr int YearShift = 4800;
constexpr int JulianShift = 32'082;
constexpr int GregorianShift = 32'044;

// For 2000-03-01, `years` is 6800 and `months` is 0, so `days` is 2483700. Taking off 68, adding
// 17 and taking off 32044 gives 2451605.
yint64 dayNumberOf(const Parts &parts)
{
    // 0 is the number that a null date holds, so a dropped day turns into a null date.
    if (isDropped(parts))
        return 0;
    // This is 1 for January and February and 0 from March on. Those two months then count as
    // months 10 and 11 of the year before.
    const yint64 isBeforeMarch = (yint64(14) - parts.month) / MonthsPerYear;
    const yint64 years = astronomicalYear(parts.year) + YearShift - isBeforeMarch;
    const yint64 months = parts.month + MonthsPerYear * isBeforeMarch - 3;
    const yint64 days = 1461 * years / 4 + (153 * months + 2) / 5 + parts.day - 1;
    if (parts < FirstGregorianDate)
        return days - JulianShift;
    return days - years / 100 + years / 400 - GregorianShift;
}

// Reverses `dayNumberOf`: 2451605 gives 68 centuries with no days left over, hence year 6800 -
// 4800 = 2000, month 3 and day 1. The number 0 is not treated specially and comes out as 1 January
// -4713.
Parts partsOf(yint64 dayNumber)
{
    yint64 centuries = 0;
    yint64 days = dayNumber + JulianShift;
    if (dayNumber >= FirstGregorianDay) {
        days = dayNumber + GregorianShift;
        centuries = (4 * days + 3) / 146'097;
        days -= 146'097 * centuries / 4;
    }
    const int years = int(4 * days + 3) / 1461;
    const int dayInYear = int(days) - 1461 * years / 4;
    const int months = (5 * dayInYear + 2) / 153;
    const int isBeforeMarch = months / 10;
    return {int(calendarYear(YearsPerCentury * centuries + years - YearShift + isBeforeMarch)),
            months + 3 - MonthsPerYear * isBeforeMarch, dayInYear - (153 * months + 2) / 5 + 1};
}

YDate movedByMonths(YDate date, yint64 months)
{
    if (date.isNull())
        return {};
    const Parts from = partsOf(dates::dayNumberOf(date));
    // Months are counted from 0 in astronomical years, so no gap at year 0 disturbs the sum.
    // Rounding down keeps `month` from 0 to 11 for negative sums too: one month before January of
    // -1 is December of -2.
    const auto [years, month] = divideDown(
        astronomicalYear(from.year) * MonthsPerYear + from.month - 1 + months, MonthsPerYear);

    Parts to = {saturatedToInt(calendarYear(years)), month + 1, from.day};
    // A move into the gap ends at its far edge: 1582-09-10 plus one month gives 15 October, and
    // 1582-11-10 minus one month gives 4 October.
    if (isDropped(to))
        to = months > 0 ? FirstGregorianDate : LastJulianDate;
    // The day is cut to the length of the new month, so 2000-01-31 plus one month gives
    // 2000-02-29.
    return {to.year, to.month, std::min(to.day, monthLength(to.year, to.month))};
}

} // namespace

YDate YDate::currentDate()
{
    return YDateTime::currentDateTime().date();
}

YDate YDate::currentDate(Yx::TimeSpec spec)
{
    return YDateTime::currentDateTime(spec).date();
}

int YDate::year() const
{
    return partsOf(m_day).year;
}

int YDate::month() const
{
    return partsOf(m_day).month;
}

int YDate::day() const
{
    return partsOf(m_day).day;
}

void YDate::getDate(int *year, int *month, int *day) const
{
    const Parts parts = partsOf(m_day);
    if (year)
        *year = parts.year;
    if (month)
        *month = parts.month;
    if (day)
        *day = parts.day;
}

int YDate::dayOfWeek() const
{
    // Day number 0 falls on a Monday. For 2451605 the remainder is 2, which makes 2000-03-01 a
    // Wednesday.
    return int(m_day % DaysPerWeek) + Yx::Monday;
}

int YDate::dayOfYear() const
{
    // Taking the difference of day numbers leaves out the dropped days: 1582-10-15 is day 278,
    // right after day 277.
    return int(m_day - gregorianToJulian(year(), 1, 1)) + 1;
}

int YDate::daysInMonth() const
{
    const Parts parts = partsOf(m_day);
    return monthLength(parts.year, parts.month);
}

int YDate::daysInYear() const
{
    return yearLength(year());
}

int YDate::weekNumber(int *weekYear) const
{
    if (isNull())
        return 0;

    // A week belongs to the year of its Thursday.
    int owner = year();
    // This is the day of the year of the Thursday in the same week, and it may lie outside the
    // year. For Saturday 2005-01-01 it is 1 + 4 - 6 = -1, which becomes day 365 of 2004 and gives
    // week 53.
    int thursday = dayOfYear() + Yx::Thursday - dayOfWeek();
    if (thursday < 1) {
        owner = int(calendarYear(astronomicalYear(owner) - 1));
        thursday += yearLength(owner);
    } else if (thursday > yearLength(owner)) {
        // The length of the old year must be taken off before `owner` moves on. Monday 2008-12-29
        // gives 367, hence day 1 and week 1 of 2009.
        thursday -= yearLength(owner);
        owner = int(calendarYear(astronomicalYear(owner) + 1));
    }
    if (weekYear)
        *weekYear = owner;
    return (thursday - 1) / DaysPerWeek + 1;
}

bool YDate::setDate(int year, int month, int day)
{
    // The month is checked before `monthLength` uses it as an index.
    const bool inRange = year != 0 && month >= 1 && month <= MonthsPerYear && day >= 1
                         && day <= monthLength(year, month);
    // The conversion gives 0 for dropped days and for numbers outside the range, so these end as
    // null dates just like bad parts.
    m_day = inRange ? gregorianToJulian(year, month, day) : 0;
    return isValid();
}

bool YDate::setYMD(int year, int month, int day)
{
    constexpr int century = 1900;
    // Years from 0 to 99 are taken as 1900 to 1999, so the year 85 itself can only be set with
    // `setDate`.
    return setDate(year >= 0 && year < YearsPerCentury ? century + year : year, month, day);
}

YDate YDate::addDays(int days) const
{
    // The sum is made in 64 bits so that it cannot wrap around to another valid day; a result out
    // of range gives a null date.
    return dateOfDay(yint64(m_day) + days);
}

YDate YDate::addMonths(int months) const
{
    return movedByMonths(*this, months);
}

YDate YDate::addYears(int years) const
{
    return movedByMonths(*this, yint64(years) * MonthsPerYear);
}

int YDate::daysTo(const YDate &other) const
{
    return saturatedToInt(yint64(other.m_day) - m_day);
}

bool YDate::isValid(int year, int month, int day)
{
    return YDate(year, month, day).isValid();
}

bool YDate::isLeapYear(int year)
{
    // Before 1582 every fourth year is a leap year, counted astronomically: 1500 is one, and so
    // are -1 and -5.
    if (year < FirstGregorianDate.year)
        return astronomicalYear(year) % 4 == 0;
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

uint YDate::gregorianToJulian(int year, int month, int day)
{
    return dateOfDay(dayNumberOf(Parts{year, month, day})).m_day;
}

void YDate::julianToGregorian(uint dayNumber, int &year, int &month, int &day)
{
    dateOfDay(dayNumber).getDate(&year, &month, &day);
}

} // namespace Tovrane
