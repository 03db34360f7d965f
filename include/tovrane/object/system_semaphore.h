#pragma once

#include <tovrane/core/string.h>

#include <memory>

namespace Tovrane {

struct YSystemSemaphorePrivate;

/// A counting semaphore that all processes share which use the same key. It exists while any of
/// them has it open, and units that a process has taken are not given back when it ends.
///
/// One thread at a time uses an object; threads that share a semaphore each have their own.
class Y_CORE_EXPORT YSystemSemaphore {
public:
    /// Both create a semaphore that does not exist, and leave the count of one that does.
    enum AccessMode { Open, Create };

    enum SystemSemaphoreError {
        NoError,
        PermissionDenied,
        KeyError,
        AlreadyExists,
        NotFound,
        OutOfResources,
        UnknownError,
    };

    /// Calls setKey().
    explicit YSystemSemaphore(const YString &key, int initialValue = 0, AccessMode mode = Open);
    ~YSystemSemaphore();
    YSystemSemaphore(const YSystemSemaphore &) = delete;
    YSystemSemaphore &operator=(const YSystemSemaphore &) = delete;

    /// Clears the error, closes the semaphore and opens that of `key`, which has `initialValue`
    /// units if it is new. An empty key has none. The current key with `Open` changes nothing.
    void setKey(const YString &key, int initialValue = 0, AccessMode mode = Open);
    YString key() const;

    /// Takes one unit, waiting for as long as none is free. Returns whether it could.
    bool acquire();
    /// Gives `count` units back and returns whether it could; warns about a negative count.
    bool release(int count = 1);

    /// The last failure since the key was set, and its description.
    SystemSemaphoreError error() const;
    YString errorString() const;

private:
    const std::unique_ptr<YSystemSemaphorePrivate> d;
};

} // namespace Tovrane
