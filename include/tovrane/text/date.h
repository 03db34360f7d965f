#pragma once

#include <tovrane/core/namespace.h>
#include <tovrane/core/string.h>

#include <compare>

namespace Tovrane {

/// A calendar date, held as its Julian day number, or the null date, whose number is 0.
///
/// Dates up to 1582-10-04 belong to the Julian calendar and dates from 1582-10-15 on to the
/// Gregorian; the ten days between do not exist. The year before 1 is -1. The earliest date is
/// -4713-01-02, the latest is the one with the largest unsigned 32-bit number, and a result outside
/// them is the null date. A plain value, which any thread may use.
class Y_CORE_EXPORT YDate {
public:
    /// Some languages decline a name inside a date, but not where it stands alone.
    enum MonthNameType : int { NameInDate, StandaloneName };

    /// Makes the null date.
    constexpr YDate() = default;
    /// Makes that date, or the null date when there is none.
    YDate(int year, int month, int day) { setDate(year, month, day); }

    /// Return today's date, in local time or for any other `spec` in UTC.
    static YDate currentDate();
    static YDate currentDate(Yx::TimeSpec spec);

    bool isNull() const { return m_day == 0; }
    bool isValid() const { return m_day != 0; }

    /// Return the parts of the date. The null date reads as -4713-01-01.
    int year() const;
    int month() const;
    int day() const;
    /// Stores the parts through those pointers that are not null.
    void getDate(int *year, int *month, int *day) const;

    /// Returns 1 for Monday to 7 for Sunday.
    int dayOfWeek() const;
    /// Returns 1 for the first of January, counting only days that exist.
    int dayOfYear() const;
    /// Return the nominal lengths, which the days dropped in 1582 do not shorten.
    int daysInMonth() const;
    int daysInYear() const;
    /// Returns the week of ISO 8601 and stores the year that it belongs to. The null date gives 0
    /// and stores nothing.
    int weekNumber(int *weekYear = nullptr) const;

    /// Becomes that date, or the null date when there is none, and returns whether there is one.
    bool setDate(int year, int month, int day);
    /// Likewise, but the years 0 to 99 stand for 1900 to 1999.
    bool setYMD(int year, int month, int day);

    /// Returns the date `days` later. The null date counts as day 0.
    [[nodiscard]] YDate addDays(int days) const;
    /// Return the same day of a later month, or the last day of a month too short for it. A dropped
    /// day of 1582 gives way to the next one in the direction of the move. Null stays null.
    [[nodiscard]] YDate addMonths(int months) const;
    [[nodiscard]] YDate addYears(int years) const;
    /// Returns the days from this date to `other`, limited to the range of an int.
    int daysTo(const YDate &other) const;

    /// Dates are ordered by their day numbers, so the null date comes first.
    std::strong_ordering operator<=>(const YDate &other) const = default;

    /// Convert from and to the day number. Its 32 bits are taken as they are.
    int toJulianDay() const { return int(m_day); }
    static YDate fromJulianDay(int dayNumber)
    {
        YDate date;
        date.m_day = uint(dayNumber);
        return date;
    }

    /// Returns whether that date exists and can be held.
    static bool isValid(int year, int month, int day);
    static bool isLeapYear(int year);
    /// Returns the day number of parts that need not be valid; 0 for a dropped day of 1582 and for
    /// a number that cannot be held.
    static uint gregorianToJulian(int year, int month, int day);
    /// Stores the parts of a day number.
    static void julianToGregorian(uint dayNumber, int &year, int &month, int &day);

    /// Return the system locale's name of a month (1 to 12) or a day of the week (1 to 7). Any
    /// other number counts as 1.
    static YString shortMonthName(int month, MonthNameType type = NameInDate);
    static YString longMonthName(int month, MonthNameType type = NameInDate);
    static YString shortDayName(int weekday, MonthNameType type = NameInDate);
    static YString longDayName(int weekday, MonthNameType type = NameInDate);

    /// Returns the date in a fixed form: "Sat Jan 1 2000", "2000-01-01" or a locale's. The null
    /// date gives a null string, and so does a year outside 1 to 9999 in the ISO form.
    YString toString(Yx::DateFormat format = Yx::TextDateFormat) const;
    /// Returns the date in a format of the letters that YDateTime::toString lists. The null date
    /// and years above 9999 give a null string.
    YString toString(const YString &format) const;

    /// Return the date that `text` spells in that form, or the null date.
    static YDate fromString(const YString &text, Yx::DateFormat format = Yx::TextDateFormat);
    static YDate fromString(const YString &text, const YString &format);

    // The earlier interface.

    static bool leapYear(int year) { return isLeapYear(year); }
    static YString monthName(int month) { return shortMonthName(month); }
    static YString dayName(int weekday) { return shortDayName(weekday); }

private:
    uint m_day = 0;
};

} // namespace Tovrane
