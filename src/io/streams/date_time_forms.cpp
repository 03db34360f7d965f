// The data-stream forms of dates and times.

#include <tovrane/io/data_stream.h>

#include "text/datetime/date_time_private.h"

#include <bit>

namespace Tovrane {
namespace {

using dates::Clock;

// Writers and readers both ask this, so that their layouts agree: a stream of an older version
// holds a date and a time with no clock byte behind them.
bool storesClock(const YDataStream &stream)
{
    return stream.version() >= YDataStream::TimeSpecVersion;
}

Clock readClock(YDataStream &stream)
{
    if (!storesClock(stream))
        return Clock::Local;
    yint8 number;
    stream >> number;
    const Clock clock = Clock(number);
    // A number outside Local to FixedOffset counts as local time.
    return clock >= Clock::Local && clock <= Clock::FixedOffset ? clock : Clock::Local;
}

} // namespace

YDataStream &operator<<(YDataStream &stream, const YDate &date)
{
    return stream << date.toJulianDay();
}

YDataStream &operator>>(YDataStream &stream, YDate &date)
{
    yint32 dayNumber;
    stream >> dayNumber;
    date = YDate::fromJulianDay(dayNumber);
    return stream;
}

YDataStream &operator<<(YDataStream &stream, const YTime &time)
{
    // The stored form is the object's own four bytes, so a change to what YTime holds changes the
    // format.
    return stream << std::bit_cast<yint32>(time);
}

YDataStream &operator>>(YDataStream &stream, YTime &time)
{
    yint32 msecs;
    stream >> msecs;
    time = std::bit_cast<YTime>(msecs);
    return stream;
}

YDataStream &operator<<(YDataStream &stream, const YDateTime &value)
{
    if (!storesClock(stream))
        return stream << value.date() << value.time();
    // The form has no field for an offset, so such a value is stored as UTC: 12:00 at two hours
    // ahead becomes 10:00.
    const YDateTime stored = value.timeSpec() == Yx::OffsetFromUTC ? value.toUTC() : value;
    return stream << stored.date() << stored.time() << yint8(YDateTimePrivate::of(stored).clock);
}

YDataStream &operator>>(YDataStream &stream, YDateTime &value)
{
    YDateTimePrivate &record = YDateTimePrivate::of(value);
    stream >> record.date >> record.time;
    record.clock = readClock(stream);
    // An offset that the value had before must not survive, for the stream brings none.
    record.utcOffset = 0;
    return stream;
}

} // namespace Tovrane
