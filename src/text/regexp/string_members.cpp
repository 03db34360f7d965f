// The members of YString that take a regular expression.

#include <tovrane/text/regexp.h>

#include "core/strings/split.h"
#include "core/strings/text.h"

#include <optional>
#include <vector>

namespace Tovrane {
namespace {

using strings::View;
using strings::view;

/// Returns the search for a copy of `pattern` in `text`, in the form that strings::split() takes.
auto finder(const YString &text, YRegExp pattern)
{
    return [&text, pattern = std::move(pattern)](int from) {
        const int start = pattern.indexIn(text, from);
        return units::Range{start, pattern.matchedLength()};
    };
}

/// The text that replaces each match, with the places in it that stand for groups.
class Replacement {
public:
    Replacement(View text, int groupCount) : m_text(text)
    {
        const auto digitAt = [&](std::size_t i) {
            return i < text.size() ? YChar(text[i]).digitValue() : -1;
        };
        for (auto i = text.find(u'\\'); i != View::npos; i = text.find(u'\\', i + 1)) {
            const int first = digitAt(i + 1);
            const int second = digitAt(i + 2);
            if (first < 1 || first > groupCount)
                continue;
            if (second >= 0 && first * 10 + second <= groupCount)
                m_references.push_back({i, i + 3, first * 10 + second});
            else
                m_references.push_back({i, i + 2, first});
        }
    }

    bool hasReferences() const { return !m_references.empty(); }

    /// Appends the text for the last match of `pattern` and returns its last unit, if it has any.
    std::optional<char16_t> appendTo(strings::Builder &result, const YRegExp &pattern) const
    {
        std::optional<char16_t> lastUnit;
        const auto append = [&](View piece) {
            result.append(piece);
            if (!piece.empty())
                lastUnit = piece.back();
        };
        std::size_t done = 0;
        for (const Reference &reference : m_references) {
            append(m_text.substr(done, reference.begin - done));
            append(view(pattern.cap(reference.group)));
            done = reference.end;
        }
        append(m_text.substr(done));
        return lastUnit;
    }

private:
    struct Reference {
        std::size_t begin;
        std::size_t end;
        int group;
    };

    View m_text;
    std::vector<Reference> m_references;
};

/// A field of a string, with the separator before it.
struct Field {
    int separatorStart;
    int start;
    int end;
};

std::vector<Field> fieldsOf(const YString &text, YRegExp separator)
{
    std::vector<Field> fields = {{0, 0, text.size()}};
    strings::forEachMatch(finder(text, std::move(separator)), [&](units::Range match) {
        fields.back().end = match.start;
        fields.push_back({match.start, match.start + match.size, text.size()});
    });
    return fields;
}

} // namespace

int YString::indexOf(const YRegExp &pattern, int from) const
{
    return YRegExp(pattern).indexIn(*this, from);
}

int YString::indexOf(YRegExp &pattern, int from) const
{
    return pattern.indexIn(*this, from);
}

int YString::lastIndexOf(const YRegExp &pattern, int from) const
{
    return YRegExp(pattern).lastIndexIn(*this, from);
}

int YString::lastIndexOf(YRegExp &pattern, int from) const
{
    return pattern.lastIndexIn(*this, from);
}

int YString::count(const YRegExp &pattern) const
{
    const YRegExp copy = pattern;
    int matches = 0;
    for (int from = 0; from < size(); ++matches) {
        from = copy.indexIn(*this, from) + 1;
        if (from == 0)
            break;
    }
    return matches;
}

YString &YString::replace(const YRegExp &pattern, const YString &after)
{
    const YRegExp copy = pattern;
    int start = copy.indexIn(*this);
    if (start < 0)
        return *this;

    const Replacement replacement(view(after), copy.numCaptures());
    strings::Builder result;
    result.append(strings::toString({}));
    YString searched = *this;
    char16_t lastUnit = u' '; // Of the result; like the start of a text, a space is no word.
    int done = 0;
    while (start >= 0) {
        const int length = copy.matchedLength();
        result.append(view(*this).substr(done, start - done));
        if (start > done)
            lastUnit = at(start - 1).unicode();
        lastUnit = replacement.appendTo(result, copy).value_or(lastUnit);
        done = start + length;

        // With references, a word boundary right after a match is judged by its replacement.
        if (replacement.hasReferences() && length > 0)
            searched[done - 1] = YChar(lastUnit);
        start = copy.indexIn(searched, length > 0 ? done : done + 1, YRegExp::CaretNowhere);
    }
    result.append(view(*this).substr(done));

    if (YString replaced = result.take(); !replaced.isNull())
        swap(replaced);
    return *this;
}

YStringList YString::split(const YRegExp &separator, SplitBehavior behavior) const
{
    return strings::split(*this, behavior, finder(*this, separator));
}

YString YString::section(const YRegExp &separator, int start, int end, SectionFlags flags) const
{
    YRegExp pattern = separator;
    pattern.setCaseSensitive(!(flags & IgnoreSeparatorCase));
    const std::vector<Field> fields = fieldsOf(*this, std::move(pattern));
    const int fieldCount = int(fields.size());
    if (start < 0)
        start += fieldCount;
    if (end < 0)
        end += fieldCount;

    // The indexes at which the range begins and ends; a number that is never reached stays as it
    // is.
    int first = start;
    int last = end;
    YString result;
    for (int i = 0, number = 0; i < fieldCount && number <= end; ++i) {
        const Field &field = fields[i];
        if (number >= start) {
            first = number == start ? i : first;
            last = number == end ? i : last;
            const int from = number == start ? field.start : field.separatorStart;
            result += mid(from, field.end - from);
        }
        if (field.end > field.start || !(flags & SkipEmptyFields))
            ++number;
    }

    const auto separatorBefore = [&](yint64 i) {
        const bool exists = i > 0 && i < fieldCount;
        return exists ? mid(fields[i].separatorStart, fields[i].start - fields[i].separatorStart)
                      : YString();
    };
    if (flags & IncludeLeadingSeparator)
        result.prepend(separatorBefore(first));
    if (flags & IncludeTrailingSeparator)
        result += separatorBefore(last + 1LL);
    return result;
}

} // namespace Tovrane
