#pragma once

#include <tovrane/core/byte_array.h>

namespace Tovrane {

class YBitRef;

/// An implicitly shared array of bits. Sharing, threads, the null state and running out of memory
/// are as for `YByteArray`. Bit indexes are not checked; a negative size counts as 0.
class Y_CORE_EXPORT YBitArray {
public:
    /// Makes a null array.
    YBitArray() = default;
    /// Makes `size` bits of the given value.
    explicit YBitArray(int size, bool value = false);

    /// Returns the number of bits.
    int size() const { return int(uint(d.size()) * BitsPerByte - uchar(*d.constData())); }
    int count() const { return size(); }
    /// Returns the number of bits that equal `value`.
    int count(bool value) const;

    bool isEmpty() const { return d.isEmpty(); }
    bool isNull() const { return d.isNull(); }
    /// Returns whether no other array shares the bits.
    bool isDetached() const { return d.isDetached(); }
    /// Gives a shared array bits of its own.
    void detach() { d.detach(); }
    /// Makes the array null.
    void clear() { d.clear(); }

    /// Sets the size. New bits are clear.
    void resize(int size);
    /// Drops the bits from `size` on.
    void truncate(int size);

    /// Sets the size (negative: keeps it) and every bit to `value`. Returns true, unless memory
    /// runs out.
    bool fill(bool value, int size = -1);
    /// Sets the bits from `first` up to, but not including, `last` to `value`.
    void fill(bool value, int first, int last);

    /// Returns the bit at `index`.
    bool testBit(int index) const { return (d.at(byteOf(index)) & maskOf(index)) != 0; }
    bool at(int index) const { return testBit(index); }
    bool operator[](int index) const { return testBit(index); }
    bool operator[](uint index) const { return testBit(int(index)); }
    /// Returns a reference through which the bit at `index` can be set.
    inline YBitRef operator[](int index);
    inline YBitRef operator[](uint index);

    /// Sets, clears or assigns the bit at `index`.
    void setBit(int index) { setBit(index, true); }
    void clearBit(int index) { setBit(index, false); }
    void setBit(int index, bool value)
    {
        const char byte = d.at(byteOf(index));
        d[byteOf(index)] = char(value ? byte | maskOf(index) : byte & ~maskOf(index));
    }
    /// Inverts the bit at `index` and returns its previous value.
    bool toggleBit(int index)
    {
        const bool previous = testBit(index);
        setBit(index, !previous);
        return previous;
    }

    bool operator==(const YBitArray &other) const = default;

    /// Combines bit by bit, after extending the shorter operand with clear bits.
    YBitArray &operator&=(const YBitArray &other);
    YBitArray &operator|=(const YBitArray &other);
    YBitArray &operator^=(const YBitArray &other);
    /// Returns the array with every bit inverted.
    YBitArray operator~() const;

    /// Returns the stored bytes, for the library's own use.
    YByteArray &data_ptr() { return d; }
    const YByteArray &data_ptr() const { return d; }

private:
    static constexpr int BitsPerByte = 8;

    static int byteOf(int index) { return 1 + index / BitsPerByte; }
    static int maskOf(int index) { return 1 << (index % BitsPerByte); }

    bool tryResize(int size);
    void seal(int size);
    template <typename Operation>
    YBitArray &combine(const YBitArray &other, Operation operation);

    /// Empty without bits. Otherwise byte 0 counts the bits of `d` that are not in use, its own
    /// eight included, and the bits follow, least significant first. Unused bits are clear.
    YByteArray d;
};

Y_DECLARE_MOVABLE_TYPE(YBitArray);

/// One bit of an array, which must outlive the reference.
class YBitRef {
public:
    YBitRef(const YBitRef &) = default;

    operator bool() const { return m_array.testBit(m_index); }
    bool operator!() const { return !m_array.testBit(m_index); }

    YBitRef &operator=(bool value)
    {
        m_array.setBit(m_index, value);
        return *this;
    }
    YBitRef &operator=(const YBitRef &other) { return *this = bool(other); }

private:
    friend class YBitArray;

    YBitRef(YBitArray &array, int index) : m_array(array), m_index(index) {}

    YBitArray &m_array;
    int m_index;
};

inline YBitRef YBitArray::operator[](int index)
{
    return YBitRef(*this, index);
}

inline YBitRef YBitArray::operator[](uint index)
{
    return YBitRef(*this, int(index));
}

/// Returns the operands combined bit by bit, in the larger of their sizes.
Y_CORE_EXPORT YBitArray operator&(const YBitArray &a, const YBitArray &b);
Y_CORE_EXPORT YBitArray operator|(const YBitArray &a, const YBitArray &b);
Y_CORE_EXPORT YBitArray operator^(const YBitArray &a, const YBitArray &b);

/// Returns the hash value of the bits.
Y_CORE_EXPORT uint yHash(const YBitArray &bits);

} // namespace Tovrane
