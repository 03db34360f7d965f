#pragma once

// What a walk over a list of event filters learns of the changes made to such lists meanwhile.

#include <tovrane/object/private/thread_data.h>

#include <atomic>

namespace Tovrane {

/// A walk whose filters may change the list it walks reads it again only when the count of its
/// host's thread has moved; changes in other threads cost it nothing.
inline void countEventFilterChange(YThreadData &data)
{
    data.eventFilterChanges.fetch_add(1, std::memory_order_relaxed);
}

// A walk reads the count before each filter, on 32 bits too, and takes no lock for it.
static_assert(std::atomic<yuint64>::is_always_lock_free);

} // namespace Tovrane
