#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

/// The door through which the framework's other libraries hook into the object model. Nothing here
/// takes a lock: register and unregister callbacks while no other thread activates them.
class Y_CORE_EXPORT YInternal {
public:
    /// The kinds of callback, each with the array it receives. Returning true means "handled".
    enum Callback : int {
        ConnectCallback,            ///< sender, signal, receiver, method, &connection type
        DisconnectCallback,         ///< sender, signal, receiver, method
        AdoptCurrentThreadCallback, ///< one slot, to be filled with a thread object
        EventNotifyCallback,        ///< receiver, event, &result of the delivery
        CallbackCount,
    };

    /// The operations of `callFunction`, each with its array; "->" marks the slots it fills.
    enum InternalFunction : int {
        MakeAdoptedThread,      ///< -> a thread object for an adoption callback to hand out
        RefThreadData,          ///< thread object
        DerefThreadData,        ///< thread object
        SetMainThreadToCurrent, ///< nothing
        SetCurrentSender,       ///< receiver, sender, &signal index -> previous record, new record
        GetCurrentSender,       ///< object -> its current sender, or null
        ResetCurrentSender,     ///< receiver, previous record, new record (which is deleted)
    };

    using CallbackFunction = bool (*)(void **arguments);

    /// Adds `callback` behind those of its kind. Returns false for an unknown kind.
    static bool registerCallback(Callback kind, CallbackFunction callback);

    /// Removes every registration of `callback`, and returns whether there was one.
    static bool unregisterCallback(Callback kind, CallbackFunction callback);

    /// Calls all callbacks of `kind` in order, and returns whether any of them returned true.
    static bool activateCallbacks(Callback kind, void **arguments);

    /// Carries out `function`. Returns false, and does nothing, for an unknown one.
    static bool callFunction(InternalFunction function, void **arguments);
};

} // namespace Tovrane

/// Places for a debugger or an inspection tool to set a breakpoint or patch. They do nothing.
extern "C" {
Y_CORE_EXPORT void yx_startup_hook();
Y_CORE_EXPORT void yx_addObject(void *object);
Y_CORE_EXPORT void yx_removeObject(void *object);
}
