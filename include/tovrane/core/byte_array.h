#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/c_text.h>
#include <tovrane/core/global.h>
#include <tovrane/core/memory.h>
#include <tovrane/core/type_info.h>

#include <compare>
#include <string_view>
#include <utility>

namespace Tovrane {

class YByteRef;
class YString;
template <typename T>
class YList;

/// An implicitly shared string of bytes. Copying is cheap; the first write to a shared array gives
/// it bytes of its own. Copies may be used in different threads, one object in one at a time.
///
/// A 0 byte follows the contents, except in an array made by `fromRawData`. An array is null (it
/// has no value) or not; a null array is also empty and equals any other empty one. Arguments may
/// lie inside the array that is being changed. A `const char *` argument without a size is a
/// 0-terminated text, and a null pointer counts as an empty text unless stated otherwise.
///
/// No member reports an error: when memory runs out or a size passes the range of an int, the array
/// stays as it is, and a member that makes a new array returns a null one.
class Y_CORE_EXPORT YByteArray {
public:
    /// The shared record. One allocation holds it together with its bytes.
    struct Data {
        YBasicAtomicInt ref;
        int capacity;  ///< Bytes that fit in `array`, not counting the closing 0.
        int size;      ///< Bytes in use.
        char *data;    ///< Points at `array`, or at raw data, which is never written.
        char array[1]; ///< Extends to the end of the allocation.
    };

    using value_type = char;
    using reference = char &;
    using const_reference = const char &;
    using iterator = char *;
    using const_iterator = const char *;

    /// Makes a null array.
    YByteArray() noexcept : YByteArray(shared_null) {}
    /// Copies `text`; null for a null pointer.
    YByteArray(const char *text);
    /// Copies `size` bytes; null for a null pointer, empty for a size of 0 or less.
    YByteArray(const char *data, int size);
    /// Makes `size` copies of `byte`; null for a size of 0 or less.
    YByteArray(int size, char byte);
    /// Makes `size` 0 bytes; null for a size of 0 or less.
    explicit YByteArray(int size) : YByteArray(size, '\0') {}

    YByteArray(const YByteArray &other) noexcept : YByteArray(*other.d) {}
    YByteArray(YByteArray &&other) noexcept : YByteArray() { swap(other); }
    ~YByteArray()
    {
        if (!d->ref.deref())
            yFree(d);
    }

    YByteArray &operator=(const YByteArray &other) noexcept { return *this = YByteArray(other); }
    YByteArray &operator=(YByteArray &&other) noexcept
    {
        swap(other);
        return *this;
    }
    /// Copies `text`, into the room the array already has if that suits; null for a null pointer.
    YByteArray &operator=(const char *text);
    void swap(YByteArray &other) noexcept { std::swap(d, other.d); }

    /// Wraps `size` bytes without copying them. They must outlive the array and all its copies.
    static YByteArray fromRawData(const char *data, int size);

    // Size and sharing

    /// Returns the number of bytes.
    int size() const { return d->size; }
    int count() const { return d->size; }
    int length() const { return d->size; }
    /// Returns how many bytes the array can hold before it has to grow.
    int capacity() const { return d->capacity; }
    bool isEmpty() const { return d->size == 0; }
    bool isNull() const { return d == &shared_null; }
    /// Returns whether no other array shares the record.
    bool isDetached() const { return d->ref == 1; }
    /// Gives a shared or raw array bytes of its own.
    void detach() { makeWritable(); }

    /// Sets the size, leaving new bytes unset. A size of 0 or less makes the array empty.
    void resize(int size);
    /// Makes room for exactly `capacity` bytes unless there is enough. The contents are never cut.
    void reserve(int capacity);
    /// Releases the room that is not in use.
    void squeeze();
    /// Drops the bytes from `size` on.
    void truncate(int size);
    /// Drops the last `count` bytes.
    void chop(int count);
    /// Resizes to `size` (negative: keeps the size) and sets every byte to `byte`.
    YByteArray &fill(char byte, int size = -1);
    /// Makes the array null.
    void clear() { *this = YByteArray(); }

