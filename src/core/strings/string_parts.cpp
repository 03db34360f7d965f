// New strings made of parts of a string: cut, padded, repeated, trimmed and split.

#include <tovrane/core/string.h>

#include "core/strings/search.h"
#include "core/strings/split.h"

#include <tovrane/core/string_list.h>

namespace Tovrane {
namespace {

using strings::View;
using strings::view;

/// Returns a part of `text`, which is shared when it is the whole.
YString part(const YString &text, units::Range range)
{
    // Comparing sizes is enough, since a range inside `text` that is as long as `text` can only be
    // the whole. A null `text` therefore comes back null.
    return range.size == text.size() ? text : YString(text.unicode() + range.start, range.size);
}

// The sign of `width` picks the side: positive puts the fill before the text, negative behind it.
YString padded(const YString &text, int width, YChar fill)
{
    return strings::build(strings::paddedSize(view(text), width), [&](char16_t *out) {
        return strings::putPadded(out, view(text), width, fill.unicode());
    });
}

YStringList splitAt(const YString &text, View separator, YString::SplitBehavior behavior,
                    Yx::CaseSensitivity cs)
{
    // One finder serves all the searches of the split. It is given a view of the separator, whose
    // units must last until the split is done.
    const strings::Finder find(separator, cs, text.size());
    return strings::split(text, behavior, [&](int from) {
        return units::Range{find(view(text), from), int(separator.size())};
    });
}

} // namespace

YString YString::left(int count) const
{
    return part(*this, units::clip(size(), 0, count));
}

YString YString::right(int count) const
{
    // Going through rightRef() gives both the same rule for `count`: a negative one, or one above
    // the size, takes the whole string.
    const YStringRef tail = rightRef(count);
    return part(*this, {tail.position(), tail.size()});
}

YString YString::mid(int position, int count) const
{
    return position >= size() ? YString() : part(*this, units::clip(size(), position, count));
}

YString YString::leftJustified(int width, YChar fill, bool truncate) const
{
    // Here `width` is above zero, so negating it cannot overflow. "ab" with width 5 and fill '.'
    // becomes "ab...".
    if (width > size())
        return padded(*this, -width, fill);
    return truncate ? left(width) : *this;
}

YString YString::rightJustified(int width, YChar fill, bool truncate) const
{
    if (width > size())
        return padded(*this, width, fill);
    // Truncation keeps the front here too: "abcdef" with width 4 gives "abcd".
    return truncate ? left(width) : *this;
}

YString YString::repeated(int times) const
{
    // This test comes before the one for `times`, so an empty string is returned as it is even for
    // 0 times.
    if (isEmpty() || times == 1)
        return *this;
    if (times <= 0)
        return {};
    // The product is taken in 64 bits, as it can exceed an int. The cast to int below runs only
    // once build() has got its memory.
    const yint64 total = yint64(size()) * times;
    YString result = strings::build(total, [&](char16_t *out) {
        units::repeat(out, int(total), view(*this));
        return out + total;
    });
    if (!result.isNull())
        result.reserve(result.size());
    return result;
}

YString YString::trimmed() const
{
    return part(*this, units::trim(view(*this), strings::isSpace));
}

YString YString::simplified() const
{
    // build() with size 0 would turn a null string into an empty one that is not null.
    if (isEmpty())
        return *this;
    return strings::build(size(), [this](char16_t *out) {
        return out + units::simplify(out, view(*this), strings::isSpace);
    });
}

YStringList YString::split(const YString &separator, SplitBehavior behavior,
                           Yx::CaseSensitivity cs) const
{
    return splitAt(*this, view(separator), behavior, cs);
}

YStringList YString::split(const YChar &separator, SplitBehavior behavior,
                           Yx::CaseSensitivity cs) const
{
    return splitAt(*this, view(&separator, 1), behavior, cs);
}

YString YString::section(const YString &separator, int start, int end, SectionFlags flags) const
{
    const auto cs = flags & IgnoreSeparatorCase ? Yx::CaseInsensitive : Yx::CaseSensitive;
    // Empty parts are kept even when they do not count as fields, so that the separators around
    // them can be put back.
    const YStringList parts = split(separator, KeepEmptyParts, cs);
    const auto isField = [&](const YString &part) {
        return !part.isEmpty() || !(flags & SkipEmptyFields);
    };
    const int fieldCount = int(std::count_if(parts.begin(), parts.end(), isField));
    // Negative numbers count from the last field: with three fields, -1 becomes 2.
    if (start < 0)
        start += fieldCount;
    if (end < 0)
        end += fieldCount;

    // The parts at which the range begins and ends; a field that is never reached keeps its number.
    int firstPart = start;
    int lastPart = end;
    YString result;
    // `i` counts parts and `field` counts fields, so `field` stands still on a part that is no
    // field. For "a,b,c" with start 1 and end -1, part 0 is passed over, part 1 gives "b" and part
    // 2 adds ",c".
    for (int i = 0, field = 0; i < parts.size() && field <= end; field += isField(parts[i++])) {
        if (field < start)
            continue;
        // With SkipEmptyFields several parts can share the number `start`. Each moves firstPart on
        // and adds no separator, so empty parts before the first field leave no trace in the
        // result.
        if (field == start)
            firstPart = i;
        else
            result += separator;
        if (field == end)
            lastPart = i;
        result += parts[i];
    }
    if (flags & IncludeLeadingSeparator && firstPart != 0)
        result.prepend(separator);
    if (flags & IncludeTrailingSeparator && lastPart < parts.size() - 1)
        result += separator;
    return result;
}

} // namespace Tovrane
