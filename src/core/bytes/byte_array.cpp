// The byte array's record: construction, sharing and growth; and its comparison.

#include <tovrane/core/byte_array.h>
#include <tovrane/core/hash_functions.h>

#include "core/bytes/byte_view.h"
#include "core/bytes/units.h"

#include <algorithm>
#include <cstddef>

namespace Tovrane {
namespace {

using Data = YByteArray::Data;

/// What the growth rule counts for a record's fixed part: its size with 32-bit pointers, so that
/// capacities do not depend on the pointer size.
constexpr int GrowthHeaderSize = 20;
static_assert(sizeof(void *) != 4
              || (sizeof(Data) == GrowthHeaderSize && offsetof(Data, array) == 16));

int grownCapacity(int size)
{
    return yAllocMore(size, GrowthHeaderSize);
}

/// Gives the block of `record`, or a new block for null, room for `capacity` bytes. Returns null,
/// with `record` untouched, when that fails.
Data *resizeBlock(Data *record, int capacity)
{
    const std::optional<int> blockSize = YxPrivate::checkedSize(capacity, 1, sizeof(Data));
    if (!blockSize)
        return nullptr;
    record = static_cast<Data *>(record ? yRealloc(record, *blockSize) : yMalloc(*blockSize));
    if (record) {
        record->capacity = capacity;
        record->data = record->array;
    }
    return record;
}

/// Returns a new record with one reference that holds as much of `contents` as fits, or null.
Data *newRecord(int capacity, std::string_view contents)
{
    Data *const record = resizeBlock(nullptr, capacity);
    if (!record)
        return nullptr;
    contents = contents.substr(0, capacity);
    record->ref = 1;
    record->size = int(contents.size());
    *units::put(record->data, contents) = '\0';
    return record;
}

} // namespace

constinit Data YByteArray::shared_null = {{1}, 0, 0, shared_null.array, {}};
constinit Data YByteArray::shared_empty = {{1}, 0, 0, shared_empty.array, {}};

YByteArray::YByteArray(const char *text) : YByteArray(text, int(ystrlen(text))) {}

YByteArray::YByteArray(const char *data, int size)
    : d(data && size > 0 ? newRecord(size, bytes::view(data, size)) : nullptr)
{
    if (!d) {
        d = data && size <= 0 ? &shared_empty : &shared_null;
        d->ref.ref();
    }
}

YByteArray::YByteArray(int size, char byte) : YByteArray()
{
    if (size > 0)
        fill(byte, size);
}

YByteArray &YByteArray::operator=(const char *text)
{
    const std::string_view source = bytes::view(text);
    const int length = int(source.size());
    const bool wastesRoom = length < size() && length < capacity() / 2;
    if (length > 0 && isWritable() && length <= capacity() && !wastesRoom) {
        units::put(d->data, source);
        setSize(length);
    } else if (YByteArray copy(text, length); !copy.isNull() || !text) {
        swap(copy);
    }
    return *this;
}

YByteArray YByteArray::fromRawData(const char *data, int size)
{
    Data *const record = newRecord(0, "");
    if (!record)
        return {};
    if (data && size >= 0) {
        record->data = const_cast<char *>(data);
        record->capacity = record->size = size;
    }
    return YByteArray(record, 0, 0);
}

void YByteArray::resize(int size)
{
    if (size <= 0) {
        *this = YByteArray(shared_empty);
        return;
    }
    if (!isDetached() || size > capacity()) {
        if (!realloc(isNull() ? size : grownCapacity(size)))
            return;
    } else if (size < d->size && size < capacity() / 2) {
        realloc(grownCapacity(size)); // Should this fail, the larger block serves as well.
    }
    setSize(size);
}

void YByteArray::reserve(int capacity)
{
    if (!isWritable() || capacity > d->capacity)
        realloc(std::max(capacity, size()));
}

void YByteArray::squeeze()
{
    if (size() < capacity())
        realloc(size());
}

void YByteArray::truncate(int size)
{
    if (size < d->size)
        resize(size);
}

void YByteArray::chop(int count)
{
    if (count > 0)
        resize(size() - count);
}

YByteArray &YByteArray::fill(char byte, int size)
{
    if (size < 0)
        size = d->size;
    resize(size);
    if (size > 0 && d->size == size && makeWritable())
        std::fill_n(d->data, size, byte);
    return *this;
}

/// Gives the array a record of its own with room for exactly `capacity` bytes. The caller sets the
/// size if that is less than the contents.
bool YByteArray::realloc(int capacity)
{
    if (isWritable()) {
        Data *const record = resizeBlock(d, capacity);
        if (record)
            d = record;
        return record != nullptr;
    }
    Data *const record = newRecord(capacity, bytes::view(*this));
    if (record)
        *this = YByteArray(record, 0, 0);
    return record != nullptr;
}

/// Makes the array writable with room for `size` bytes, which is not less than it holds.
bool YByteArray::makeRoom(yint64 size)
{
    if (isWritable() && size <= capacity())
        return true;
    const std::optional<int> checked = YxPrivate::checkedSize(size);
    return checked && realloc(grownCapacity(*checked));
}

/// Grows the array to end with the byte at `index`, and makes it writable.
bool YByteArray::expand(int index)
{
    if (!makeRoom(yint64(index) + 1))
        return false;
    setSize(index + 1);
    return true;
}

/// Returns the array, or a copy of raw data, which need not end in a 0 byte.
YByteArray YByteArray::nulTerminated() const
{
    return isRaw() ? YByteArray(constData(), size()) : *this;
}

int ystrcmp(const YByteArray &a, const YByteArray &b)
{
    const int order = std::memcmp(a.constData(), b.constData(), std::min(a.size(), b.size()));
    if (order != 0)
        return order < 0 ? -1 : 1;
    return a.size() - b.size();
}

int ystrcmp(const YByteArray &a, const char *b)
{
    if (!b)
        b = "";
    for (const char byte : a) {
        if (*b == '\0')
            return 1;
        if (byte != *b)
            return uchar(byte) - uchar(*b);
        ++b;
    }
    return *b == '\0' ? 0 : -1;
}

uint yHash(const YByteArray &array)
{
    return YxPrivate::hashUnits(bytes::unsignedData(array), array.size());
}

} // namespace Tovrane
