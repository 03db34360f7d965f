#pragma once

#include <tovrane/core/string.h>

namespace Tovrane {

/// A run of units inside a YString, named without copying it.
///
/// The reference neither keeps the string alive nor is checked against its size, and it reads the
/// units at the moment of use: the string must outlive it and stay long enough.
class Y_CORE_EXPORT YStringRef {
public:
    /// Makes the null reference, which has no string and reads as empty.
    constexpr YStringRef() = default;
    constexpr YStringRef(const YString *string, int position, int size)
        : m_string(string), m_position(position), m_size(size)
    {}
    /// Refers to the whole of `string`, which may be null.
    YStringRef(const YString *string) : YStringRef(string, 0, string ? string->size() : 0) {}
    YStringRef &operator=(const YString *string) { return *this = YStringRef(string); }

    const YString *string() const { return m_string; }
    int position() const { return m_position; }
    int size() const { return m_size; }
    int count() const { return m_size; }
    int length() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    /// Returns true when there is no string or the string is null.
    bool isNull() const { return !m_string || m_string->isNull(); }
    void clear() { *this = YStringRef(); }

    /// Return the first unit; for the null reference, a 0 unit.
    const YChar *unicode() const
    {
        return m_string ? m_string->unicode() + m_position
                        : reinterpret_cast<const YChar *>(YString::shared_null.array);
    }
    const YChar *data() const { return unicode(); }
    const YChar *constData() const { return unicode(); }
    /// Returns the unit at `i`, which must be inside the reference.
    YChar at(int i) const { return unicode()[i]; }

    /// Returns the units as a string; the null string for the null reference.
    YString toString() const;
    /// Appends the units to `string` and returns a reference to them there.
    YStringRef appendTo(YString *string) const;

    /// Compare as YString::compare() does.
    int compare(const YStringRef &other, Yx::CaseSensitivity cs = Yx::CaseSensitive) const
    {
        return YString::compare_helper(unicode(), m_size, other.unicode(), other.m_size, cs);
    }
    int compare(const YString &other, Yx::CaseSensitivity cs = Yx::CaseSensitive) const
    {
        return compare(YStringRef(&other), cs);
    }
    int compare(YLatin1String other, Yx::CaseSensitivity cs = Yx::CaseSensitive) const
    {
        return YString::compare_helper(unicode(), m_size, other, cs);
    }
    static int compare(const YStringRef &a, const YStringRef &b,
                       Yx::CaseSensitivity cs = Yx::CaseSensitive)
    {
        return a.compare(b, cs);
    }
    static int compare(const YStringRef &a, const YString &b,
                       Yx::CaseSensitivity cs = Yx::CaseSensitive)
    {
        return a.compare(b, cs);
    }
    static int compare(const YStringRef &a, YLatin1String b,
                       Yx::CaseSensitivity cs = Yx::CaseSensitive)
    {
        return a.compare(b, cs);
    }

    /// Compare as YString::localeAwareCompare() does.
    int localeAwareCompare(const YStringRef &other) const;
    int localeAwareCompare(const YString &other) const { return localeAwareCompare(&other); }
    static int localeAwareCompare(const YStringRef &a, const YStringRef &b)
    {
        return a.localeAwareCompare(b);
    }
    static int localeAwareCompare(const YStringRef &a, const YString &b)
    {
        return a.localeAwareCompare(b);
    }

private:
    const YString *m_string = nullptr;
    int m_position = 0;
    int m_size = 0;
};

/// Compare by code unit, with the operands in either order.
inline bool operator==(const YStringRef &a, const YStringRef &b)
{
    return a.size() == b.size() && a.compare(b) == 0;
}

inline bool operator==(const YString &a, const YStringRef &b)
{
    return YStringRef(&a) == b;
}

inline bool operator==(const YLatin1String &a, const YStringRef &b)
{
    return b.compare(a) == 0;
}

inline std::strong_ordering operator<=>(const YStringRef &a, const YStringRef &b)
{
    return a.compare(b) <=> 0;
}

/// Returns the hash that a string of the same units has.
Y_CORE_EXPORT uint yHash(const YStringRef &text);

} // namespace Tovrane
