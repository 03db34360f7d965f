#pragma once

#include <tovrane/text/date_time.h>

#include "text/datetime/local_zone.h"

namespace Tovrane {

/// The record that copies of a YDateTime share.
struct YDateTimePrivate : YSharedData {
    static const YDateTimePrivate &of(const YDateTime &value) { return *value.d; }
    /// Returns the record for writing, after detaching.
    static YDateTimePrivate &of(YDateTime &value) { return *value.d; }

    /// Return what the value's own clock shows, and what UTC shows then. A null date is no instant
    /// and is never converted.
    dates::Reading reading() const { return dates::Reading::of(date, time); }
    dates::Reading utcReading() const;

    /// Become the instant `utc`, on that clock or on the local one; null when it cannot be held.
    void setUtc(const dates::Reading &utc);
    void setLocal(const dates::Reading &utc);

    /// Leaves it to the zone to say whether daylight saving applies to a local value.
    void forgetDaylightSaving();

    YDate date;
    YTime time;
    dates::Clock clock = dates::Clock::Local;
    int utcOffset = 0; ///< In seconds east of UTC, for `Clock::FixedOffset`.

private:
    void set(const dates::Reading &shown, dates::Clock shownBy);
};

static_assert(sizeof(YDateTimePrivate) == 20);

} // namespace Tovrane
