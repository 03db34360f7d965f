// The searching members of the byte array, and the matcher.

#include <tovrane/core/byte_array.h>
#include <tovrane/core/byte_array_matcher.h>

#include "core/bytes/byte_view.h"
#include "core/bytes/skip_table.h"
#include "core/bytes/units.h"

#include <algorithm>

namespace Tovrane {
namespace {

using bytes::view;

// Maps "not found" to the -1 that the public members return.
int toIndex(std::size_t position)
{
    return position == std::string_view::npos ? -1 : int(position);
}

int findForward(std::string_view text, int from, std::string_view pattern)
{
    const int size = int(text.size());
    // A negative start counts from the end and stops at the beginning: in 5 bytes, -2 becomes 3
    // and -9 becomes 0. This must come before the matcher, which takes a negative start as 0.
    if (from < 0)
        from = std::max(from + size, 0);
    if (units::skipTablePays(size - from, int(pattern.size())))
        return YByteArrayMatcher(pattern.data(), int(pattern.size()))
            .indexIn(text.data(), size, from);
    // A start beyond the end finds nothing here, not even an empty pattern.
    return toIndex(text.find(pattern, from));
}

int findBackward(std::string_view text, int from, std::string_view pattern)
{
    const int size = int(text.size());
    // For a pattern of one byte, -1 means the last byte, -2 the one before it, and a start before
    // the text finds nothing. A start past the end searches from the last byte.
    if (pattern.size() == 1) {
        const int start = from < 0 ? from + size : from;
        return start < 0 ? -1 : toIndex(text.rfind(pattern.front(), start));
    }
    // Longer and empty patterns treat every negative start as the end of the text, and a start
    // past the end finds nothing. A match must begin at or before the start but may reach beyond
    // it.
    return from > size ? -1 : toIndex(text.rfind(pattern, from < 0 ? size : from));
}

int countOverlapping(std::string_view text, std::string_view pattern)
{
    // An empty pattern matches before each byte and once at the end, so 3 bytes give 4.
    if (pattern.empty())
        return int(text.size()) + 1;
    // One matcher serves all the searches, so its table is built once.
    const YByteArrayMatcher matcher(pattern.data(), int(pattern.size()));
    return int(units::countMatches(text, 1, [&](std::string_view rest, int from) {
        return matcher.indexIn(rest.data(), int(rest.size()), from);
    }));
}

} // namespace

// Passing the byte with a length of 1 lets a 0 byte be searched for too.
int YByteArray::indexOf(char byte, int from) const
{
    return findForward(view(*this), from, {&byte, 1});
}

// The pattern ends at its first 0 byte; the overload for arrays goes by size and can look for 0
// bytes.
int YByteArray::indexOf(const char *pattern, int from) const
{
    return findForward(view(*this), from, view(pattern));
}

int YByteArray::indexOf(const YByteArray &pattern, int from) const
{
    return findForward(view(*this), from, view(pattern));
}

// The length of 1 leads to the one-byte branch of findBackward, with its reading of negative
// starts.
int YByteArray::lastIndexOf(char byte, int from) const
{
    return findBackward(view(*this), from, {&byte, 1});
}

int YByteArray::lastIndexOf(const char *pattern, int from) const
{
    return findBackward(view(*this), from, view(pattern));
}

int YByteArray::lastIndexOf(const YByteArray &pattern, int from) const
{
    return findBackward(view(*this), from, view(pattern));
}

int YByteArray::count(char byte) const
{
    return int(std::count(begin(), end(), byte));
}

int YByteArray::count(const char *pattern) const
{
    return countOverlapping(view(*this), view(pattern));
}

int YByteArray::count(const YByteArray &pattern) const
{
    return countOverlapping(view(*this), view(pattern));
}

bool YByteArray::startsWith(char byte) const
{
    return view(*this).starts_with(byte);
}

// A null or empty prefix gives true, since each text starts with the empty one.
bool YByteArray::startsWith(const char *prefix) const
{
    return view(*this).starts_with(view(prefix));
}

bool YByteArray::startsWith(const YByteArray &prefix) const
{
    return view(*this).starts_with(view(prefix));
}

bool YByteArray::endsWith(char byte) const
{
    return view(*this).ends_with(byte);
}

// As with startsWith, a null or empty suffix gives true.
bool YByteArray::endsWith(const char *suffix) const
{
    return view(*this).ends_with(view(suffix));
}

bool YByteArray::endsWith(const YByteArray &suffix) const
{
    return view(*this).ends_with(view(suffix));
}

// Stores the pointer itself, so the caller's bytes must outlive the matcher's use of them. The
// table is built from the same bytes, which must not change afterwards.
YByteArrayMatcher::YByteArrayMatcher(const char *pattern, int length)
    : m_bytes(pattern), m_length(length)
{
    units::buildSkipTable(m_skipTable, view(m_bytes, m_length));
}

YByteArrayMatcher::YByteArrayMatcher(const YByteArray &pattern)
    : YByteArrayMatcher(pattern.constData(), pattern.size())
{
    // Assigned in the body because a delegating constructor can't initialise members as well.
    m_pattern = pattern;
}

// Replacing the whole object keeps pointer, length and skip table in step; a table from another
// pattern would give wrong skips.
void YByteArrayMatcher::setPattern(const YByteArray &pattern)
{
    *this = YByteArrayMatcher(pattern);
}

YByteArray YByteArrayMatcher::pattern() const
{
    // If m_bytes is the buffer of m_pattern, that array is returned. Otherwise the matcher was
    // given plain bytes, and an array is made from them.
    const bool holdsBytes = m_bytes == m_pattern.constData();
    return holdsBytes ? m_pattern : YByteArray(m_bytes, m_length);
}

int YByteArrayMatcher::indexIn(const YByteArray &text, int from) const
{
    return indexIn(text.constData(), text.size(), from);
}

// A negative start means 0 here and does not count from the end as in YByteArray::indexOf.
int YByteArrayMatcher::indexIn(const char *text, int length, int from) const
{
    return units::skipTableFind(view(text, length), std::max(from, 0), view(m_bytes, m_length),
                                m_skipTable);
}

} // namespace Tovrane
