// The local time zone, as the C runtime knows it.

#pragma once

#include "text/datetime/calendar.h"

namespace Tovrane::dates {

/// The clock that a reading was taken from. The numbers are stored in data streams, and those of
/// the local clocks are also the values of `tm_isdst`.
enum class Clock : int {
    Local = -1, ///< with or without daylight saving, whichever the zone has at that reading
    LocalStandard = 0,
    LocalDaylight = 1,
    Utc = 2,
    FixedOffset = 3,
};

struct LocalReading {
    Reading reading;
    Clock clock;
};

/// Convert between UTC and one of the local clocks. When the runtime fails, the result is
/// 1970-01-01 with the null time.
LocalReading utcToLocal(const Reading &utc);
Reading localToUtc(const LocalReading &local);

/// Returns the name of the local standard or daylight-saving time.
YString zoneName(Clock clock);

} // namespace Tovrane::dates
