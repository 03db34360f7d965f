#include "text/datetime/local_zone.h"

#include <ctime>

namespace Tovrane::dates {
namespace {

constexpr int TmBaseYear = 1900;
constexpr Reading FailedConversion = {EpochDay, YTime()};

/// Returns the day itself if the runtime can be relied on for it, else the same day of the year at
/// the nearer end of that span.
YDate proxyOf(yint64 dayNumber)
{
    constexpr yint64 firstDay = 2'444'242; // 1980-01-03
    constexpr yint64 lastDay = 2'465'422;  // 2037-12-29
    constexpr int firstYear = 1980;
    constexpr int lastYear = 2037;

    const YDate date = dateOfDay(dayNumber);
    if (dayNumber >= firstDay && dayNumber <= lastDay)
        return date;
    const int month = date.month();
    const int day = std::min(date.day(), YDate(lastYear, month, 1).daysInMonth()); // no leap day
    return {dayNumber < firstDay ? firstYear : lastYear, month, day};
}

/// Gives the converted reading of a proxy the days and milliseconds that the runtime did not see.
Reading restored(const Reading &converted, const Reading &original, YDate proxy)
{
    return {converted.day + original.day - dayNumberOf(proxy),
            converted.time.addMSecs(original.time.msec())};
}

} // namespace

LocalReading utcToLocal(const Reading &utc)
{
    const YDate proxy = proxyOf(utc.day);
    const __time64_t seconds = Reading::of(proxy, utc.time).epochSeconds();
    std::tm parts;
    _tzset();
    if (_localtime64_s(&parts, &seconds) != 0)
        return {FailedConversion, Clock::Local};

    const YDate date(parts.tm_year + TmBaseYear, parts.tm_mon + 1, parts.tm_mday);
    const YTime time(parts.tm_hour, parts.tm_min, parts.tm_sec);
    return {restored(Reading::of(date, time), utc, proxy),
            Clock(std::clamp(parts.tm_isdst, int(Clock::Local), int(Clock::LocalDaylight)))};
}

Reading localToUtc(const LocalReading &local)
{
    const YDate proxy = proxyOf(local.reading.day);
    std::tm parts = {};
    parts.tm_year = proxy.year() - TmBaseYear;
    parts.tm_mon = proxy.month() - 1;
    parts.tm_mday = proxy.day();
    parts.tm_hour = local.reading.time.hour();
    parts.tm_min = local.reading.time.minute();
    parts.tm_sec = local.reading.time.second();
    parts.tm_isdst = int(local.clock);

    _tzset();
    const __time64_t seconds = _mktime64(&parts);
    if (seconds < 0)
        return FailedConversion;
    return restored(Reading::ofEpochSeconds(seconds), local.reading, proxy);
}

YString zoneName(Clock clock)
{
    _tzset();
    return YString::fromLocal8Bit(_tzname[clock == Clock::LocalDaylight]);
}

} // namespace Tovrane::dates