    // Access

    /// Detaches and returns the bytes for writing, or null when there is no memory for the copy.
    char *data() { return makeWritable() ? d->data : nullptr; }
    iterator begin() { return data(); }
    iterator end() { return makeWritable() ? d->data + d->size : nullptr; }

    /// Returns the bytes for reading, never a null pointer. They last until the array changes.
    const char *constData() const { return d->data; }
    const char *data() const { return d->data; }
    operator const char *() const { return d->data; }
    operator const void *() const { return d->data; }
    const_iterator begin() const { return d->data; }
    const_iterator constBegin() const { return d->data; }
    const_iterator end() const { return d->data + d->size; }
    const_iterator constEnd() const { return d->data + d->size; }

    /// Returns the byte at `index`, which must lie inside the array.
    char at(int index) const { return d->data[index]; }
    char operator[](int index) const { return d->data[index]; }
    char operator[](uint index) const { return d->data[index]; }
    /// Returns a reference to the byte at `index`, which may lie beyond the end.
    inline YByteRef operator[](int index);
    inline YByteRef operator[](uint index);

    /// Returns the record pointer, for the library's own use.
    Data *&data_ptr() { return d; }

    // Editing. These return the array itself. A string argument is converted with `toAscii`.

    /// Adds bytes at the end. A null or empty array takes over the other's record instead.
    YByteArray &append(const YByteArray &bytes);
    YByteArray &append(const char *text);
    /// Adds `size` bytes at the end; a negative size means up to the first 0 byte.
    YByteArray &append(const char *data, int size);
    YByteArray &append(char byte);
    YByteArray &append(const YString &string);
    YByteArray &operator+=(const YByteArray &bytes) { return append(bytes); }
    YByteArray &operator+=(const char *text) { return append(text); }
    YByteArray &operator+=(char byte) { return append(byte); }
    YByteArray &operator+=(const YString &string) { return append(string); }
    void push_back(const YByteArray &bytes) { append(bytes); }
    void push_back(const char *text) { append(text); }
    void push_back(char byte) { append(byte); }

    /// Adds bytes at the front. A null or empty array takes over the other's record instead.
    YByteArray &prepend(const YByteArray &bytes);
    YByteArray &prepend(const char *text);
    YByteArray &prepend(char byte);
    void push_front(const YByteArray &bytes) { prepend(bytes); }
    void push_front(const char *text) { prepend(text); }
    void push_front(char byte) { prepend(byte); }

    /// Inserts bytes at `position`. A position beyond the end is reached with spaces; a negative
    /// one changes nothing.
    YByteArray &insert(int position, const YByteArray &bytes);
    YByteArray &insert(int position, const char *text);
    YByteArray &insert(int position, char byte);
    YByteArray &insert(int position, const YString &string);

    /// Removes up to `count` bytes from `position` on. A position outside changes nothing.
    YByteArray &remove(int position, int count);

    /// Does `remove(position, count)` and `insert(position, after)` in one step.
    YByteArray &replace(int position, int count, const YByteArray &after);
    YByteArray &replace(int position, int count, const char *after);

    /// Replaces every occurrence of `before`, from the front and without overlaps, by `after`. An
    /// empty `before` occurs before each byte and at the end. A null array stays null.
    YByteArray &replace(const char *before, int beforeSize, const char *after, int afterSize);
    YByteArray &replace(const YByteArray &before, const YByteArray &after);
    YByteArray &replace(const YByteArray &before, const char *after);
    YByteArray &replace(const char *before, const YByteArray &after);
    YByteArray &replace(const char *before, const char *after);
    YByteArray &replace(char before, const YByteArray &after);
    YByteArray &replace(char before, const char *after);
    YByteArray &replace(char before, char after);
    YByteArray &replace(char before, const YString &after);
    YByteArray &replace(const YString &before, const YByteArray &after);
    YByteArray &replace(const YString &before, const char *after);

