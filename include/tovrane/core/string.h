#pragma once

#include <tovrane/core/atomic.h>
#include <tovrane/core/byte_array.h>
#include <tovrane/core/char.h>
#include <tovrane/core/flags.h>
#include <tovrane/core/global.h>
#include <tovrane/core/latin1_string.h>
#include <tovrane/core/namespace.h>
#include <tovrane/core/private/char_queries.h>
#include <tovrane/core/type_info.h>

#include <atomic>
#include <compare>
#include <concepts>
#include <cstdarg>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace Tovrane {

class YCharRef;
class YRegExp;
class YStringList;
class YStringRef;
class YTextCodec;
template <typename T>
class YVector;

namespace YxPrivate {
/// The types of 'a' and u'a'. Overloads for them stand where they would be taken for numbers.
template <typename T>
concept PlainChar = std::same_as<T, char> || std::same_as<T, char16_t>;
} // namespace YxPrivate

/// An implicitly shared string of UTF-16 code units.
///
/// Copies share one record until one of them is changed, and may live in different threads; one
/// object must not be changed while another thread uses it. Positions and lengths count code units.
/// The null string (no value) and the empty string compare equal and differ in isNull().
///
/// A `char`, a C string or a byte array becomes text through the codec for C strings, which is
/// Latin-1 unless one is set; a byte array ends at its first 0 byte.
///
/// Nothing is reported when memory runs out or a size would overflow: a string that was to be
/// changed stays as it was, and a function that makes a new string returns the null string.
class Y_CORE_EXPORT YString {
public:
    /// The shared record. Debuggers read it in place, so its layout is fixed.
    struct Data {
        enum Flag : ushort {
            PropertiesKnown = 0x01, ///< the next two flags are valid
            SimpleText = 0x02,
            RightToLeft = 0x04,
            HasCachedCopy = 0x08, ///< ascii() or latin1() keeps a copy under this address
            CapacityReserved = 0x10,
        };

        YBasicAtomicInt ref;
        int alloc; ///< capacity in units, without the terminator
        int size;
        ushort *data; ///< `array`, or the caller's units after fromRawData()
        std::atomic<ushort> flags;
        ushort array[1]; ///< alloc + 1 units, with a 0 at `size`
    };

    /// The type of `YString::null`, which converts to the null string.
    struct Null {};
    static const Null null;

    enum SplitBehavior { KeepEmptyParts, SkipEmptyParts };

    enum SectionFlag {
        SectionDefault = 0,
        SkipEmptyFields = 0x1, ///< empty fields are not counted
        IncludeLeadingSeparator = 0x2,
        IncludeTrailingSeparator = 0x4,
        IgnoreSeparatorCase = 0x8,
    };
    using SectionFlags = YFlags<SectionFlag>;

    enum NormalizationForm { FormD, FormC, FormKD, FormKC };

    using value_type = YChar;
    using iterator = YChar *;
    using const_iterator = const YChar *;

    // Construction and assignment

    /// Makes the null string.
    YString() noexcept : d(&shared_null) { d->ref.ref(); }
    YString(const Null &) noexcept : YString() {}
    /// Copies `size` units. A null pointer gives the null string, a size below 1 the empty one.
    YString(const YChar *unicode, int size);
    /// Makes `size` copies of `ch`.
    YString(int size, YChar ch);
    YString(YChar ch) : YString(1, ch) {}
    /// Converts 8-bit text. A null pointer gives the null string, a null byte array the empty one.
    YString(const YLatin1String &text) : d(fromLatin1_helper(text.latin1(), -1)) {}
    YString(const char *text) : d(fromAscii_helper(text, -1)) {}
    YString(const YByteArray &bytes);
    YString(const YString &other) noexcept : d(other.d) { d->ref.ref(); }
    YString(YString &&other) noexcept : YString() { swap(other); }
    ~YString()
    {
        if (!d->ref.deref())
            free(d);
    }

    YString &operator=(const YString &other) noexcept { return *this = YString(other); }
    YString &operator=(YString &&other) noexcept
    {
        swap(other);
        return *this;
    }
    YString &operator=(const Null &) { return *this = YString(); }
    YString &operator=(YChar ch) { return *this = YString(ch); }
    YString &operator=(const YLatin1String &text) { return *this = YString(text); }
    YString &operator=(const char *text) { return *this = YString(text); }
    YString &operator=(const YByteArray &bytes) { return *this = YString(bytes); }
    void swap(YString &other) noexcept { std::swap(d, other.d); }

