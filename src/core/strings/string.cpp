// The record of a string: its life, its size and what is cached about it.

#include <tovrane/core/string.h>

#include "core/strings/copy_cache.h"
#include "core/strings/text.h"
#include "core/strings/unit_copy.h"
#include "core/unicode/tables.h"

#include <tovrane/core/hash_functions.h>

#include <cstddef>
#include <new>

namespace Tovrane {
namespace {

using Data = YString::Data;

/// The fixed fields and the terminator of a 32-bit record. The growth rule uses this figure with
/// every pointer size, so that capacities are the same everywhere.
constexpr int RecordOverhead = 20;
static_assert(sizeof(void *) != 4
              || (sizeof(Data) == RecordOverhead && offsetof(Data, size) == 8
                  && offsetof(Data, data) == 12));

std::optional<int> recordSize(yint64 capacity)
{
    return YxPrivate::checkedSize(capacity, sizeof(ushort), sizeof(Data));
}

/// Returns a record with one reference and `size` units that are not set, or null.
Data *allocateRecord(yint64 capacity, int size)
{
    const auto bytes = recordSize(capacity);
    void *const block = bytes ? yMalloc(*bytes) : nullptr;
    if (!block)
        return nullptr;
    Data *const record = new (block) Data{{1}, int(capacity), size, nullptr, {0}, {0}};
    record->data = record->array;
    record->data[size] = 0;
    return record;
}

bool hasFlag(const Data *record, Data::Flag flag)
{
    return record->flags.load(std::memory_order_relaxed) & flag;
}

void forgetCachedCopy(const Data *record)
{
    if (hasFlag(record, Data::HasCachedCopy))
        strings::dropCachedCopy(record);
}

bool needsShaping(char16_t unit)
{
    // Hebrew to Georgian, and everything from the Armenian ligatures on.
    return (unit >= u'\u0590' && unit <= u'\u10ff') || unit > u'\ufb0f';
}

bool startsRightToLeft(strings::View text)
{
    for (const char16_t unit : text) {
        switch (unicode::propertiesOf(unit).direction) {
        case YChar::LeftToRight:
        case YChar::LeftToRightEmbedding:
        case YChar::LeftToRightOverride:
            return false;
        case YChar::RightToLeft:
        case YChar::ArabicLetter:
        case YChar::RightToLeftEmbedding:
        case YChar::RightToLeftOverride:
            return true;
        }
    }
    return false;
}

} // namespace

constinit Data YString::shared_null = {{1}, 0, 0, shared_null.array, {0}, {0}};
constinit Data YString::shared_empty = {{1}, 0, 0, shared_empty.array, {0}, {0}};
constinit const YString::Null YString::null = {};

YString strings::allocate(yint64 size)
{
    YString result(0, YChar());
    if (size == 0)
        return result;
    Data *const record = allocateRecord(size, int(size));
    if (!record)
        return {};
    std::exchange(result.data_ptr(), record)->ref.deref();
    return result;
}

YString::YString(const YChar *unicode, int size)
    : d(size > 0 && unicode ? allocateRecord(size, size) : nullptr)
{
    if (d) {
        strings::copyUnits(reinterpret_cast<char16_t *>(d->array), strings::view(unicode, size));
        return;
    }
    d = unicode && size <= 0 ? &shared_empty : &shared_null;
    d->ref.ref();
}

YString::YString(int size, YChar ch) : d(size > 0 ? allocateRecord(size, size) : nullptr)
{
    if (d) {
        std::fill_n(data(), size, ch);
        return;
    }
    d = size <= 0 ? &shared_empty : &shared_null;
    d->ref.ref();
}

YString YString::fromRawData(const YChar *unicode, int size)
{
    Data *const record = allocateRecord(0, 0);
    if (!record)
        return {};
    if (unicode) {
        record->data = reinterpret_cast<ushort *>(const_cast<YChar *>(unicode));
        record->alloc = record->size = std::max(size, 0);
    }
    return {record, 0};
}

void YString::free(Data *record)
{
    forgetCachedCopy(record);
    yFree(record);
}

/// Returns the capacity to take for `size` units; one that cannot be had when that overflows.
int YString::grow(int size)
{
    const auto bytes = YxPrivate::checkedSize(size, sizeof(ushort));
    return bytes ? yAllocMore(*bytes, RecordOverhead) / int(sizeof(ushort)) : INT_MAX;
}

/// Makes the record this string's own, with room for exactly `alloc` units, of which it keeps as
/// many as fit. Returns false, with nothing changed, when that fails.
bool YString::realloc(int alloc)
{
    const int kept = std::min(alloc, d->size);
    if (!isWritable()) {
        Data *const copy = allocateRecord(alloc, kept);
        if (!copy)
            return false;
        std::copy_n(d->data, kept, copy->data);
        copy->flags = d->flags & ~(Data::HasCachedCopy | (kept < d->size ? PropertyFlags : 0));
        const YString released(std::exchange(d, copy), 0);
        return true;
    }

    const auto bytes = recordSize(alloc);
    if (!bytes)
        return false;
    forgetCachedCopy(d);
    auto *const moved = static_cast<Data *>(yRealloc(d, *bytes));
    if (!moved)
        return false;
    d = moved;
    d->data = d->array;
    d->alloc = alloc;
    if (kept < d->size)
        setSize(kept);
    return true;
}

/// Prepares a change that needs room for `size` units, and returns the units as they are, or null.
char16_t *YString::makeRoom(yint64 size)
{
    if (size > d->size && (size > d->alloc || !isWritable())) {
        if (size > INT_MAX || !realloc(grow(int(size))))
            return nullptr;
    }
    return writableUnits();
}

/// Sets the size of a record that is not shared and has the room.
void YString::setSize(int size)
{
    d->size = size;
    if (d->data == d->array)
        d->data[size] = 0;
    forgetProperties();
}

void YString::clear()
{
    if (!isNull())
        *this = YString();
}

void YString::resize(int size)
{
    const bool reserved = hasFlag(d, Data::CapacityReserved);
    if (size <= 0 && !reserved) {
        *this = strings::allocate(0);
        return;
    }
    size = std::max(size, 0);
    if (!isDetached() || (size > d->size && (size > d->alloc || !isWritable()))) {
        if (!realloc(grow(size)))
            return;
    } else if (!reserved && size < d->size && size < d->alloc / 2) {
        realloc(grow(size)); // when this fails, the larger block still serves
    }
    setSize(size);
}

void YString::reserve(int size)
{
    if ((!isDetached() || d->alloc < size) && !realloc(std::max(size, d->size)))
        return;
    d->flags |= Data::CapacityReserved;
}

void YString::squeeze()
{
    if ((!isDetached() || d->size < d->alloc) && !realloc())
        return;
    d->flags &= ushort(~Data::CapacityReserved);
}

void YString::truncate(int position)
{
    if (position < d->size)
        resize(position);
}

void YString::chop(int count)
{
    if (count > 0)
        resize(d->size - count);
}

YString &YString::fill(YChar ch, int size)
{
    if (size < 0)
        size = d->size;
    resize(size);
    if (size > 0 && d->size == size)
        std::fill(begin(), end(), ch);
    return *this;
}

const ushort *YString::utf16() const
{
    if (d->data != d->array && !const_cast<YString *>(this)->realloc())
        return nullptr;
    return d->data;
}

ushort YString::properties() const
{
    const ushort flags = d->flags.load(std::memory_order_relaxed);
    return flags & Data::PropertiesKnown ? flags : updateProperties();
}

ushort YString::updateProperties() const
{
    const strings::View text = strings::view(*this);
    ushort flags = Data::PropertiesKnown;
    if (std::ranges::none_of(text, needsShaping))
        flags |= Data::SimpleText;
    if (startsRightToLeft(text))
        flags |= Data::RightToLeft;
    return d->flags |= flags;
}

uint yHash(const YString &text)
{
    return YxPrivate::hashUnits(strings::view(text).data(), text.size());
}

} // namespace Tovrane
