// The operations of YStringList that take a regular expression.

#include <tovrane/text/regexp.h>

namespace Tovrane::YxPrivate {
namespace {

/// Equals the strings that a pattern matches exactly, so that the list's searches can look for it.
struct ExactMatch {
    bool operator==(const YString &text) const { return pattern.exactMatch(text); }

    const YRegExp &pattern;
};

} // namespace

int YStringList_indexOf(const YStringList *list, const YRegExp &pattern, int from)
{
    return indexOfElement(*list, ExactMatch{YRegExp(pattern)}, from);
}

int YStringList_indexOf(const YStringList *list, YRegExp &pattern, int from)
{
    return indexOfElement(*list, ExactMatch{pattern}, from);
}

int YStringList_lastIndexOf(const YStringList *list, const YRegExp &pattern, int from)
{
    return lastIndexOfElement(*list, ExactMatch{YRegExp(pattern)}, from);
}

int YStringList_lastIndexOf(const YStringList *list, YRegExp &pattern, int from)
{
    return lastIndexOfElement(*list, ExactMatch{pattern}, from);
}

YStringList YStringList_filter(const YStringList *list, const YRegExp &pattern)
{
    YRegExp copy = pattern;
    YStringList kept;
    for (const YString &text : *list) {
        if (text.contains(copy))
            kept.append(text);
    }
    return kept;
}

void YStringList_replaceInStrings(YStringList *list, const YRegExp &pattern, const YString &after)
{
    const YString replacement = after; // `after` may be an element.
    for (YString &text : *list)
        text.replace(pattern, replacement);
}

} // namespace Tovrane::YxPrivate