    /// Makes a string over the caller's units, which must outlive it and all its copies. They need
    /// no terminator and are never written to: a change copies them first.
    static YString fromRawData(const YChar *unicode, int size);

    // Size and capacity

    /// Return the number of UTF-16 units, not counting the terminator.
    int size() const { return d->size; }
    int length() const { return d->size; }
    int count() const { return d->size; }
    /// Returns the number of units that fit without a new allocation.
    int capacity() const { return d->alloc; }
    /// Returns whether this is the null string, which is also empty.
    bool isNull() const { return d == &shared_null; }
    /// Returns whether there are no units.
    bool isEmpty() const { return d->size == 0; }

    /// Makes this the null string.
    void clear();
    /// Sets the size, which is 0 when negative. New units are left unset.
    void resize(int size);
    /// Makes room for `size` units and keeps it, however short the text gets, until squeeze().
    void reserve(int size);
    /// Gives back the capacity beyond the size.
    void squeeze();
    /// Cuts off the units from `position` on, or the last `count` units.
    void truncate(int position);
    void chop(int count);
    /// Resizes, unless `size` is negative, and sets every unit to `ch`.
    YString &fill(YChar ch, int size = -1);

    // Access to the units

    /// Returns the unit at `i`, which must be inside the string.
    YChar at(int i) const { return d->data[i]; }
    YChar operator[](int i) const { return at(i); }
    YChar operator[](uint i) const { return at(int(i)); }
    /// Returns a writable reference to position `i`, which may lie past the end.
    inline YCharRef operator[](int i);
    inline YCharRef operator[](uint i);

