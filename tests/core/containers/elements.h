#pragma once

// Element types for each way in which the containers store a value.

#include <tovrane/core/hash_functions.h>
#include <tovrane/core/type_info.h>

#include <gtest/gtest.h>

#include <atomic>

namespace Tovrane {
namespace test {

inline std::atomic<int> liveElements = 0;

/// An int that counts its instances and is spoilt by its destructor.
struct Counted {
    Counted(int v = 0) : value(v) { ++liveElements; }
    Counted(const Counted &other) : Counted(other.value) {}
    Counted &operator=(const Counted &) = default;
    ~Counted()
    {
        --liveElements;
        static_cast<volatile int &>(value) = -1;
    }
    operator int() const { return value; }

    int value;
};

/// Movable, but too large for a list's slot.
struct Large : Counted {
    using Counted::Counted;
    double padding[2] = {};
};

/// Static: fails the test when it is moved as plain bytes.
struct Anchored : Counted {
    Anchored(int v = 0) : Counted(v) {}
    Anchored(const Anchored &other) : Counted(other) {}
    Anchored &operator=(const Anchored &other)
    {
        value = other.value;
        return *this;
    }
    ~Anchored() { EXPECT_EQ(self, this); }

    const Anchored *self = this;
};

/// A weak hash, so that different keys share hashes and buckets.
inline uint yHash(const Counted &key)
{
    return uint(key.value / 3);
}

/// Fails a test that leaks an element or destroys one twice.
class LeakCheckedTest : public testing::Test {
    void TearDown() override { EXPECT_EQ(liveElements.exchange(0), 0); }
};

} // namespace test

Y_DECLARE_MOVABLE_TYPE(test::Counted);
Y_DECLARE_MOVABLE_TYPE(test::Large);

} // namespace Tovrane
