#pragma once

#include <tovrane/core/list.h>
#include <tovrane/core/set.h>
#include <tovrane/core/string.h>

namespace Tovrane {

using YStringSet = YSet<YString>;

// The exported side of YStringList, which is a template's child and so is not exported itself.
namespace YxPrivate {
Y_CORE_EXPORT YBool YStringList_contains(const YStringList *list, const YString &text,
                                         Yx::CaseSensitivity cs);
Y_CORE_EXPORT YString YStringList_join(const YStringList *list, const YString &separator);
Y_CORE_EXPORT YStringList YStringList_filter(const YStringList *list, const YString &text,
                                             Yx::CaseSensitivity cs);
Y_CORE_EXPORT void YStringList_replaceInStrings(YStringList *list, const YString &before,
                                                const YString &after, Yx::CaseSensitivity cs);
Y_CORE_EXPORT void YStringList_sort(YStringList *list);
Y_CORE_EXPORT int YStringList_removeDuplicates(YStringList *list);
Y_CORE_EXPORT int YStringList_indexOf(const YStringList *list, const YRegExp &pattern, int from);
Y_CORE_EXPORT int YStringList_indexOf(const YStringList *list, YRegExp &pattern, int from);
Y_CORE_EXPORT int YStringList_lastIndexOf(const YStringList *list, const YRegExp &pattern,
                                          int from);
Y_CORE_EXPORT int YStringList_lastIndexOf(const YStringList *list, YRegExp &pattern, int from);
Y_CORE_EXPORT YStringList YStringList_filter(const YStringList *list, const YRegExp &pattern);
Y_CORE_EXPORT void YStringList_replaceInStrings(YStringList *list, const YRegExp &pattern,
                                                const YString &after);
} // namespace YxPrivate

/// A YList of strings with the operations that only strings have. It adds no data, and is shared
/// and used between threads like any other list.
class YStringList : public YList<YString> {
public:
    YStringList() = default;
    explicit YStringList(const YString &text) { append(text); }
    YStringList(std::initializer_list<YString> texts) : YList<YString>(texts) {}
    YStringList(YList<YString> list) : YList<YString>(std::move(list)) {}

    /// Returns whether an element equals `text`.
    YBool contains(const YString &text, Yx::CaseSensitivity cs = Yx::CaseSensitive) const
    {
        return YxPrivate::YStringList_contains(this, text, cs);
    }

    /// Returns the elements with `separator` between them; the null string for an empty list.
    [[nodiscard]] YString join(const YString &separator) const
    {
        return YxPrivate::YStringList_join(this, separator);
    }

    /// Returns the elements that contain `text`, in order.
    [[nodiscard]] YStringList filter(const YString &text,
                                     Yx::CaseSensitivity cs = Yx::CaseSensitive) const
    {
        return YxPrivate::YStringList_filter(this, text, cs);
    }

    /// Replaces `before` by `after` in every element.
    YStringList &replaceInStrings(const YString &before, const YString &after,
                                  Yx::CaseSensitivity cs = Yx::CaseSensitive)
    {
        YxPrivate::YStringList_replaceInStrings(this, before, after, cs);
        return *this;
    }

    using YList<YString>::indexOf;
    using YList<YString>::lastIndexOf;

    /// Return the index of the nearest element that `pattern` matches exactly, searching forwards
    /// or backwards from `from`, or -1. A negative `from` counts from the end. The results of the
    /// last attempt are left in a `pattern` that is not const.
    int indexOf(const YRegExp &pattern, int from = 0) const
    {
        return YxPrivate::YStringList_indexOf(this, pattern, from);
    }
    int indexOf(YRegExp &pattern, int from = 0) const
    {
        return YxPrivate::YStringList_indexOf(this, pattern, from);
    }
    int lastIndexOf(const YRegExp &pattern, int from = -1) const
    {
        return YxPrivate::YStringList_lastIndexOf(this, pattern, from);
    }
    int lastIndexOf(YRegExp &pattern, int from = -1) const
    {
        return YxPrivate::YStringList_lastIndexOf(this, pattern, from);
    }

    /// Returns the elements in which `pattern` matches somewhere, in order.
    [[nodiscard]] YStringList filter(const YRegExp &pattern) const
    {
        return YxPrivate::YStringList_filter(this, pattern);
    }

    /// Replaces the matches of `pattern` in every element, as YString::replace() does.
    YStringList &replaceInStrings(const YRegExp &pattern, const YString &after)
    {
        YxPrivate::YStringList_replaceInStrings(this, pattern, after);
        return *this;
    }

    /// Sorts by code unit.
    void sort() { YxPrivate::YStringList_sort(this); }

    /// Keeps the first of equal elements and returns the number removed.
    int removeDuplicates() { return YxPrivate::YStringList_removeDuplicates(this); }

    /// Append, and return this list as a YStringList.
    YStringList &operator<<(const YString &text)
    {
        append(text);
        return *this;
    }
    YStringList &operator<<(const YList<YString> &texts)
    {
        *this += texts;
        return *this;
    }
};

Y_DECLARE_MOVABLE_TYPE(YStringList);

} // namespace Tovrane
