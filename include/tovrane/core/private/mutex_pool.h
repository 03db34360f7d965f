#pragma once

#include <tovrane/core/mutex.h>

#include <atomic>
#include <vector>

namespace Tovrane {

/// Gives a mutex for any address, so that rarely locked data needs none of its own. Different
/// addresses may share a mutex. `get` is thread-safe.
class Y_CORE_EXPORT YMutexPool {
public:
    static constexpr int DefaultSize = 128;

    explicit YMutexPool(bool recursive = false, int size = DefaultSize);
    ~YMutexPool();
    YMutexPool(const YMutexPool &) = delete;
    YMutexPool &operator=(const YMutexPool &) = delete;

    /// Returns the mutex for `address`, which lives as long as the pool.
    YMutex *get(const void *address);

    /// Returns the process-wide pool of recursive mutexes; null once the library is unloading.
    static YMutexPool *instance();

    /// Returns the process-wide pool's mutex for `address`; null once the pool is gone.
    static YMutex *globalInstanceGet(const void *address);

private:
    std::vector<std::atomic<YMutex *>> m_mutexes;
    bool m_recursive;
};

/// The process-wide pool while an application object exists, else null.
extern Y_CORE_EXPORT YMutexPool *yx_global_mutexpool;

} // namespace Tovrane