    /// Return the units for reading. Those of a raw-data string have no terminator.
    const YChar *unicode() const { return reinterpret_cast<const YChar *>(d->data); }
    const YChar *constData() const { return unicode(); }
    const YChar *data() const { return unicode(); }
    const_iterator begin() const { return unicode(); }
    const_iterator end() const { return unicode() + d->size; }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }
    /// Returns the units followed by a 0 unit, for which a raw-data string takes its own copy.
    const ushort *utf16() const;

    /// Detach and return the units for writing, or null when there is no memory for the copy.
    YChar *data() { return reinterpret_cast<YChar *>(writableUnits()); }
    iterator begin() { return data(); }
    iterator end()
    {
        YChar *const first = data();
        return first ? first + d->size : nullptr;
    }

    /// Gives this string a record of its own when it is shared or refers to raw data.
    void detach() { writableUnits(); }
    bool isDetached() const { return d->ref == 1; }
    Data *&data_ptr() { return d; }

    /// Returns true when no unit belongs to a script that needs shaping.
    bool isSimpleText() const { return properties() & Data::SimpleText; }
    /// Returns true when the first unit with a strong direction reads from right to left.
    bool isRightToLeft() const { return properties() & Data::RightToLeft; }

    // Conversions

    /// Decode `size` bytes, or up to the first 0 when `size` is negative. A null pointer gives the
    /// null string. fromUtf8() skips a byte-order mark and gives U+FFFD for what is malformed.
    static YString fromLatin1(const char *text, int size = -1);
    static YString fromAscii(const char *text, int size = -1);
    static YString fromUtf8(const char *text, int size = -1);
    static YString fromLocal8Bit(const char *text, int size = -1);
    /// The same for wider units. A value above U+10FFFF becomes U+FFFD.
    static YString fromUtf16(const ushort *units, int size = -1);
    static YString fromWCharArray(const wchar_t *units, int size = -1);
    static YString fromUcs4(const uint *codePoints, int size = -1);

    /// Encode the string; Latin-1 has '?' for what it lacks. Without a codec, an empty string gives
    /// the null byte array.
    YByteArray toLatin1() const;
    YByteArray toAscii() const;
    YByteArray toUtf8() const;
    YByteArray toLocal8Bit() const;
    /// Returns the code points; a lone surrogate stands for itself.
    YVector<uint> toUcs4() const;
    /// Copies size() units, without a terminator, to `array` and returns their number.
    int toWCharArray(wchar_t *array) const;

    /// Resize to `size` and copy the units in, unless the pointer is null.
    YString &setUnicode(const YChar *unicode, int size);
    YString &setUtf16(const ushort *units, int size);

    // Comparison

    /// Return a negative number, 0 or a positive number as the first text sorts before, with or
    /// after the second, by code unit or by simple case folding.
    int compare(const YString &other, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    int compare(const YLatin1String &other, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    static int compare(const YString &a, const YString &b,
                       Yx::CaseSensitivity cs = Yx::CaseSensitive)
    {
        return a.compare(b, cs);
    }
    static int compare(const YString &a, const YLatin1String &b,
                       Yx::CaseSensitivity cs = Yx::CaseSensitive)
    {
        return a.compare(b, cs);
    }
    static int compare(const YLatin1String &a, const YString &b,
                       Yx::CaseSensitivity cs = Yx::CaseSensitive)
    {
        return -b.compare(a, cs);
    }

    /// The same in the order of the user's Windows locale.
    int localeAwareCompare(const YString &other) const;
    static int localeAwareCompare(const YString &a, const YString &b)
    {
        return a.localeAwareCompare(b);
    }

    /// Compare by code unit, with the operands in either order. For equality a byte array ends at
    /// its first 0 byte; for ordering all its bytes count.
    bool operator==(const YString &other) const;
    bool operator==(const YLatin1String &other) const { return compare(other) == 0; }
    bool operator==(const char *other) const;
    bool operator==(const YByteArray &other) const { return *this == YString(other); }
    std::strong_ordering operator<=>(const YString &other) const { return compare(other) <=> 0; }
    std::strong_ordering operator<=>(const YLatin1String &other) const
    {
        return compare(other) <=> 0;
    }
    std::strong_ordering operator<=>(const char *other) const { return *this <=> YString(other); }
    std::strong_ordering operator<=>(const YByteArray &other) const
    {
        return *this <=> fromAscii(other.constData(), other.size());
    }

    // Searching

    /// Return the first match at or after `from`, or -1. A negative `from` counts from the end.
    int indexOf(YChar ch, int from = 0, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    int indexOf(const YString &text, int from = 0,
                Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    int indexOf(const YLatin1String &text, int from = 0,
                Yx::CaseSensitivity cs = Yx::CaseSensitive) const;

    /// Return the last match that starts at or before `from`, or -1, also when `from` is outside
    /// the string. A negative `from` counts from the end.
    int lastIndexOf(YChar ch, int from = -1, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    int lastIndexOf(const YString &text, int from = -1,
                    Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    int lastIndexOf(const YLatin1String &text, int from = -1,
                    Yx::CaseSensitivity cs = Yx::CaseSensitive) const;

    /// Return whether there is a match anywhere.
    YBool contains(YChar ch, Yx::CaseSensitivity cs = Yx::CaseSensitive) const
    {
        return YBool(indexOf(ch, 0, cs) != -1);
    }
    YBool contains(const YString &text, Yx::CaseSensitivity cs = Yx::CaseSensitive) const
    {
        return YBool(indexOf(text, 0, cs) != -1);
    }

    /// Return the number of matches, overlapping ones included.
    int count(YChar ch, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    int count(const YString &text, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;

    /// Return whether the string starts or ends so. The null string does only with a null text.
    bool startsWith(const YString &text, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    bool startsWith(const YLatin1String &text, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    bool startsWith(const YChar &ch, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    bool endsWith(const YString &text, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    bool endsWith(const YLatin1String &text, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    bool endsWith(const YChar &ch, Yx::CaseSensitivity cs = Yx::CaseSensitive) const;

    // Editing. An argument may be this string itself, or a part of it.

    /// Add text at the end.
    YString &append(YChar ch);
    YString &append(const YString &text);
    YString &append(const YStringRef &text);
    YString &append(const YLatin1String &text);
    YString &append(const char *text) { return append(YString(text)); }
    YString &append(const YByteArray &bytes) { return append(YString(bytes)); }
    YString &operator+=(YChar ch) { return append(ch); }
    YString &operator+=(const YString &text) { return append(text); }
    YString &operator+=(const YStringRef &text) { return append(text); }
    YString &operator+=(const YLatin1String &text) { return append(text); }
    YString &operator+=(const char *text) { return append(text); }
    YString &operator+=(const YByteArray &bytes) { return append(bytes); }
    void push_back(YChar ch) { append(ch); }
    void push_back(const YString &text) { append(text); }

    /// Add text at the start.
    YString &prepend(YChar ch) { return insert(0, ch); }
    YString &prepend(const YString &text) { return insert(0, text); }
    YString &prepend(const char *text) { return prepend(YString(text)); }
    YString &prepend(const YByteArray &bytes) { return prepend(YString(bytes)); }
    void push_front(YChar ch) { prepend(ch); }
    void push_front(const YString &text) { prepend(text); }

    /// Insert text, filling a gap past the end with spaces. A negative position counts from the end
    /// for a single character; for longer text it changes nothing.
    YString &insert(int position, YChar ch);
    YString &insert(int position, const YChar *unicode, int size);
    YString &insert(int position, const YString &text)
    {
        return insert(position, text.unicode(), text.size());
    }
    YString &insert(int position, const YLatin1String &text);

    /// Removes up to `count` units at `position`, which counts from the end when negative.
    YString &remove(int position, int count);
    /// Remove every match, searching on from where the last one was.
    YString &remove(YChar ch, Yx::CaseSensitivity cs = Yx::CaseSensitive);
    YString &remove(YxPrivate::PlainChar auto ch, Yx::CaseSensitivity cs)
    {
        return remove(YChar(ch), cs);
    }
    YString &remove(const YString &text, Yx::CaseSensitivity cs = Yx::CaseSensitive);

    /// Replace up to `count` units (none when negative) at `position`, which must be from 0 to the
    /// size for anything to change.
    YString &replace(int position, int count, const YChar *after, int afterSize);
    YString &replace(int position, int count, YChar after);
    YString &replace(int position, int count, const YString &after);

    /// Replace every match, left to right and without overlap, in the text as it is at the call.
    /// An empty `before` matches at every position.
    YString &replace(YChar before, YChar after, Yx::CaseSensitivity cs = Yx::CaseSensitive);
    template <YxPrivate::PlainChar Char>
    YString &replace(Char before, Char after, Yx::CaseSensitivity cs)
    {
        return replace(YChar(before), YChar(after), cs);
    }
    YString &replace(YChar before, const YString &after,
                     Yx::CaseSensitivity cs = Yx::CaseSensitive);
    YString &replace(YChar before, const YLatin1String &after,
                     Yx::CaseSensitivity cs = Yx::CaseSensitive);
    YString &replace(const YChar *before, int beforeSize, const YChar *after, int afterSize,
                     Yx::CaseSensitivity cs = Yx::CaseSensitive);
    YString &replace(const YString &before, const YString &after,
                     Yx::CaseSensitivity cs = Yx::CaseSensitive);
    YString &replace(const YString &before, const YLatin1String &after,
                     Yx::CaseSensitivity cs = Yx::CaseSensitive);
    YString &replace(const YLatin1String &before, const YString &after,
                     Yx::CaseSensitivity cs = Yx::CaseSensitive);
    YString &replace(const YLatin1String &before, const YLatin1String &after,
                     Yx::CaseSensitivity cs = Yx::CaseSensitive);

    // Parts and variants of the text

    /// Return the first or last `count` units; all of them when `count` is negative.
    [[nodiscard]] YString left(int count) const;
    [[nodiscard]] YString right(int count) const;
    /// Returns what the string has of the `count` units at `position` (negative `count`: all the
    /// rest), and the null string when `position` is at or past the end.
    [[nodiscard]] YString mid(int position, int count = -1) const;
    /// The same parts as references into this object, which must outlive them.
    [[nodiscard]] YStringRef leftRef(int count) const;
    [[nodiscard]] YStringRef rightRef(int count) const;
    [[nodiscard]] YStringRef midRef(int position, int count = -1) const;

    /// Return the text padded to `width`; with `truncate`, a longer text keeps its first units.
    [[nodiscard]] YString leftJustified(int width, YChar fill = u' ', bool truncate = false) const;
    [[nodiscard]] YString rightJustified(int width, YChar fill = u' ', bool truncate = false) const;
    /// Returns the text `times` times over; the null string for 0 times or fewer.
    [[nodiscard]] YString repeated(int times) const;
    /// Returns the text without white space at its ends.
    [[nodiscard]] YString trimmed() const;
    /// Returns the trimmed text with each inner run of white space made one space.
    [[nodiscard]] YString simplified() const;

    /// Return the text in another case, which may be longer: U+00DF becomes "SS".
    [[nodiscard]] YString toLower() const;
    [[nodiscard]] YString toUpper() const;
    /// Returns the text under simple case folding, which keeps its length.
    [[nodiscard]] YString toCaseFolded() const;
    /// Returns the text in a normalization form, as an older version of Unicode would if asked.
    [[nodiscard]] YString normalized(NormalizationForm form,
                                     YChar::UnicodeVersion version = YChar::Version5_0) const;

    /// Return the parts between the separators. An empty last part is the null string.
    [[nodiscard]] YStringList split(const YString &separator,
                                    SplitBehavior behavior = KeepEmptyParts,
                                    Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    [[nodiscard]] YStringList split(const YChar &separator, SplitBehavior behavior = KeepEmptyParts,
                                    Yx::CaseSensitivity cs = Yx::CaseSensitive) const;
    /// Return the fields `start` to `end`, both included, with the separators between them.
    /// Negative numbers count from the last field. Without such fields the result is null.
    [[nodiscard]] YString section(const YString &separator, int start, int end = -1,
                                  SectionFlags flags = SectionDefault) const;
    [[nodiscard]] YString section(YChar separator, int start, int end = -1,
                                  SectionFlags flags = SectionDefault) const
    {
        return section(YString(separator), start, end, flags);
    }

    // Regular expressions. The results of a search are left in a `pattern` that is not const.

    /// Return what YRegExp::indexIn() and YRegExp::lastIndexIn() do for this string.
    int indexOf(const YRegExp &pattern, int from = 0) const;
    int indexOf(YRegExp &pattern, int from = 0) const;
    int lastIndexOf(const YRegExp &pattern, int from = -1) const;
    int lastIndexOf(YRegExp &pattern, int from = -1) const;
    /// Return whether there is a match anywhere.
    YBool contains(const YRegExp &pattern) const { return YBool(indexOf(pattern) != -1); }
    YBool contains(YRegExp &pattern) const { return YBool(indexOf(pattern) != -1); }
    /// Returns the number of matches, overlapping ones included; 0 for an empty string.
    int count(const YRegExp &pattern) const;

    /// Replaces every match, left to right and without overlap. In `after`, "\1" to "\99" stand for
    /// the text of that group of the pattern, if it has so many.
    YString &replace(const YRegExp &pattern, const YString &after);
    /// Removes every match.
    YString &remove(const YRegExp &pattern) { return replace(pattern, YString()); }

    /// Returns the parts between the matches. An empty last part is the null string.
    [[nodiscard]] YStringList split(const YRegExp &separator,
                                    SplitBehavior behavior = KeepEmptyParts) const;
    /// Returns the fields `start` to `end` as for a text separator, except that negative numbers
    /// count empty fields too. The flags, not the pattern, say whether case matters.
    [[nodiscard]] YString section(const YRegExp &separator, int start, int end = -1,
                                  SectionFlags flags = SectionDefault) const;

    // Numbers

    /// Return the text of a number in the C locale. `base` must be from 2 to 36; outside base 10 a
    /// negative number is written as its 64-bit two's complement.
    static YString number(int value, int base = 10);
    static YString number(uint value, int base = 10);
    static YString number(long value, int base = 10);
    static YString number(ulong value, int base = 10);
    static YString number(yint64 value, int base = 10);
    static YString number(yuint64 value, int base = 10);
    /// `format` is 'e', 'f' or 'g' as for printf(), or the capital letter for upper-case text.
    static YString number(double value, char format = 'g', int precision = 6);

    /// Assign what number() returns.
    YString &setNum(short value, int base = 10);
    YString &setNum(ushort value, int base = 10);
    YString &setNum(int value, int base = 10);
    YString &setNum(uint value, int base = 10);
    YString &setNum(long value, int base = 10);
    YString &setNum(ulong value, int base = 10);
    YString &setNum(yint64 value, int base = 10);
    YString &setNum(yuint64 value, int base = 10);
    YString &setNum(float value, char format = 'g', int precision = 6);
    YString &setNum(double value, char format = 'g', int precision = 6);

    /// Read a number without group separators, in the default locale or else in the C locale. Text
    /// that is no number, or one out of range, gives 0. `*ok` receives the success.
    short toShort(bool *ok = nullptr, int base = 10) const;
    ushort toUShort(bool *ok = nullptr, int base = 10) const;
    int toInt(bool *ok = nullptr, int base = 10) const;
    uint toUInt(bool *ok = nullptr, int base = 10) const;
    long toLong(bool *ok = nullptr, int base = 10) const;
    ulong toULong(bool *ok = nullptr, int base = 10) const;
    yint64 toLongLong(bool *ok = nullptr, int base = 10) const;
    yuint64 toULongLong(bool *ok = nullptr, int base = 10) const;
    /// Rounds to the nearest float: a number that rounds to infinity does not fit.
    float toFloat(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;

    // Formatting

    /// Return a copy in which `value` replaces each of the lowest-numbered escapes, "%0" to "%99".
    /// It is padded to `width` on the left, or on the right when `width` is negative. "%L1" writes
    /// a number in the default locale. Without an escape they warn and return the string as it is.
    [[nodiscard]] YString arg(const YString &value, int width = 0, YChar fill = u' ') const;
    [[nodiscard]] YString arg(YChar value, int width = 0, YChar fill = u' ') const;
    template <YxPrivate::PlainChar Char, std::convertible_to<YChar> Fill = YChar>
    [[nodiscard]] YString arg(Char value, int width = 0, Fill fill = u' ') const
    {
        // A char counts as Latin-1 here, whatever the codec for C strings.
        return arg(YChar(uint(std::make_unsigned_t<Char>(value))), width, YChar(fill));
    }
    [[nodiscard]] YString arg(short value, int width = 0, int base = 10, YChar fill = u' ') const;
    [[nodiscard]] YString arg(ushort value, int width = 0, int base = 10, YChar fill = u' ') const;
    [[nodiscard]] YString arg(int value, int width = 0, int base = 10, YChar fill = u' ') const;
    [[nodiscard]] YString arg(uint value, int width = 0, int base = 10, YChar fill = u' ') const;
    [[nodiscard]] YString arg(long value, int width = 0, int base = 10, YChar fill = u' ') const;
    [[nodiscard]] YString arg(ulong value, int width = 0, int base = 10, YChar fill = u' ') const;
    [[nodiscard]] YString arg(yint64 value, int width = 0, int base = 10, YChar fill = u' ') const;
    [[nodiscard]] YString arg(yuint64 value, int width = 0, int base = 10, YChar fill = u' ') const;
    [[nodiscard]] YString arg(std::floating_point auto value, int width = 0, char format = 'g',
                              int precision = -1, YChar fill = u' ') const
    {
        return realArg(value, width, format, precision, fill);
    }

    /// Replaces the lowest-numbered escapes (up to "%999") by two to nine strings in one pass, so
    /// that escapes inside those strings are left alone.
    template <std::convertible_to<YString>... Texts>
    requires(sizeof...(Texts) <= 7) [[nodiscard]] YString
        arg(const YString &first, const YString &second, const Texts &...more) const
    {
        return multiArg({first, second, YString(more)...});
    }

    /// Replace the text by one formatted as by printf(), in the C locale. The format is Latin-1,
    /// "%s" takes UTF-8 and "%ls" UTF-16. A malformed escape is copied as text.
    YString &sprintf(const char *format, ...);
    YString &vsprintf(const char *format, va_list arguments);

    // Older names, kept for source compatibility

    /// Return a 0-terminated 8-bit copy that lasts until the string is changed or destroyed, or
    /// until another of these calls yields different bytes for it.
    const char *ascii() const { return ascii_helper(); }
    const char *latin1() const { return latin1_helper(); }
    /// Implicit for callers only, so that the library never narrows text by accident.
    explicit(Y_IS_BUILDING_CORE) operator const char *() const { return ascii_helper(); }

    /// Returns the unit at `i` for writing, first growing the string to `i` units when shorter.
    YChar &ref(uint i);

    YByteArray utf8() const { return toUtf8(); }
    YByteArray local8Bit() const { return toLocal8Bit(); }
    const ushort *ucs2() const { return utf16(); }
    static YString fromUcs2(const ushort *units, int size = -1) { return fromUtf16(units, size); }
    YString &setAscii(const char *text, int size = -1) { return *this = fromAscii(text, size); }
    YString &setLatin1(const char *text, int size = -1) { return *this = fromLatin1(text, size); }
    YString &setUnicodeCodes(const yuint16 *units, int size) { return setUtf16(units, size); }
    void setLength(int size) { resize(size); }
    YString copy() const { return *this; }
    YString lower() const { return toLower(); }
    YString upper() const { return toUpper(); }
    YString stripWhiteSpace() const { return trimmed(); }
    YString simplifyWhiteSpace() const { return simplified(); }
    YString leftJustify(int width, YChar fill = u' ', bool truncate = false) const;
    YString rightJustify(int width, YChar fill = u' ', bool truncate = false) const;
    int find(YChar ch, int from = 0, bool caseSensitive = true) const;
    int find(const YString &text, int from = 0, bool caseSensitive = true) const;
    int findRev(YChar ch, int from = -1, bool caseSensitive = true) const;
    int findRev(const YString &text, int from = -1, bool caseSensitive = true) const;
    int find(const YRegExp &pattern, int from = 0) const { return indexOf(pattern, from); }
    int find(YRegExp &pattern, int from = 0) const { return indexOf(pattern, from); }
    int findRev(const YRegExp &pattern, int from = -1) const { return lastIndexOf(pattern, from); }
    int findRev(YRegExp &pattern, int from = -1) const { return lastIndexOf(pattern, from); }
    YBool contains(YChar ch, bool caseSensitive) const;
    YBool contains(const YString &text, bool caseSensitive) const;
    bool startsWith(const YString &text, bool caseSensitive) const;
    bool endsWith(const YString &text, bool caseSensitive) const;
    YString &remove(YChar ch, bool caseSensitive);
    YString &remove(YxPrivate::PlainChar auto ch, std::same_as<bool> auto caseSensitive)
    {
        return remove(YChar(ch), caseSensitive);
    }
    YString &remove(const YString &text, bool caseSensitive);
    /// Only a real bool selects these, so that `replace(3, 0, "text")` is not ambiguous.
    YString &replace(YChar before, const YString &after, std::same_as<bool> auto caseSensitive)
    {
        return replace(before, after, sensitivity(caseSensitive));
    }
    YString &replace(const YString &before, const YString &after,
                     std::same_as<bool> auto caseSensitive)
    {
        return replace(before, after, sensitivity(caseSensitive));
    }

private:
    friend class YChar;
    friend class YCharRef;
    friend class YStringRef;
    friend class YTextCodec;

    static constexpr ushort PropertyFlags =
        Data::PropertiesKnown | Data::SimpleText | Data::RightToLeft;

    /// Adopts a reference to `record`.
    YString(Data *record, int) noexcept : d(record) {}

    static constexpr Yx::CaseSensitivity sensitivity(bool caseSensitive)
    {
        return caseSensitive ? Yx::CaseSensitive : Yx::CaseInsensitive;
    }

    bool isWritable() const { return d->ref == 1 && d->data == d->array; }

    /// Only for a record that is not shared, whose flags no other thread can be setting.
    void forgetProperties()
    {
        constexpr auto relaxed = std::memory_order_relaxed;
        d->flags.store(d->flags.load(relaxed) & ~PropertyFlags, relaxed);
    }

    /// Prepares a change of the units and returns them, or null when they cannot be detached.
    char16_t *writableUnits()
    {
        if (!isWritable() && !realloc())
            return nullptr;
        forgetProperties();
        return reinterpret_cast<char16_t *>(d->data);
    }

    static int grow(int size);
    static void free(Data *record);
    bool realloc(int alloc);
    bool realloc() { return realloc(d->size); }
    char16_t *makeRoom(yint64 size);
    void setSize(int size);
    void setUnit(int position, YChar ch);
    /// Takes a write through a reference to a unit for which there was no memory.
    static YChar &discardedUnit();
    ushort properties() const;
    ushort updateProperties() const;
    YString &splice(int position, int count, std::u16string_view text);
    YString &replace_helper(std::u16string_view before, std::u16string_view after,
                            Yx::CaseSensitivity cs);
    // Each real reaches the library as it is: widening or narrowing it in the caller's code would
    // happen under the caller's floating-point settings.
    YString realArg(float value, int width, char format, int precision, YChar fill) const;
    YString realArg(double value, int width, char format, int precision, YChar fill) const;
    YString realArg(long double value, int width, char format, int precision, YChar fill) const;
    YString multiArg(std::initializer_list<YString> values) const;
    const char *ascii_helper() const;
    const char *latin1_helper() const;
    static Data *fromLatin1_helper(const char *text, int size);
    static Data *fromAscii_helper(const char *text, int size);
    static int compare_helper(const YChar *a, int aSize, const YChar *b, int bSize,
                              Yx::CaseSensitivity cs);
    static int compare_helper(const YChar *a, int aSize, YLatin1String b, Yx::CaseSensitivity cs);

    static Data shared_null;
    static Data shared_empty;
    static YTextCodec *codecForCStrings;

    // Mutable for utf16() alone, which swaps raw data for a terminated copy.
    mutable Data *d;
};

Y_DECLARE_FLAG_OPERATORS(YString::SectionFlags)
Y_DECLARE_MOVABLE_TYPE(YString);

/// One position of a YString, which must outlive it; it has all the queries of YChar.
///
/// Past the end it reads as 0, and writing there first pads the string with spaces. The position
/// must not be negative.
class Y_CORE_EXPORT YCharRef : public YxPrivate::CharQueries<YCharRef> {
public:
    YCharRef(const YCharRef &) = default;

    operator YChar() const { return m_index < m_string.size() ? m_string.at(m_index) : YChar(); }

    /// Store a unit, made from the value as YChar's constructors make it.
    YCharRef &operator=(YChar ch)
    {
        m_string.setUnit(m_index, ch);
        return *this;
    }
    YCharRef &operator=(const YCharRef &other) { return *this = YChar(other); }

    using CharQueries::unicode;
    /// Returns the unit for writing, as a write through this reference finds it: the string is
    /// detached first and, past its end, padded with spaces up to and with the position.
    ushort &unicode();

    /// Replace the low or the high byte of the unit.
    void setCell(uchar cell) { *this = YChar(cell, row()); }
    void setRow(uchar row) { *this = YChar(cell(), row); }

private:
    friend class YString;

    YCharRef(YString &string, int index) : m_string(string), m_index(index) {}

    YString &m_string;
    int m_index;
};

inline YCharRef YString::operator[](int i)
{
    return {*this, i};
}

inline YCharRef YString::operator[](uint i)
{
    return {*this, int(i)};
}

/// Return the two texts joined.
inline YString operator+(YString a, const YString &b)
{
    return std::move(a += b);
}

inline YString operator+(YString a, YChar b)
{
    return std::move(a += b);
}

inline YString operator+(YString a, YxPrivate::PlainChar auto b)
{
    return std::move(a += b);
}

inline YString operator+(YString a, const char *b)
{
    return std::move(a += b);
}

inline YString operator+(YString a, const YByteArray &b)
{
    return std::move(a += b);
}

inline YString operator+(YChar a, const YString &b)
{
    return YString(a) + b;
}

inline YString operator+(YxPrivate::PlainChar auto a, const YString &b)
{
    return YString(YChar(a)) + b;
}

inline YString operator+(const char *a, const YString &b)
{
    return YString(a) + b;
}

inline YString operator+(const YByteArray &a, const YString &b)
{
    return YString(a) + b;
}

/// Compare Latin-1 text with a C string, which goes through the codec for C strings.
inline bool operator==(const YLatin1String &a, const char *b)
{
    return YString(b) == a;
}

inline std::strong_ordering operator<=>(const YLatin1String &a, const char *b)
{
    return YString::compare(a, YString(b)) <=> 0;
}

/// Returns the hash of the units. Compiled-in resources store it, so it never changes.
Y_CORE_EXPORT uint yHash(const YString &text);

} // namespace Tovrane
