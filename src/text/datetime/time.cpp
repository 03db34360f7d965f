/*
 * Keeps a time of day as milliseconds since midnight and does its arithmetic on a clock face.
 * Moves and measured spans both take the remainder of a division by the day's length, so they wrap
 * at midnight and whole days are lost. An invalid time is stored as NullTime.
 */
#include <tovrane/text/date_time.h>

#include "text/datetime/calendar.h"

#include <windows.h>

namespace Tovrane {
namespace {

/// Returns the milliseconds until the clock next shows `to`.
int msecsForward(YTime from, YTime to)
{
    // From 23:59:59 to 00:00:01 the difference is -86398000, and the remainder is 2000.
    return dates::divideDown(from.msecsTo(to), YTime::MSecsPerDay).remainder;
}

} // namespace

YTime YTime::currentTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

YTime YTime::currentTime(Yx::TimeSpec spec)
{
    return YDateTime::currentDateTime(spec).time();
}

bool YTime::isValid(int hour, int minute, int second, int msec)
{
    const auto isBelow = [](int part, int limit) { return part >= 0 && part < limit; };
    return isBelow(hour, MSecsPerDay / MSecsPerHour)
           && isBelow(minute, MSecsPerHour / MSecsPerMinute)
           && isBelow(second, MSecsPerMinute / MSecsPerSecond) && isBelow(msec, MSecsPerSecond);
}

bool YTime::setHMS(int hour, int minute, int second, int msec)
{
    // Parts out of range replace the old value with NullTime; it is not kept.
    m_msecs = isValid(hour, minute, second, msec)
                  ? hour * MSecsPerHour + minute * MSecsPerMinute + second * MSecsPerSecond + msec
                  : NullTime;
    return isValid();
}

YTime YTime::movedBy(yint64 msecs) const
{
    YTime moved;
    moved.m_msecs = dates::divideDown(sinceMidnight() + msecs, MSecsPerDay).remainder;
    return moved;
}

YTime YTime::addSecs(int seconds) const
{
    // Widened before the multiplication, which would overflow an int from 2147484 seconds on.
    return movedBy(yint64(seconds) * MSecsPerSecond);
}

YTime YTime::addMSecs(int msecs) const
{
    return movedBy(msecs);
}

int YTime::elapsed() const
{
    return msecsForward(*this, currentTime());
}

int YTime::restart()
{
    // The clock is read once, so the next span starts exactly where this one ends.
    const YTime started = std::exchange(*this, currentTime());
    return msecsForward(started, *this);
}

} // namespace Tovrane
