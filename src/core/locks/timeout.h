#pragma once

#include <tovrane/core/global.h>

#include <climits>

namespace Tovrane {

/// The signed time-out that sets no limit, as does any negative one.
constexpr int noTimeout = -1;

/// Returns a signed time-out in the form that `YWaitCondition::wait` takes.
constexpr ulong conditionTimeout(int timeout)
{
    return timeout < 0 ? ULONG_MAX : static_cast<ulong>(timeout);
}

} // namespace Tovrane
