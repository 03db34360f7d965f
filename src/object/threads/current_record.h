#pragma once

// The thread-local slot that holds each thread's YThreadData.

#include <tovrane/object/private/thread_data.h>

namespace Tovrane {

/// Allocates the slot unless it exists.
void createRecordSlot();
/// The unload action of the slot.
void freeRecordSlot();

/// Makes `record`, which may be null, the calling thread's.
void setCurrentRecord(YThreadData *record);

/// Lets the calling thread stand in for one that has ended, for the length of a scope. What that
/// thread left behind can then be taken apart as if by itself.
class StandIn {
public:
    explicit StandIn(YThreadData &record) { setCurrentRecord(&record); }
    ~StandIn() { setCurrentRecord(m_own); }
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

private:
    YThreadData *const m_own = YThreadData::currentIfAny();
};

} // namespace Tovrane
