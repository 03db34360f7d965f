#include <tovrane/core/string_list.h>

#include "core/strings/text.h"

#include <tovrane/core/string_matcher.h>

#include <algorithm>

namespace Tovrane::YxPrivate {

YBool YStringList_contains(const YStringList *list, const YString &text, Yx::CaseSensitivity cs)
{
    return YBool(std::ranges::any_of(*list, [&](const YString &element) {
        return element.size() == text.size() && element.compare(text, cs) == 0;
    }));
}

YString YStringList_join(const YStringList *list, const YString &separator)
{
    if (list->size() <= 1)
        return list->value(0);
    yint64 size = yint64(separator.size()) * (list->size() - 1);
    for (const YString &element : *list)
        size += element.size();

    return strings::build(size, [&](char16_t *out) {
        for (int i = 0; i < list->size(); ++i) {
            if (i > 0)
                out = units::put(out, strings::view(separator));
            out = units::put(out, strings::view(list->at(i)));
        }
        return out;
    });
}

YStringList YStringList_filter(const YStringList *list, const YString &text, Yx::CaseSensitivity cs)
{
    const YStringMatcher matcher(text, cs);
    YStringList kept;
    for (const YString &element : *list) {
        if (matcher.indexIn(element) != -1)
            kept.append(element);
    }
    return kept;
}

void YStringList_replaceInStrings(YStringList *list, const YString &before, const YString &after,
                                  Yx::CaseSensitivity cs)
{
    // Either argument may be an element, which changes on the way.
    const YString pattern = before;
    const YString replacement = after;
    for (YString &element : *list)
        element.replace(pattern, replacement, cs);
}

void YStringList_sort(YStringList *list)
{
    if (!list->isEmpty())
        std::sort(list->begin(), list->end());
}

int YStringList_removeDuplicates(YStringList *list)
{
    const int size = list->size();
    YStringSet seen;
    seen.reserve(size);
    int kept = 0;
    for (int i = 0; i < size; ++i) {
        seen.insert(list->at(i));
        if (seen.size() == kept)
            continue;
        if (kept != i)
            std::swap((*list)[kept], (*list)[i]);
        ++kept;
    }
    while (list->size() > kept)
        list->removeLast();
    return size - kept;
}

} // namespace Tovrane::YxPrivate
