/*
 * Hands out mutexes by address from a fixed set of slots, each filled on first use.
 */
#include <tovrane/core/private/mutex_pool.h>

#include <tovrane/core/global_static.h>

#include <algorithm>

namespace Tovrane {

YMutexPool *yx_global_mutexpool = nullptr;

YMutexPool::YMutexPool(bool recursive, int size)
    : m_mutexes(std::max(size, 1)), m_recursive(recursive)
{}

YMutexPool::~YMutexPool()
{
    for (const YMutex *mutex : m_mutexes)
        delete mutex;
}

YMutex *YMutexPool::get(const void *address)
{
    const yuintptr word = reinterpret_cast<yuintptr>(address) / sizeof(yint32);
    // Different addresses can share a slot: with 4 slots, words 1 and 5 both use slot 1.
    std::atomic<YMutex *> &slot = m_mutexes[word % m_mutexes.size()];
    YMutex *published = slot;
    if (published)
        return published;

    auto made = std::make_unique<YMutex>(m_recursive);
    // If another thread filled the slot first, the exchange loads that mutex into `published` and
    // `made` deletes the spare.
    return slot.compare_exchange_strong(published, made.get()) ? made.release() : published;
}

YMutexPool *YMutexPool::instance()
{
    return yGlobalStatic([] { return new YMutexPool(/*recursive=*/true); });
}

YMutex *YMutexPool::globalInstanceGet(const void *address)
{
    YMutexPool *pool = instance();
    return pool ? pool->get(address) : nullptr;
}

} // namespace Tovrane
