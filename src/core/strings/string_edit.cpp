// The members of YString that change its text in place.

#include <tovrane/core/string.h>

#include "core/strings/search.h"

namespace Tovrane {
namespace {

using strings::View;
using strings::view;

/// When `argument` lies in the record of `string`, returns another reference to that record. While
/// it lives, a change to the string goes to a new record and leaves the argument alone.
std::optional<YString> keepAlive(const YString &string, View argument)
{
    if (units::overlap(View(view(string).data(), string.capacity()), argument))
        return string;
    return std::nullopt;
}

} // namespace

/// Replaces the `count` units at `position`, all inside the string, by `text`. A position past the
/// end is reached with spaces.
YString &YString::splice(int position, int count, View text)
{
    const auto alive = keepAlive(*this, text);
    const int oldSize = size();
    const yint64 newSize = yint64(std::max(position, oldSize)) - count + yint64(text.size());
    if (char16_t *const out = makeRoom(newSize)) {
        units::splice(out, oldSize, position, count, text);
        setSize(int(newSize));
    }
    return *this;
}

void YString::setUnit(int position, YChar ch)
{
    if (position >= size())
        insert(position, ch);
    else if (YChar *const units = data())
        units[position] = ch;
}

YChar &YString::discardedUnit()
{
    static constinit YChar discarded;
    return discarded;
}

ushort &YCharRef::unicode()
{
    if (m_index >= m_string.size())
        m_string.setUnit(m_index, u' ');
    YChar *const units = m_index < m_string.size() ? m_string.data() : nullptr;
    return (units ? units[m_index] : YString::discardedUnit()).unicode();
}

YString &YString::setUnicode(const YChar *unicode, int size)
{
    const View text = view(unicode, size);
    const auto alive = keepAlive(*this, text);
    resize(size);
    if (text.empty() || d->size != size)
        return *this;
    if (char16_t *const out = writableUnits())
        units::put(out, text);
    return *this;
}

YString &YString::setUtf16(const ushort *units, int size)
{
    return setUnicode(reinterpret_cast<const YChar *>(units), size);
}

YString &YString::append(YChar ch)
{
    if (char16_t *const out = makeRoom(yint64(size()) + 1)) {
        out[d->size++] = ch.unicode();
        out[d->size] = 0;
    }
    return *this;
}

YString &YString::append(const YString &text)
{
    if (text.isNull())
        return *this;
    return isNull() ? *this = text : splice(size(), 0, view(text));
}

YString &YString::append(const YStringRef &text)
{
    return text.string() ? splice(size(), 0, view(text)) : *this;
}

YString &YString::append(const YLatin1String &text)
{
    if (!text.latin1())
        return *this;
    const std::string_view bytes = view(text);
    if (char16_t *const out = makeRoom(yint64(size()) + yint64(bytes.size())))
        setSize(int(strings::widen(out + size(), bytes) - out));
    return *this;
}

YString &YString::insert(int position, YChar ch)
{
    return insert(position < 0 ? position + size() : position, &ch, 1);
}

YString &YString::insert(int position, const YChar *unicode, int size)
{
    const View text = view(unicode, size);
    return position < 0 || text.empty() ? *this : splice(position, 0, text);
}

YString &YString::insert(int position, const YLatin1String &text)
{
    const strings::Widened wide(text);
    return position < 0 || wide.view().empty() ? *this : splice(position, 0, wide.view());
}

YString &YString::remove(int position, int count)
{
    if (position < 0)
        position += size();
    if (position < 0 || position >= size() || count <= 0)
        return *this;
    if (count < size() - position)
        return splice(position, count, {});
    resize(position);
    return *this;
}

YString &YString::remove(YChar ch, Yx::CaseSensitivity cs)
{
    return replace_helper(view(&ch, 1), {}, cs);
}

YString &YString::remove(const YString &text, Yx::CaseSensitivity cs)
{
    return replace_helper(view(text), {}, cs);
}

YString &YString::replace(int position, int count, const YChar *after, int afterSize)
{
    if (position < 0 || position > size())
        return *this;
    return splice(position, std::clamp(count, 0, size() - position), view(after, afterSize));
}

YString &YString::replace(int position, int count, YChar after)
{
    return replace(position, count, &after, 1);
}

YString &YString::replace(int position, int count, const YString &after)
{
    return replace(position, count, after.unicode(), after.size());
}

/// Replaces every match in linear time, whatever their number.
YString &YString::replace_helper(View before, View after, Yx::CaseSensitivity cs)
{
    const strings::Finder find(before, cs, size());
    if ((before.empty() && after.empty()) || find(view(*this), 0) < 0)
        return *this;

    const auto beforeAlive = keepAlive(*this, before);
    const auto afterAlive = keepAlive(*this, after);
    const int beforeSize = int(before.size());
    const int gain = int(after.size()) - beforeSize;
    const yint64 growth = gain > 0 ? gain * units::countMatches(view(*this), beforeSize, find) : 0;
    char16_t *const out = makeRoom(size() + growth);
    if (!out)
        return *this;
    resize(units::replaceMatches(out, size(), int(growth), beforeSize, after, find));
    return *this;
}

YString &YString::replace(YChar before, YChar after, Yx::CaseSensitivity cs)
{
    int match = indexOf(before, 0, cs);
    YChar *const units = match >= 0 ? data() : nullptr;
    for (; units && match >= 0; match = indexOf(before, match + 1, cs))
        units[match] = after;
    return *this;
}

YString &YString::replace(YChar before, const YString &after, Yx::CaseSensitivity cs)
{
    return replace_helper(view(&before, 1), view(after), cs);
}

YString &YString::replace(YChar before, const YLatin1String &after, Yx::CaseSensitivity cs)
{
    const strings::Widened wide(after);
    return wide ? replace_helper(view(&before, 1), wide.view(), cs) : *this;
}

YString &YString::replace(const YChar *before, int beforeSize, const YChar *after, int afterSize,
                          Yx::CaseSensitivity cs)
{
    return replace_helper(view(before, beforeSize), view(after, afterSize), cs);
}

YString &YString::replace(const YString &before, const YString &after, Yx::CaseSensitivity cs)
{
    return replace_helper(view(before), view(after), cs);
}

YString &YString::replace(const YString &before, const YLatin1String &after, Yx::CaseSensitivity cs)
{
    const strings::Widened wide(after);
    return wide ? replace_helper(view(before), wide.view(), cs) : *this;
}

YString &YString::replace(const YLatin1String &before, const YString &after, Yx::CaseSensitivity cs)
{
    const strings::Widened wide(before);
    return wide ? replace_helper(wide.view(), view(after), cs) : *this;
}

YString &YString::replace(const YLatin1String &before, const YLatin1String &after,
                          Yx::CaseSensitivity cs)
{
    const strings::Widened wideBefore(before);
    const strings::Widened wideAfter(after);
    return wideBefore && wideAfter ? replace_helper(wideBefore.view(), wideAfter.view(), cs)
                                   : *this;
}

} // namespace Tovrane
