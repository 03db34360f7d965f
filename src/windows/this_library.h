#pragma once

// The life of this DLL in its process.
//
// Unload actions (the deletion of global statics) run under the loader lock, so none may wait for
// a thread. They run in two situations. After FreeLibrary the other threads live on, and what is
// not freed is lost. At the exit of the process the other threads have been killed wherever they
// stood: what they shared may be locked or half changed, and is best left alone.

#include <tovrane/core/global_static.h>

#include <memory>

namespace Tovrane::windows {

/// Returns whether the unload actions have begun, for either reason.
bool isUnloading();

/// Returns whether the unload actions have begun because the process is exiting.
bool isProcessExiting();

/// Returns the process-wide `T` as `yGlobalStatic` does, but does not destroy it at the exit of the
/// process. For state that several threads change.
template <typename T>
[[gnu::always_inline]] inline T *sharedStatic()
{
    struct Holder {
        ~Holder()
        {
            if (isProcessExiting())
                static_cast<void>(value.release());
        }
        std::unique_ptr<T> value = std::make_unique<T>();
    };
    Holder *holder = yGlobalStatic([] { return new Holder; });
    return holder ? holder->value.get() : nullptr;
}

/// Keeps this DLL loaded until a thread calls `endThread(true)`, and returns whether it could.
/// Takes the loader lock, so the caller should hold no lock of its own.
bool addModuleReference();

/// Ends the calling thread. A reference that it holds is dropped after the last code of this DLL.
[[noreturn]] void endThread(bool holdsModuleReference);

/// Starts a thread that nobody waits for, and keeps this DLL loaded until `work` has returned.
/// Returns whether it could. Takes the loader lock, so the caller should hold no lock of its own.
bool startDetachedThread(void (*work)());

} // namespace Tovrane::windows
