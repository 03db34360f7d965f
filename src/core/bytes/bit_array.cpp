/*
 * Stores bits packed in a byte array whose leading byte records how many of the stored bit
 * positions, its own eight included, hold no bit of the array. Changes of size end in seal(),
 * which writes that byte and clears the unused bits of the last one. Counting, combining and
 * hashing work on whole bytes and rely on those bits being 0.
 */
#include <tovrane/core/bit_array.h>
#include <tovrane/core/hash_functions.h>

#include "core/bytes/byte_view.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace Tovrane {
namespace {

char byteOfAll(bool value)
{
    return value ? '\xff' : '\0';
}

/// Returns the stored bytes without the leading count.
std::string_view bitBytes(const YByteArray &stored)
{
    return bytes::view(stored.constData() + 1, stored.size() - 1);
}

} // namespace

YBitArray::YBitArray(int size, bool value)
    : d(size > 0 ? YByteArray(byteOf(size - 1) + 1, byteOfAll(value)) : YByteArray(""))
{
    // No bits leave a shared empty array, which must not be written to; a failed allocation leaves
    // a null one, which fill() and operator~ test for.
    if (!d.isEmpty())
        seal(size);
}

/// Records `size`, which ends in the last byte, and clears the bits above it. The array is
/// detached.
void YBitArray::seal(int size)
{
    char *const stored = d.data();
    const int last = size - 1;
    stored[byteOf(last)] &= char(2 * maskOf(last) - 1);
    // For 10 bits, `last` is 9 and this stores 16 - 1 - 1 = 14; the 3 stored bytes have 24
    // positions, and 24 - 14 gives 10 again.
    stored[0] = char(2 * BitsPerByte - 1 - last % BitsPerByte);
}

int YBitArray::count(bool value) const
{
    int set = 0;
    for (const uchar byte : bitBytes(d))
        set += std::popcount(byte);
    return value ? set : size() - set;
}

/// Resizes and, unless that leaves no bits, detaches. Returns false when memory runs out.
bool YBitArray::tryResize(int size)
{
    if (size <= 0) {
        d.resize(0);
        return true;
    }
    const int oldBytes = d.size();
    const int newBytes = byteOf(size - 1) + 1;
    d.resize(newBytes);
    // The byte array's resize() reports no failure. The size alone would not show it: if the byte
    // count stays the same and the copy of a shared record fails, only the missing detachment
    // tells.
    if (d.size() != newBytes || !d.isDetached())
        return false;
    // Only whole new bytes need clearing, because seal() has kept the spare bits of the old last
    // byte at 0.
    if (newBytes > oldBytes)
        std::fill(d.begin() + oldBytes, d.end(), '\0');
    seal(size);
    return true;
}

void YBitArray::resize(int size)
{
    tryResize(size);
}

void YBitArray::truncate(int size)
{
    if (size < this->size())
        resize(size);
}

bool YBitArray::fill(bool value, int size)
{
    YBitArray filled(size < 0 ? this->size() : size, value);
    if (filled.isNull())
        return false;
    // Swapping in a finished array leaves the old bits intact when memory runs out.
    d.swap(filled.d);
    return true;
}

void YBitArray::fill(bool value, int first, int last)
{
    if (first >= last || !d.data())
        return;
    // Single bits are set up to a byte boundary at either end, then whole bytes between. For 3 to
    // 21, that is bits 3 to 7, bits 20 down to 16, and one byte for 8 to 15. The caller keeps the
    // range within the array.
    while (first < last && first % BitsPerByte != 0)
        setBit(first++, value);
    while (first < last && last % BitsPerByte != 0)
        setBit(--last, value);
    std::fill_n(d.data() + byteOf(first), (last - first) / BitsPerByte, byteOfAll(value));
}

template <typename Operation>
YBitArray &YBitArray::combine(const YBitArray &other, Operation operation)
{
    if (!tryResize(std::max(size(), other.size())) || isEmpty())
        return *this;
    // Taken after the resize, which may move the block, as `other` can be this very array.
    const std::string_view operand = bitBytes(other.d);
    char *const bits = d.data() + 1;
    // A shorter operand reads as 0 bytes, so & clears the rest. The result needs no new seal():
    // these operations make 0 of two spare 0 bits.
    for (std::size_t i = 0, count = bitBytes(d).size(); i < count; ++i)
        bits[i] = operation(bits[i], i < operand.size() ? operand[i] : '\0');
    return *this;
}

YBitArray &YBitArray::operator&=(const YBitArray &other)
{
    return combine(other, std::bit_and<char>());
}

YBitArray &YBitArray::operator|=(const YBitArray &other)
{
    return combine(other, std::bit_or<char>());
}

YBitArray &YBitArray::operator^=(const YBitArray &other)
{
    return combine(other, std::bit_xor<char>());
}

YBitArray YBitArray::operator~() const
{
    YBitArray inverse(size(), true);
    if (!inverse.isNull())
        inverse ^= *this;
    return inverse;
}

YBitArray operator&(const YBitArray &a, const YBitArray &b)
{
    return YBitArray(a) &= b;
}

YBitArray operator|(const YBitArray &a, const YBitArray &b)
{
    return YBitArray(a) |= b;
}

YBitArray operator^(const YBitArray &a, const YBitArray &b)
{
    return YBitArray(a) ^= b;
}

uint yHash(const YBitArray &bits)
{
    // Iteration orders rest on these values: the last byte takes part only when it is not full.
    const YByteArray &stored = bits.data_ptr();
    const uint hash =
        YxPrivate::hashUnits(bytes::unsignedData(stored), std::max(stored.size() - 1, 0));
    if (bits.size() % 8 == 0)
        return hash;
    // Reached only when the size is no multiple of 8, so the mask is never 0; for 10 bits it is
    // 1023.
    return ((hash << 4) + stored.at(stored.size() - 1)) & ((1u << bits.size() % 32) - 1);
}

} // namespace Tovrane
