#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/type_info.h>

#include <utility>

namespace Tovrane {

/// The base of a record that YSharedDataPointer manages. A new record, a copy too, has no owner.
class YSharedData {
public:
    YSharedData() noexcept : ref(0) {}
    YSharedData(const YSharedData &) noexcept : ref(0) {}
    YSharedData &operator=(const YSharedData &) = delete;

    /// The number of pointers to this record.
    mutable YAtomicInt ref;
};

/// The pointer by which a value class shares its record: copies point to the same T, any non-const
/// access first makes a private copy of it, and the last pointer deletes it.
///
/// T derives from YSharedData. It may be incomplete where the pointer is only declared; the owning
/// class then defines its constructors, assignments and destructor where T is complete. Copies may
/// be used by different threads, one pointer object by one thread at a time.
template <class T>
class YSharedDataPointer {
public:
    YSharedDataPointer() noexcept = default;

    /// Becomes an owner of `record`, which was made with new or is null.
    explicit YSharedDataPointer(T *record) noexcept : d(record)
    {
        if (d)
            d->ref.ref();
    }

    YSharedDataPointer(const YSharedDataPointer &other) noexcept : YSharedDataPointer(other.d) {}

    /// Takes the record over and leaves `other` null.
    YSharedDataPointer(YSharedDataPointer &&other) noexcept : d(std::exchange(other.d, nullptr)) {}

    ~YSharedDataPointer()
    {
        if (d && !d->ref.deref())
            delete d;
    }

    YSharedDataPointer &operator=(const YSharedDataPointer &other) { return *this = other.d; }

    YSharedDataPointer &operator=(YSharedDataPointer &&other) noexcept
    {
        YSharedDataPointer(std::move(other)).swap(*this);
        return *this;
    }

    /// Lets go of the current record and becomes an owner of `record`.
    YSharedDataPointer &operator=(T *record)
    {
        YSharedDataPointer(record).swap(*this);
        return *this;
    }

    /// Exchanges the records of the two pointers.
    void swap(YSharedDataPointer &other) noexcept { std::swap(d, other.d); }

    /// Makes a private copy of the record if it is shared.
    void detach()
    {
        if (d && d->ref != 1)
            *this = new T(std::as_const(*d));
    }

    /// Return the record for writing, after detaching.
    T *data()
    {
        detach();
        return d;
    }
    T *operator->() { return data(); }
    T &operator*() { return *data(); }

    /// Return the record for reading.
    const T *constData() const { return d; }
    const T *data() const { return d; }
    const T *operator->() const { return d; }
    const T &operator*() const { return *d; }

    /// Returns whether there is a record.
    explicit operator bool() const { return d != nullptr; }

    /// Returns whether both point to the very same record.
    bool operator==(const YSharedDataPointer &) const = default;

private:
    T *d = nullptr;
};

template <class T>
inline constexpr bool yIsMovable<YSharedDataPointer<T>> = true;

} // namespace Tovrane