    // Copies

    /// Returns the first or last `count` bytes, or as many as there are.
    YByteArray left(int count) const;
    YByteArray right(int count) const;
    /// Returns up to `count` bytes (negative: all) from `position` on; null when the array is empty
    /// or the position is not before its end.
    YByteArray mid(int position, int count = -1) const;

    /// Returns the array without the white space (`isspace`) at both ends.
    YByteArray trimmed() const;
    /// Returns the array trimmed and with one space for each inner run of white space.
    YByteArray simplified() const;

    /// Returns a copy with the Latin-1 letters before the first 0 byte in lower or upper case.
    YByteArray toLower() const;
    YByteArray toUpper() const;

    /// Returns the array padded to `width` with `fill` behind (left) or before (right) it. A longer
    /// array is returned whole, or as its first `width` bytes if `truncate` is set.
    YByteArray leftJustified(int width, char fill = ' ', bool truncate = false) const;
    YByteArray rightJustified(int width, char fill = ' ', bool truncate = false) const;

    /// Returns `times` copies in a row; null for 0 or fewer copies of an array that is not empty.
    YByteArray repeated(int times) const;
    /// Returns the pieces between the separators, empty ones included. An empty last piece is null.
    YList<YByteArray> split(char separator) const;

    // Searching

    /// Returns the first position at or after `from` that holds the pattern, or -1. A negative
    /// `from` counts from the end.
    int indexOf(char byte, int from = 0) const;
    int indexOf(const char *pattern, int from = 0) const;
    int indexOf(const YByteArray &pattern, int from = 0) const;
    int indexOf(const YString &pattern, int from = 0) const;

    /// Returns the last position at or before `from` that holds `byte`, or -1. A negative `from`
    /// counts from the end.
    int lastIndexOf(char byte, int from = -1) const;
    /// Likewise for a pattern. Unless it is one byte long, any negative `from` searches the whole
    /// array and one beyond the size finds nothing.
    int lastIndexOf(const char *pattern, int from = -1) const;
    int lastIndexOf(const YByteArray &pattern, int from = -1) const;
    int lastIndexOf(const YString &pattern, int from = -1) const;

    /// Returns whether the pattern occurs.
    YBool contains(char byte) const { return YBool(indexOf(byte) != -1); }
    YBool contains(const char *pattern) const { return YBool(indexOf(pattern) != -1); }
    YBool contains(const YByteArray &pattern) const { return YBool(indexOf(pattern) != -1); }

    /// Returns the number of occurrences, overlapping ones included; size + 1 for an empty pattern.
    int count(char byte) const;
    int count(const char *pattern) const;
    int count(const YByteArray &pattern) const;

    /// Returns whether the array begins or ends so. Every array does with an empty pattern.
    bool startsWith(char byte) const;
    bool startsWith(const char *prefix) const;
    bool startsWith(const YByteArray &prefix) const;
    bool endsWith(char byte) const;
    bool endsWith(const char *suffix) const;
    bool endsWith(const YByteArray &suffix) const;

    // Numbers, always in the C locale

    /// Returns `value` in `base` (2 to 36) with lower-case digits. Outside base 10 a negative value
    /// is written as its 64-bit two's complement.
    static YByteArray number(int value, int base = 10);
    static YByteArray number(uint value, int base = 10);
    static YByteArray number(yint64 value, int base = 10);
    static YByteArray number(yuint64 value, int base = 10);
    /// Returns `value` in the format 'e' (exponent), 'g' (`precision` significant digits) or 'f'
    /// (fixed). An upper-case format letter gives upper-case text.
    static YByteArray number(double value, char format = 'g', int precision = 6);

