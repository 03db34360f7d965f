#include <tovrane/object/core_application.h>

#include "windows/this_library.h"

#include <tovrane/core/mutex.h>

#include <vector>

namespace Tovrane {
namespace {

struct PostRoutines {
    YMutex mutex;
    /// Oldest first.
    std::vector<YxPostRoutine> list;
};

/// Calls `change(list)` under the lock, unless the library has been unloaded.
template <typename Change>
void changeRoutines(Change change)
{
    if (PostRoutines *routines = windows::sharedStatic<PostRoutines>()) {
        const YMutexLocker locker(&routines->mutex);
        change(routines->list);
    }
}

/// Returns null when none is left.
YxPostRoutine takeNewestRoutine()
{
    YxPostRoutine newest = nullptr;
    changeRoutines([&](auto &list) {
        if (list.empty())
            return;
        newest = list.back();
        list.pop_back();
    });
    return newest;
}

} // namespace

void yAddPostRoutine(YxPostRoutine routine)
{
    if (routine)
        changeRoutines([&](auto &list) { list.push_back(routine); });
}

void yRemovePostRoutine(YxPostRoutine routine)
{
    changeRoutines([&](auto &list) { std::erase(list, routine); });
}

void yx_call_post_routines()
{
    while (const YxPostRoutine routine = takeNewestRoutine())
        routine();
}

} // namespace Tovrane
