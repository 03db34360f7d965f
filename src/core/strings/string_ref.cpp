/*
 * Implements references to a part of a string, which hold a pointer to the string, a position and
 * a size. The string must therefore outlive them. Units are copied only when a reference is turned
 * into a string or appended to one.
 */
#include <tovrane/core/string_ref.h>

#include "core/strings/search.h"
#include "windows/family.h"

#include <tovrane/core/hash_functions.h>

#include <windows.h>

namespace Tovrane {
namespace {

/// Returns what CompareString() says in the user's locale.
int collate(const YStringRef &a, const YStringRef &b)
{
    const LCID locale = GetUserDefaultLCID();
    // The Unicode function does no real work on DOS-based Windows, so the text goes through the
    // local 8-bit encoding there. Sizes are passed because a part has no terminator of its own.
    if (windows::isDosBased()) {
        const YByteArray first = a.toString().toLocal8Bit();
        const YByteArray second = b.toString().toLocal8Bit();
        return CompareStringA(locale, 0, first, first.size(), second, second.size());
    }
    return CompareStringW(locale, 0, reinterpret_cast<const wchar_t *>(a.unicode()), a.size(),
                          reinterpret_cast<const wchar_t *>(b.unicode()), b.size());
}

} // namespace

YString YStringRef::toString() const
{
    if (!m_string)
        return {};
    if (m_position == 0 && m_size > 0 && m_size == m_string->size())
        return *m_string;
    return {unicode(), m_size};
}

YStringRef YStringRef::appendTo(YString *string) const
{
    if (!string)
        return {};
    const int start = string->size();
    // The size of the new reference is measured after the insertion, so it is empty if nothing was
    // added.
    string->insert(start, unicode(), m_size);
    return {string, start, string->size() - start};
}

int YStringRef::localeAwareCompare(const YStringRef &other) const
{
    // CompareString() rejects null pointers, which an empty reference may have.
    if (isEmpty() || other.isEmpty())
        return compare(other);
    const int order = collate(*this, other);
    // Maps 3, 1 and 2 to 1, -1 and 0; the 0 of a failed call also gives 0.
    return (order == CSTR_GREATER_THAN) - (order == CSTR_LESS_THAN);
}

uint yHash(const YStringRef &text)
{
    return YxPrivate::hashUnits(strings::view(text).data(), text.size());
}

YStringRef YString::leftRef(int count) const
{
    return {this, 0, count < 0 ? size() : std::min(count, size())};
}

YStringRef YString::rightRef(int count) const
{
    const int taken = leftRef(count).size();
    return {this, size() - taken, taken};
}

YStringRef YString::midRef(int position, int count) const
{
    // A position equal to the size gives the null reference too, not an empty one at the end.
    if (isNull() || position >= size())
        return {};
    const units::Range part = units::clip(size(), position, count);
    return {this, part.start, part.size};
}

} // namespace Tovrane
