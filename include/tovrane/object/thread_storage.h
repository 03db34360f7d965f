#pragma once

#include <tovrane/core/global.h>

#include <map>
#include <type_traits>

namespace Tovrane {

/// The untyped core of YThreadStorage: one pointer for each thread.
class Y_CORE_EXPORT YThreadStorageData {
public:
    using Destructor = void (*)(void *value);

    explicit YThreadStorageData(Destructor destructor);
    /// Leaves alone the values that threads still hold.
    ~YThreadStorageData();
    YThreadStorageData(const YThreadStorageData &) = delete;
    YThreadStorageData &operator=(const YThreadStorageData &) = delete;

    /// The place of the calling thread's value; null while that value is null.
    void **get() const;
    /// Destroys the calling thread's value, unless it is `value`, and stores `value`. Returns its
    /// place.
    void **set(void *value);

    /// Destroys the values of a thread that has finished, those of the newest storage first.
    static void finish(std::map<int, void *> *values);

    const int id;
};

/// Gives every thread an object of its own, through the pointer type `T`. It owns the objects and
/// deletes each when its thread finishes, and the main thread's with the application object. So it
/// must outlive the threads that use it. All members are thread-safe.
template <typename T>
requires std::is_pointer_v<T>
class YThreadStorage {
public:
    /// Whether the calling thread's pointer is not null.
    bool hasLocalData() const { return d.get(); }

    /// The calling thread's pointer; null until it is set.
    T localData() const
    {
        void **place = d.get();
        return place ? static_cast<T>(*place) : nullptr;
    }

    /// Deletes the calling thread's object and takes over `object`.
    void setLocalData(T object) { d.set(const_cast<void *>(static_cast<const void *>(object))); }

private:
    YThreadStorageData d{[](void *object) { delete static_cast<T>(object); }};
};

} // namespace Tovrane
