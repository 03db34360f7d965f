/*
 * Keeps a list of callbacks for each kind in one table, created on demand, and runs a kind's list
 * on request. Registering, unregistering and activating all find their list through the same
 * lookup and return false when it yields null.
 */
#include <tovrane/core/internal.h>

#include <tovrane/core/global_static.h>

#include <array>
#include <vector>

namespace Tovrane {
namespace {

using Callbacks = std::vector<YInternal::CallbackFunction>;

/// Returns null for an unknown kind, and once the library is unloading.
Callbacks *callbacksOf(YInternal::Callback kind)
{
    auto *table = yGlobalStatic([] { return new std::array<Callbacks, YInternal::CallbackCount>; });
    return table && kind >= 0 && kind < YInternal::CallbackCount ? &(*table)[kind] : nullptr;
}

} // namespace

bool YInternal::registerCallback(Callback kind, CallbackFunction callback)
{
    Callbacks *callbacks = callbacksOf(kind);
    // Duplicates are kept: a callback registered twice runs twice per activation, and one
    // unregistering removes both entries.
    if (callbacks)
        callbacks->push_back(callback);
    return callbacks;
}

bool YInternal::unregisterCallback(Callback kind, CallbackFunction callback)
{
    Callbacks *callbacks = callbacksOf(kind);
    return callbacks && std::erase(*callbacks, callback) > 0;
}

bool YInternal::activateCallbacks(Callback kind, void **arguments)
{
    const Callbacks *callbacks = callbacksOf(kind);
    if (!callbacks || callbacks->empty())
        return false;

    // A callback may change the table.
    const Callbacks snapshot = *callbacks;
    bool handled = false;
    // The compound assignment has no short circuit, so a callback that returns true does not stop
    // the later ones.
    for (const CallbackFunction callback : snapshot)
        handled |= callback(arguments);
    return handled;
}

} // namespace Tovrane

void yx_startup_hook() {}
void yx_addObject(void *) {}
void yx_removeObject(void *) {}
