/*
 * Keeps a date and a time together with the clock that shows them, and relates values on different
 * clocks by way of UTC. Differences and added seconds start from `utcReading`, and `setUtc` or
 * `setLocal` turns a UTC reading back into stored fields. Steps by days, months or years change
 * the date instead and leave a valid time as it is shown. Setting the date or time drops what was
 * known about daylight saving, since that held only for the old reading.
 */
#include "text/datetime/date_time_private.h"

#include <windows.h>

namespace Tovrane {

using namespace dates;

namespace {

/// Returns `value` on another date.
YDateTime withDate(YDateTime value, YDate date)
{
    value.setDate(date);
    return value;
}

} // namespace

Reading YDateTimePrivate::utcReading() const
{
    if (date.isNull() || clock == Clock::Utc)
        return reading();
    // The offset is how far the clock is ahead of UTC: with 3600, a reading of 12:00 is 11:00 in
    // UTC. It is widened before the sign changes, so neither step can overflow.
    if (clock == Clock::FixedOffset)
        return reading().plus(-yint64(utcOffset) * YTime::MSecsPerSecond);
    return localToUtc({reading(), clock});
}

void YDateTimePrivate::set(const Reading &shown, Clock shownBy)
{
    date = dateOfDay(shown.day);
    // A day outside the range of YDate has become the null date, whose number differs. The time is
    // then dropped as well, so that no time is left behind without its date.
    time = dayNumberOf(date) == shown.day ? shown.time : YTime();
    clock = shownBy;
}

void YDateTimePrivate::setUtc(const Reading &utc)
{
    set(utc, Clock::Utc);
}

void YDateTimePrivate::setLocal(const Reading &utc)
{
    // A day that YDate cannot hold is not converted; `set` then makes a null value of it.
    const LocalReading local =
        dateOfDay(utc.day).isValid() ? utcToLocal(utc) : LocalReading{utc, Clock::Local};
    set(local.reading, local.clock);
}

void YDateTimePrivate::forgetDaylightSaving()
{
    if (clock == Clock::LocalStandard || clock == Clock::LocalDaylight)
        clock = Clock::Local;
}

YDateTime::YDateTime() : d(new YDateTimePrivate) {}

YDateTime::YDateTime(const YDate &date) : YDateTime(date, midnight()) {}

YDateTime::YDateTime(const YDate &date, const YTime &time, Yx::TimeSpec spec) : YDateTime()
{
    // The time has to be in place before `setDate`, which replaces an invalid one with midnight
    // when the date is valid.
    d->time = time;
    d->clock = spec == Yx::UTC ? Clock::Utc : Clock::Local;
    setDate(date);
}

YDateTime::YDateTime(const YDateTime &other) noexcept = default;
YDateTime &YDateTime::operator=(const YDateTime &other) noexcept = default;
YDateTime::~YDateTime() = default;

YDateTime &YDateTime::operator=(YDateTime &&other) noexcept
{
    // After the swap, the other object holds the former value of this one, so it still has data
    // behind it.
    d.swap(other.d);
    return *this;
}

YDateTime YDateTime::currentDateTime()
{
    SYSTEMTIME now;
    // Date and time come from one call, so they cannot fall on different sides of midnight.
    GetLocalTime(&now);
    return {YDate(now.wYear, now.wMonth, now.wDay),
            YTime(now.wHour, now.wMinute, now.wSecond, now.wMilliseconds)};
}

YDateTime YDateTime::currentDateTime(Yx::TimeSpec spec)
{
    return spec == Yx::LocalTime ? currentDateTime() : currentDateTime().toUTC();
}

bool YDateTime::isNull() const
{
    return d->date.isNull() && d->time.isNull();
}

bool YDateTime::isValid() const
{
    return d->date.isValid() && d->time.isValid();
}

YDate YDateTime::date() const
{
    return d->date;
}

YTime YDateTime::time() const
{
    return d->time;
}

Yx::TimeSpec YDateTime::timeSpec() const
{
    if (d->clock == Clock::Utc)
        return Yx::UTC;
    return d->clock == Clock::FixedOffset ? Yx::OffsetFromUTC : Yx::LocalTime;
}

int YDateTime::utcOffset() const
{
    // The stored number can be left over from an earlier clock, so it counts only while the clock
    // has a fixed offset.
    return isValid() && d->clock == Clock::FixedOffset ? d->utcOffset : 0;
}

void YDateTime::setDate(const YDate &date)
{
    d->date = date;
    d->forgetDaylightSaving();
    if (date.isValid() && !d->time.isValid())
        d->time = midnight();
}

void YDateTime::setTime(const YTime &time)
{
    d->time = time;
    d->forgetDaylightSaving();
}

void YDateTime::setTimeSpec(Yx::TimeSpec spec)
{
    // Only the clock changes and the reading stays, so the value now means another moment.
    // `toTimeSpec` is the one that keeps the moment.
    if (spec == Yx::UTC)
        d->clock = Clock::Utc;
    else
        d->clock = spec == Yx::OffsetFromUTC ? Clock::FixedOffset : Clock::Local;
}

void YDateTime::setUtcOffset(int seconds)
{
    // An offset of 0 is stored as UTC, and `timeSpec` then reports it as such.
    d->clock = seconds == 0 ? Clock::Utc : Clock::FixedOffset;
    d->utcOffset = seconds;
}

YDateTime YDateTime::toTimeSpec(Yx::TimeSpec spec) const
{
    if (timeSpec() == spec || (timeSpec() == Yx::LocalTime && spec != Yx::UTC))
        return *this;

    YDateTime converted;
    if (spec == Yx::UTC)
        converted.d->setUtc(d->utcReading());
    else
        converted.d->setLocal(d->utcReading());
    return converted;
}

uint YDateTime::toTime_t() const
{
    const yint64 seconds = d->utcReading().epochSeconds();
    // Moments that do not fit give the greatest `uint`: one second before 1970 in UTC is -1 and
    // returns 4294967295.
    return std::in_range<uint>(seconds) ? uint(seconds) : std::numeric_limits<uint>::max();
}

void YDateTime::setTime_t(uint seconds)
{
    setTime_t(seconds, Yx::LocalTime);
}

void YDateTime::setTime_t(uint seconds, Yx::TimeSpec spec)
{
    // A value that is already on UTC stays there, even when local time is asked for.
    if (spec == Yx::UTC || timeSpec() == Yx::UTC)
        d->setUtc(Reading::ofEpochSeconds(seconds));
    else
        d->setLocal(Reading::ofEpochSeconds(seconds));
}

YDateTime YDateTime::fromTime_t(uint seconds)
{
    YDateTime value;
    value.setTime_t(seconds);
    return value;
}

YDateTime YDateTime::addDays(int days) const
{
    return withDate(*this, d->date.addDays(days));
}

YDateTime YDateTime::addMonths(int months) const
{
    return withDate(*this, d->date.addMonths(months));
}

YDateTime YDateTime::addYears(int years) const
{
    return withDate(*this, d->date.addYears(years));
}

YDateTime YDateTime::addSecs(int seconds) const
{
    return addMSecs(yint64(seconds) * YTime::MSecsPerSecond);
}

YDateTime YDateTime::addMSecs(yint64 msecs) const
{
    // The step is made in UTC, so it measures elapsed time even where the local clock is put
    // forward or back in between.
    const Reading utc = d->utcReading().plus(msecs);
    YDateTime moved;
    if (d->clock == Clock::Utc)
        moved.d->setUtc(utc);
    else
        moved.d->setLocal(utc);
    return moved;
}

int YDateTime::secsTo(const YDateTime &other) const
{
    // The result is positive when `other` is later, and it stops at the limits of `int` instead of
    // wrapping.
    return saturatedToInt(d->utcReading().secondsTo(other.d->utcReading()));
}

bool YDateTime::operator==(const YDateTime &other) const
{
    return (*this <=> other) == 0;
}

std::weak_ordering YDateTime::operator<=>(const YDateTime &other) const
{
    // Readings of the same clock are compared without conversion. Fixed offsets are left out
    // because they may differ: 12:00 at 3600 and 13:00 at 7200 are the same moment.
    if (d->clock == other.d->clock && d->clock != Clock::FixedOffset)
        return d->reading() <=> other.d->reading();
    return d->utcReading() <=> other.d->utcReading();
}

} // namespace Tovrane
