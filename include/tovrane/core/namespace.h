#pragma once

#include <tovrane/core/flags.h>

/// The enumerations that belong to no single class.
namespace Tovrane::Yx {

/// How a size is scaled to a target: to exactly the target, or with its own proportions to the
/// largest size inside the target or the smallest that covers it.
enum AspectRatioMode { IgnoreAspectRatio, KeepAspectRatio, KeepAspectRatioByExpanding };

enum CaseSensitivity { CaseInsensitive, CaseSensitive };

/// How a signal reaches a slot.
enum ConnectionType : int {
    AutoConnection,       ///< direct when emitter, sender and receiver share a thread, else queued
    DirectConnection,     ///< at once, in the emitting thread
    QueuedConnection,     ///< later, in the receiver's thread, with copies of the arguments
    AutoCompatConnection, ///< the earlier interface's name of AutoConnection
    BlockingQueuedConnection, ///< queued, while the emitting thread waits
};

/// The fixed forms in which dates and times are written and read.
enum DateFormat : int {
    TextDateFormat,      ///< "Sat Jan 1 12:00:00 2000", with the system locale's names
    IsoDateFormat,       ///< "2000-01-01T12:00:00"
    SystemLocaleFormat,  ///< the same as SystemShortFormat
    DefaultLocaleFormat, ///< the same as DefaultShortFormat
    SystemShortFormat,   ///< the system locale's short form
    SystemLongFormat,    ///< the system locale's long form
    DefaultShortFormat,  ///< the default locale's short form
    DefaultLongFormat,   ///< the default locale's long form
    LocalFormat = SystemLocaleFormat,
};

/// The clock that a date-time is read from.
enum TimeSpec : int { LocalTime, UTC, OffsetFromUTC };

enum DayOfWeek { Monday = 1, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

/// A predefined colour. The GUI library names the values.
enum GlobalColor : int;

} // namespace Tovrane::Yx
