// The 8-bit copies that YString::ascii() and YString::latin1() hand out.

#include "core/strings/copy_cache.h"

#include "core/locks/once.h"

#include <tovrane/core/hash.h>
#include <tovrane/core/mutex.h>

namespace Tovrane {
namespace {

struct CopyCache {
    YMutex mutex;
    YHash<const YString::Data *, YByteArray> copies;
};

/// The cache is never destroyed, because strings may be freed until the process has ended.
CopyCache &copyCache()
{
    static constinit Once once;
    static constinit CopyCache *cache = nullptr;
    once.run([] { cache = new CopyCache; });
    return *cache;
}

/// Returns the bytes of `copy` from storage that lasts as long as `record` stays as it is.
const char *keepCopy(YString::Data *record, const YByteArray &copy)
{
    record->flags |= YString::Data::HasCachedCopy;
    CopyCache &cache = copyCache();
    const YMutexLocker lock(&cache.mutex);
    YByteArray &kept = cache.copies[record];
    if (kept != copy)
        kept = copy;
    return kept.constData();
}

} // namespace

void strings::dropCachedCopy(const YString::Data *record)
{
    CopyCache &cache = copyCache();
    const YMutexLocker lock(&cache.mutex);
    cache.copies.remove(record);
}

const char *YString::ascii_helper() const
{
    return keepCopy(d, toAscii());
}

const char *YString::latin1_helper() const
{
    return keepCopy(d, toLatin1());
}

} // namespace Tovrane
