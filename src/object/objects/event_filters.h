#pragma once

// What a walk over a list of event filters learns of the changes made to such lists meanwhile.

#include <tovrane/core/global.h>

#include <atomic>

namespace Tovrane {

/// Counts the calls that install or remove an event filter, on any object. A walk whose filters
/// may change the list it walks reads it again only when the count has moved.
inline constinit std::atomic<yuint64> eventFilterChanges = 0;

inline void countEventFilterChange()
{
    eventFilterChanges.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Tovrane
