#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

/// The signed time-out that sets no limit, as does any negative one.
constexpr int noTimeout = -1;

} // namespace Tovrane
