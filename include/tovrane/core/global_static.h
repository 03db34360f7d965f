#pragma once

#include <atomic>
#include <cstdlib>

namespace Tovrane {

/// Returns a process-wide object, made by the lambda `create` on first use and deleted when the
/// calling module is unloaded; from then on the result is null. Each lambda names one object:
///
///     Registry *registry() { return yGlobalStatic([] { return new Registry; }); }
///
/// Threads that race for the first use may each make an object. All get the same one, and the
/// others are deleted, so construction and destruction must have no lasting side effects.
template <typename Create>
auto yGlobalStatic(Create create) -> decltype(create())
{
    using Pointer = decltype(create());
    static constinit std::atomic<Pointer> instance = nullptr;
    static constinit std::atomic<bool> destroyed = false;

    // The first use is kept apart, so that every later one is two loads wherever it is called. In
    // this place a GNU attribute applies to the call operator, where the standard form would not.
    const auto makeFirst = [](Create make, Pointer published) __attribute__((noinline))
    {
        const Pointer made = make();
        if (!instance.compare_exchange_strong(published, made)) {
            delete made;
            return published;
        }
        std::atexit([] {
            // The object stays reachable while its destructor runs.
            delete instance.load();
            destroyed = true;
            instance = nullptr;
        });
        return made;
    };

    const Pointer published = instance.load();
    if (published || destroyed) [[likely]]
        return published;
    return makeFirst(create, published);
}

} // namespace Tovrane
