#pragma once

#include <tovrane/core/flags.h>

/// The enumerations that belong to no single class.
namespace Tovrane::Yx {

enum CaseSensitivity { CaseInsensitive, CaseSensitive };

} // namespace Tovrane::Yx