    /// Replaces the contents by what `number` gives.
    YByteArray &setNum(short value, int base = 10) { return setNum(yint64(value), base); }
    YByteArray &setNum(ushort value, int base = 10) { return setNum(yuint64(value), base); }
    YByteArray &setNum(int value, int base = 10) { return setNum(yint64(value), base); }
    YByteArray &setNum(uint value, int base = 10) { return setNum(yuint64(value), base); }
    YByteArray &setNum(yint64 value, int base = 10);
    YByteArray &setNum(yuint64 value, int base = 10);
    YByteArray &setNum(float value, char format = 'g', int precision = 6);
    YByteArray &setNum(double value, char format = 'g', int precision = 6);

    /// Returns the number that the array spells after optional white space, or 0 when anything else
    /// follows or the value does not fit; `ok` receives which. The base is 2 to 36, or 0 to take it
    /// from the text as C does. The text ends at its first 0 byte.
    short toShort(bool *ok = nullptr, int base = 10) const;
    ushort toUShort(bool *ok = nullptr, int base = 10) const;
    int toInt(bool *ok = nullptr, int base = 10) const;
    uint toUInt(bool *ok = nullptr, int base = 10) const;
    long toLong(bool *ok = nullptr, int base = 10) const;
    ulong toULong(bool *ok = nullptr, int base = 10) const;
    yint64 toLongLong(bool *ok = nullptr, int base = 10) const;
    yuint64 toULongLong(bool *ok = nullptr, int base = 10) const;
    /// Likewise for a decimal fraction, "nan", "inf", "+inf" or "-inf", rounded to the nearest
    /// float: a number that rounds to infinity does not fit.
    float toFloat(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;

    // Encodings

    /// Returns the base64 text of RFC 4648, padded and without line breaks.
    YByteArray toBase64() const;
    /// Decodes base64 text, skipping every byte outside the alphabet.
    static YByteArray fromBase64(const YByteArray &base64);

    /// Returns two lower-case hexadecimal digits for each byte.
    YByteArray toHex() const;
    /// Decodes hexadecimal digits, skipping other bytes. An odd count implies a leading 0.
    static YByteArray fromHex(const YByteArray &hex);

    /// Returns a copy with `percent` and two hexadecimal digits in place of each byte that is in
    /// `include`, or is neither unreserved (RFC 3986) nor in `exclude`.
    YByteArray toPercentEncoding(const YByteArray &exclude = YByteArray(),
                                 const YByteArray &include = YByteArray(),
                                 char percent = '%') const;
    /// Decodes every `percent` that two hexadecimal digits follow and copies all other bytes.
    static YByteArray fromPercentEncoding(const YByteArray &encoded, char percent = '%');

    // Older names of the members above

    YByteArray &duplicate(const YByteArray &other) { return *this = other; }
    YByteArray &duplicate(const char *data, uint size)
    {
        return *this = YByteArray(data, int(size));
    }
    YByteArray &setRawData(const char *data, uint size)
    {
        return *this = fromRawData(data, int(size));
    }
    void resetRawData(const char *, uint) { clear(); }
    YByteArray lower() const { return toLower(); }
    YByteArray upper() const { return toUpper(); }
    YByteArray stripWhiteSpace() const { return trimmed(); }
    YByteArray simplifyWhiteSpace() const { return simplified(); }
    YByteArray leftJustify(uint width, char fill = ' ', bool truncate = false) const
    {
        return leftJustified(int(width), fill, truncate);
    }
    YByteArray rightJustify(uint width, char fill = ' ', bool truncate = false) const
    {
        return rightJustified(int(width), fill, truncate);
    }
    int find(char byte, int from = 0) const { return indexOf(byte, from); }
    int find(const char *pattern, int from = 0) const { return indexOf(pattern, from); }
    int find(const YByteArray &pattern, int from = 0) const { return indexOf(pattern, from); }
    int find(const YString &pattern, int from = 0) const { return indexOf(pattern, from); }
    int findRev(char byte, int from = -1) const { return lastIndexOf(byte, from); }
    int findRev(const char *pattern, int from = -1) const { return lastIndexOf(pattern, from); }
    int findRev(const YByteArray &pattern, int from = -1) const
    {
        return lastIndexOf(pattern, from);
    }
    int findRev(const YString &pattern, int from = -1) const { return lastIndexOf(pattern, from); }

    /// The records of all null arrays and of the empty ones that have no room. Never freed.
    static Data shared_null;
    static Data shared_empty;

private:
    friend class YByteRef;

    /// Shares `record`.
    explicit YByteArray(Data &record) noexcept : d(&record) { d->ref.ref(); }
    /// Adopts `record` without adding a reference.
    YByteArray(Data *record, int, int) noexcept : d(record) {}

    bool isRaw() const { return d->data != d->array; }
    bool isWritable() const { return isDetached() && !isRaw(); }

    // These return false, with the array unchanged, when memory runs out.
    bool realloc(int capacity);
    bool makeWritable() { return isWritable() || realloc(d->size); }
    bool makeRoom(yint64 size);
    bool expand(int index);

    /// Ends the contents of an unshared record after `size` bytes, which fit.
    void setSize(int size)
    {
        d->size = size;
        if (!isRaw())
            d->data[size] = '\0';
    }
    YByteArray keepAlive(std::string_view argument) const;
    YByteArray &appendBytes(std::string_view bytes);
    YByteArray &splice(int position, int count, std::string_view bytes);
    YByteArray &replaceAll(std::string_view before, std::string_view after);
    YByteArray nulTerminated() const;

    Data *d;
};

Y_DECLARE_MOVABLE_TYPE(YByteArray);

/// One byte of an array, which must outlive the reference. Beyond the end it reads as 0, and
/// writing there first grows the array, leaving the bytes between unset.
class YByteRef {
public:
    YByteRef(const YByteRef &) = default;

