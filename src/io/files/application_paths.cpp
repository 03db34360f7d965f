// Where the application's executable lies.

#include <tovrane/object/private/core_application_private.h>

#include "object/application/require_instance.h"
#include "windows/module_name.h"

#include <tovrane/core/private/mutex_pool.h>
#include <tovrane/io/file_info.h>

namespace Tovrane {
namespace {

/// Returns one of the application's paths, which `compute` supplies the first time.
template <typename Compute>
YString cached(YCoreApplicationPrivate &application, YString &path, Compute compute)
{
    YMutexLocker locker(YMutexPool::globalInstanceGet(&application));
    if (path.isNull()) {
        // Making a file engine takes another lock.
        locker.unlock();
        const YString computed = compute();
        locker.relock();
        path = computed;
    }
    return path;
}

} // namespace

YString YCoreApplication::applicationFilePath()
{
    if (!requireInstance("applicationFilePath"))
        return {};
    YCoreApplicationPrivate &d = *self->d_func();
    return cached(d, d.cachedFilePath, [] { return YFileInfo(windows::modulePath()).filePath(); });
}

YString YCoreApplication::applicationDirPath()
{
    if (!requireInstance("applicationDirPath"))
        return {};
    YCoreApplicationPrivate &d = *self->d_func();
    return cached(d, d.cachedDirPath, [] { return YFileInfo(applicationFilePath()).path(); });
}

} // namespace Tovrane
