#pragma once

#include <tovrane/core/global.h>

namespace Tovrane {

/// An int that threads change without a lock. Every read-modify-write operation is one locked
/// instruction and a full barrier, whichever ordering its name asks for; reading and assigning are
/// plain loads and stores.
///
/// This is a trivial aggregate, so that it can stand in static records and in raw memory:
/// `YBasicAtomicInt count = {1};`. Elsewhere use `YAtomicInt`.
struct YBasicAtomicInt {
    /// Add or subtract 1 and return whether the new value is not 0.
    bool ref() { return __atomic_add_fetch(&storage, 1, __ATOMIC_SEQ_CST) != 0; }
    bool deref() { return __atomic_sub_fetch(&storage, 1, __ATOMIC_SEQ_CST) != 0; }

    /// Store `value` if the int equals `expected`, and return whether it did.
    bool testAndSetOrdered(int expected, int value)
    {
        return __sync_bool_compare_and_swap(&storage, expected, value);
    }
    bool testAndSetRelaxed(int expected, int value) { return testAndSetOrdered(expected, value); }
    bool testAndSetAcquire(int expected, int value) { return testAndSetOrdered(expected, value); }
    bool testAndSetRelease(int expected, int value) { return testAndSetOrdered(expected, value); }

    /// Store `value` and return the old value.
    int fetchAndStoreOrdered(int value)
    {
        return __atomic_exchange_n(&storage, value, __ATOMIC_SEQ_CST);
    }
    int fetchAndStoreRelaxed(int value) { return fetchAndStoreOrdered(value); }
    int fetchAndStoreAcquire(int value) { return fetchAndStoreOrdered(value); }
    int fetchAndStoreRelease(int value) { return fetchAndStoreOrdered(value); }

    /// Add `value` and return the old value.
    int fetchAndAddOrdered(int value)
    {
        return __atomic_fetch_add(&storage, value, __ATOMIC_SEQ_CST);
    }
    int fetchAndAddRelaxed(int value) { return fetchAndAddOrdered(value); }
    int fetchAndAddAcquire(int value) { return fetchAndAddOrdered(value); }
    int fetchAndAddRelease(int value) { return fetchAndAddOrdered(value); }

    operator int() const { return __atomic_load_n(&storage, __ATOMIC_ACQUIRE); }
    bool operator==(int value) const { return static_cast<int>(*this) == value; }
    bool operator==(const YBasicAtomicInt &other) const { return *this == static_cast<int>(other); }
    bool operator!() const { return *this == 0; }

    YBasicAtomicInt &operator=(int value)
    {
        __atomic_store_n(&storage, value, __ATOMIC_RELEASE);
        return *this;
    }

    static constexpr bool isReferenceCountingNative() { return true; }
    static constexpr bool isReferenceCountingWaitFree() { return true; }
    static constexpr bool isTestAndSetNative() { return true; }
    static constexpr bool isTestAndSetWaitFree() { return true; }
    static constexpr bool isFetchAndStoreNative() { return true; }
    static constexpr bool isFetchAndStoreWaitFree() { return true; }
    static constexpr bool isFetchAndAddNative() { return true; }
    static constexpr bool isFetchAndAddWaitFree() { return true; }

    int storage; ///< Public only to keep the type an aggregate.
};

/// A `YBasicAtomicInt` with constructors.
class YAtomicInt : public YBasicAtomicInt {
public:
    constexpr YAtomicInt(int value = 0) : YBasicAtomicInt{value} {}
    YAtomicInt(const YAtomicInt &other) : YAtomicInt(static_cast<int>(other)) {}

    YAtomicInt &operator=(int value)
    {
        YBasicAtomicInt::operator=(value);
        return *this;
    }
    YAtomicInt &operator=(const YAtomicInt &other) { return *this = static_cast<int>(other); }
};

} // namespace Tovrane
