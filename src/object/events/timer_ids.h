#pragma once

namespace Tovrane {

/// The unload action of the timer-id allocator: frees the memory that it has grown into.
void freeTimerIdBuckets();

} // namespace Tovrane
