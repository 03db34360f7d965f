#pragma once

// The thread-local slot that holds each thread's YThreadData.

#include <tovrane/object/private/thread_data.h>

#include <atomic>

#include <windows.h>

namespace Tovrane {

/// The thread-local slot, or TLS_OUT_OF_INDEXES while there is none.
inline constinit std::atomic<DWORD> recordSlot = TLS_OUT_OF_INDEXES;

/// YThreadData::current, for the library's own hot paths: a thread that has a record finds it
/// without a call of the library's.
inline YThreadData *currentRecord()
{
    const DWORD slot = recordSlot.load(std::memory_order_relaxed);
    YThreadData *record =
        slot == TLS_OUT_OF_INDEXES ? nullptr : static_cast<YThreadData *>(TlsGetValue(slot));
    return record ? record : YThreadData::current();
}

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
