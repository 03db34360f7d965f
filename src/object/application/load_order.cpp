// All that happens when the library is loaded, in order. No other file has a static initialiser.
//
// Unload actions run in the reverse order of their registration, so those registered here run
// after every global static that is made on first use has been deleted.

#include "object/events/timer_ids.h"
#include "object/threads/adoption.h"
#include "object/threads/current_record.h"
#include "object/threads/thread_watcher.h"
#include "windows/this_library.h"

#include <tovrane/core/sys_info.h>
#include <tovrane/io/resource.h>

#include <cstdlib>

namespace Tovrane {

const YSysInfo::WinVersion YSysInfo::WindowsVersion = windowsVersion();

namespace {

/// Has `action` run when the library is freed. An exiting process needs nothing given back.
template <void (*action)()>
void whenFreed()
{
    std::atexit([] {
        if (!windows::isProcessExiting())
            action();
    });
}

const struct Load {
    Load()
    {
        whenFreed<freeRecordSlot>();
        whenFreed<releaseMainThread>();
        ThreadWatcher::instance();
        yInitResourceIO();
        whenFreed<freeTimerIdBuckets>();
    }
} load;

} // namespace
} // namespace Tovrane
