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
    IsoDateFormat,       ///< "2000-01-01T12:00:00", "...Z" in UTC, "...+01:00" at an offset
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

enum Orientation : int { Horizontal = 1, Vertical = 2 };
using Orientations = YFlags<Orientation>;
Y_DECLARE_FLAG_OPERATORS(Orientations)

enum SortOrder : int { AscendingOrder, DescendingOrder };

/// The purposes of the values of a model's item. Any int is a role; the GUI library names more.
enum ItemRole : int {
    DisplayRole = 0,       ///< what a view shows
    LastStandardRole = 31, ///< the roles up to here are copied with an item
};

/// What can be done with a model's item. The GUI library names more.
enum ItemFlag : int { NoItemFlags = 0, SelectableItem = 1, EnabledItem = 32 };
using ItemFlags = YFlags<ItemFlag>;
Y_DECLARE_FLAG_OPERATORS(ItemFlags)

/// What a drop does with the dragged data.
enum DropAction : int { NoDropAction = 0, CopyAction = 1, MoveAction = 2 };
using DropActions = YFlags<DropAction>;
Y_DECLARE_FLAG_OPERATORS(DropActions)

/// How a model is searched: one kind of comparison, and any of the last three flags. All kinds but
/// the first compare texts, and a pattern must match the whole text.
enum MatchFlag : int {
    MatchEqualValue = 0,
    MatchContains = 1,
    MatchStartsWith = 2,
    MatchEndsWith = 3,
    MatchRegularExpression = 4,
    MatchWildcard = 5,
    MatchFixedString = 8,
    MatchCaseSensitive = 16,
    MatchWrapAround = 32, ///< goes on from the first row after the last
    MatchRecursive = 64,  ///< searches the descendants too
};
using MatchFlags = YFlags<MatchFlag>;
Y_DECLARE_FLAG_OPERATORS(MatchFlags)

/// A predefined colour. The GUI library names the values.
enum GlobalColor : int;

} // namespace Tovrane::Yx
