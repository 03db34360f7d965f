#pragma once

// Include this in every test that compares dates or times, so that failures show them.

#include <tovrane/core/environment.h>
#include <tovrane/text/date_time.h>

#include <ctime>
#include <ostream>

namespace Tovrane {

/// GoogleTest's printers.
inline void PrintTo(const YDate &date, std::ostream *out)
{
    *out << date.year() << '-' << date.month() << '-' << date.day();
}

inline void PrintTo(const YTime &time, std::ostream *out)
{
    if (time.isValid())
        *out << time.hour() << ':' << time.minute() << ':' << time.second() << '.' << time.msec();
    else
        *out << "no time";
}

inline void PrintTo(const YDateTime &value, std::ostream *out)
{
    PrintTo(value.date(), out);
    *out << ' ';
    PrintTo(value.time(), out);
    *out << " spec " << value.timeSpec() << " offset " << value.utcOffset();
}

namespace test {

/// Sets the C runtime's time zone while it lives. "EST5EDT" is five hours behind UTC in winter and
/// four from the first Sunday of April to the last of October.
class TimeZone {
public:
    explicit TimeZone(const char *zone) { set(zone); }
    ~TimeZone() { set(m_previous); }
    TimeZone(const TimeZone &) = delete;
    TimeZone &operator=(const TimeZone &) = delete;

private:
    static void set(const YByteArray &zone)
    {
        yputenv("TZ", zone);
        _tzset();
    }

    const YByteArray m_previous = ygetenv("TZ");
};

} // namespace test
} // namespace Tovrane