    operator char() const { return m_index < m_array.size() ? m_array.at(m_index) : '\0'; }

    YByteRef &operator=(char byte)
    {
        if (m_index < m_array.size() ? m_array.makeWritable() : m_array.expand(m_index))
            m_array.d->data[m_index] = byte;
        return *this;
    }
    YByteRef &operator=(const YByteRef &other) { return *this = char(other); }

private:
    friend class YByteArray;

    YByteRef(YByteArray &array, int index) : m_array(array), m_index(index) {}

    YByteArray &m_array;
    int m_index;
};

inline YByteRef YByteArray::operator[](int index)
{
    return YByteRef(*this, index);
}

inline YByteRef YByteArray::operator[](uint index)
{
    return YByteRef(*this, int(index));
}

/// Compares by unsigned bytes: -1 or 1 at the first difference, else the difference of the sizes.
Y_CORE_EXPORT int ystrcmp(const YByteArray &a, const YByteArray &b);

/// Compares by unsigned bytes: the first difference between them, or -1 or 1 when one ends first.
Y_CORE_EXPORT int ystrcmp(const YByteArray &a, const char *b);

inline bool operator==(const YByteArray &a, const YByteArray &b)
{
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), a.size()) == 0;
}

inline bool operator==(const YByteArray &a, const char *b)
{
    return ystrcmp(a, b) == 0;
}

inline std::strong_ordering operator<=>(const YByteArray &a, const YByteArray &b)
{
    return ystrcmp(a, b) <=> 0;
}

inline std::strong_ordering operator<=>(const YByteArray &a, const char *b)
{
    return ystrcmp(a, b) <=> 0;
}

/// Returns the two operands joined.
inline YByteArray operator+(YByteArray a, const YByteArray &b)
{
    return std::move(a += b);
}

inline YByteArray operator+(YByteArray a, const char *b)
{
    return std::move(a += b);
}

inline YByteArray operator+(YByteArray a, char b)
{
    return std::move(a += b);
}

inline YByteArray operator+(const char *a, YByteArray b)
{
    return std::move(b.prepend(a));
}

inline YByteArray operator+(char a, YByteArray b)
{
    return std::move(b.prepend(a));
}

/// Returns the hash value of the bytes, equal to that of a string of the same Latin-1 text.
Y_CORE_EXPORT uint yHash(const YByteArray &array);

} // namespace Tovrane
