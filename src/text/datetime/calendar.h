// The ground of date arithmetic: day numbers that are wide enough to be out of range.

#pragma once

#include <tovrane/text/date.h>
#include <tovrane/text/time.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace Tovrane::dates {

constexpr int DaysPerWeek = 7;
constexpr int MonthsPerYear = 12;
constexpr int YearsPerCentury = 100;
constexpr int LastFourDigitYear = 9999;
constexpr int HoursPerHalfDay = 12;
constexpr int SecondsPerDay = YTime::MSecsPerDay / YTime::MSecsPerSecond;
constexpr int SecondsPerMinute = YTime::MSecsPerMinute / YTime::MSecsPerSecond;
constexpr int MinutesPerHour = YTime::MSecsPerHour / YTime::MSecsPerMinute;
constexpr int HoursPerDay = YTime::MSecsPerDay / YTime::MSecsPerHour;

/// The day number of 1970-01-01.
constexpr yint64 EpochDay = 2'440'588;

inline yint64 dayNumberOf(YDate date)
{
    return uint(date.toJulianDay());
}

/// Returns the date with that number, or the null date when there is none.
inline YDate dateOfDay(yint64 dayNumber)
{
    return std::in_range<uint>(dayNumber) ? YDate::fromJulianDay(int(dayNumber)) : YDate();
}

inline YTime midnight()
{
    return YTime(0, 0);
}

inline int saturatedToInt(yint64 value)
{
    using Limits = std::numeric_limits<int>;
    return int(std::clamp<yint64>(value, Limits::min(), Limits::max()));
}

struct Division {
    yint64 quotient;
    int remainder;
};

/// Divides by a positive number, rounding down, so that the remainder is never negative.
constexpr Division divideDown(yint64 value, int divisor)
{
    const int remainder = int(value % divisor);
    return remainder < 0 ? Division{value / divisor - 1, remainder + divisor}
                         : Division{value / divisor, remainder};
}

/// What some clock shows. Its day may lie outside the range of YDate.
struct Reading {
    yint64 day;
    YTime time;

    static Reading of(YDate date, YTime time) { return {dayNumberOf(date), time}; }
    static Reading ofEpochSeconds(yint64 seconds)
    {
        return Reading{EpochDay, midnight()}.plus(seconds * YTime::MSecsPerSecond);
    }

    /// Returns what the clock shows `msecs` later.
    Reading plus(yint64 msecs) const
    {
        const auto [days, rest] = divideDown(msecs, YTime::MSecsPerDay);
        const int carry = (midnight().msecsTo(time) + rest) / YTime::MSecsPerDay;
        return {day + days + carry, time.addMSecs(rest)};
    }

    yint64 secondsTo(const Reading &other) const
    {
        return (other.day - day) * SecondsPerDay + time.secsTo(other.time);
    }

    yint64 epochSeconds() const { return Reading{EpochDay, midnight()}.secondsTo(*this); }

    std::strong_ordering operator<=>(const Reading &other) const = default;
};

} // namespace Tovrane::dates
