#pragma once

#include <tovrane/core/flags.h>

/// The enumerations that belong to no single class.
namespace Tovrane::Yx {

/// How a size is scaled to a target: to exactly the target, or with its own proportions to the
/// largest size inside the target or the smallest that covers it.
enum AspectRatioMode { IgnoreAspectRatio, KeepAspectRatio, KeepAspectRatioByExpanding };

enum CaseSensitivity { CaseInsensitive, CaseSensitive };

} // namespace Tovrane::Yx
