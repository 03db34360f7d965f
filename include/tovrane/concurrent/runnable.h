#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

/// A task for a YThreadPool. Unless automatic deletion is turned off, it is made with `new` and the
/// pool deletes it when the last of its runs has ended.
class Y_CORE_EXPORT YRunnable {
public:
    YRunnable() = default;
    YRunnable(const YRunnable &) = delete;
    YRunnable &operator=(const YRunnable &) = delete;

    /// The work. A task that is started several times may run on several threads at once.
    virtual void run() = 0;
    virtual ~YRunnable();

    /// Whether the pool deletes the task. It must not be changed while a pool holds the task.
    bool autoDeleteEnabled() const { return m_runCount != NeverDeleted; }
    void setAutoDeleteEnabled(bool enabled) { m_runCount = enabled ? 0 : NeverDeleted; }

private:
    friend class YThreadPoolPrivate;

    static constexpr int NeverDeleted = -1;
    /// The runs that a pool has accepted and not finished; guarded by that pool's mutex.
    int m_runCount = 0;
};

} // namespace Tovrane
