// The registry of guarded pointers.

#include "windows/this_library.h"

#include <tovrane/core/mutex.h>
#include <tovrane/object/private/object_private.h>

#include <algorithm>
#include <unordered_map>

namespace Tovrane {
namespace {

// Maps an object to the address of each pointer variable that guards it, so one object can have
// many entries. `add` and `remove` take no lock themselves: the caller must hold `mutex`.
struct GuardRegistry {
    void add(YObject **variable)
    {
        if (!*variable)
            return;
        // Lets `clearGuards` pass over objects that never had a guard without taking the lock.
        YObjectPrivate::get(*variable)->isGuarded = true;
        variables.emplace(*variable, variable);
    }

    void remove(YObject **variable)
    {
        // The variable's present value is the key, so this must run before the variable changes. A
        // null variable finds nothing, as `add` never enters null.
        const auto [first, last] = variables.equal_range(*variable);
        const auto entry = std::find_if(first, last, [&](auto &e) { return e.second == variable; });
        if (entry != last)
            variables.erase(entry);
    }

    YMutex mutex;
    std::unordered_multimap<const YObject *, YObject **> variables;
};

/// Returns null once the library is unloading.
GuardRegistry *registry()
{
    return windows::sharedStatic<GuardRegistry>();
}

} // namespace

void YMetaObject::addGuard(YObject **variable)
{
    if (!*variable)
        return;
    GuardRegistry *guards = registry();
    // Without a registry nothing would null the variable when its object dies, so it is nulled
    // now.
    if (!guards) {
        *variable = nullptr;
        return;
    }
    const YMutexLocker lock(&guards->mutex);
    guards->add(variable);
}

void YMetaObject::removeGuard(YObject **variable)
{
    GuardRegistry *guards = *variable ? registry() : nullptr;
    if (!guards)
        return;
    const YMutexLocker lock(&guards->mutex);
    guards->remove(variable);
}

void YMetaObject::changeGuard(YObject **variable, YObject *object)
{
    GuardRegistry *guards = registry();
    if (!guards) {
        *variable = nullptr;
        return;
    }
    const YMutexLocker lock(&guards->mutex);
    guards->remove(variable);
    *variable = object;
    guards->add(variable);
}

void YObjectPrivate::clearGuards(YObject *object)
{
    std::atomic<bool> &isGuarded = get(object)->isGuarded;
    GuardRegistry *guards = isGuarded ? registry() : nullptr;
    if (!guards)
        return;
    const YMutexLocker lock(&guards->mutex);
    const auto [first, last] = guards->variables.equal_range(object);
    for (auto entry = first; entry != last; ++entry)
        *entry->second = nullptr;
    guards->variables.erase(first, last);
    // The destructor of an object may call this twice; the second call then does work only if a
    // guard was added in between.
    isGuarded = false;
}

} // namespace Tovrane
