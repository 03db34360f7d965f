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

/// A predefined colour. The GUI library names the values.
enum GlobalColor : int;

} // namespace Tovrane::Yx
