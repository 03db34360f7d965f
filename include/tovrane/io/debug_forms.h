#pragma once

// How the classes of the earlier areas appear on a debug stream. Unless stated otherwise, a form is
// written without spacing and ends with YDebug::space(). Classes of later areas declare their forms
// in their own headers.

#include <tovrane/core/private/value_classes.h>
#include <tovrane/io/debug.h>

namespace Tovrane {

class YDate;
class YDateTime;
class YLocale;
class YRegExp;
class YTime;

/// `YPoint(1,2)`, `YSize(1, 2)`, `YSizeF(1, 2)`, `YRect(1,2 3x4)` and `YRectF(1,2 3x4)`.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YPoint &point);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YSize &size);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YSizeF &size);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YRect &rect);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YRectF &rect);
/// `YPointF(1, 2)`, which leaves the spacing off.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YPointF &point);
/// `YLine(` or `YLineF(` and the two points, spaced as the stream and the points' form have it.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YLine &line);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YLineF &line);

/// `YBitArray(0110)` with bit 0 first, `YLocale("en_US")` and `YRegExp("a+")`.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YBitArray &bits);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YLocale &locale);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YRegExp &regExp);

/// `YDate("Sat Jan 1 2000")`: the name of the class and the quoted text form.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YDate &date);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YTime &time);
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YDateTime &value);

/// `YTimer(0x1234, name = "tick")`, without the name when it is empty; `YObject(0x0) ` for null.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, const YObject *object);
/// `OpenMode( "ReadOnly|Text" )`, spaced as the stream has it.
Y_CORE_EXPORT YDebug operator<<(YDebug debug, YIODevice::OpenMode mode);

namespace YxPrivate {

template <class Sequence>
YDebug printSequence(YDebug debug, const char *opening, const Sequence &sequence)
{
    debug.nospace() << opening;
    bool isFirst = true;
    for (const auto &element : sequence) {
        if (!std::exchange(isFirst, false))
            debug << ", ";
        debug << element;
    }
    debug << ")";
    return debug.space();
}

template <class Dictionary>
YDebug printDictionary(YDebug debug, const char *opening, const Dictionary &dictionary)
{
    debug.nospace() << opening;
    for (auto entry = dictionary.constBegin(); entry != dictionary.constEnd(); ++entry)
        debug << "(" << entry.key() << ", " << *entry << ")";
    debug << ")";
    return debug.space();
}

} // namespace YxPrivate

// A list is `(1, 2)`, and another sequence or a pair has its name before that. A dictionary is
// `YMap((1, 2)(3, 4))`. An element whose form turns the spacing on leaves it on for the rest.

template <class T>
YDebug operator<<(YDebug debug, const YList<T> &list)
{
    return YxPrivate::printSequence(debug, "(", list);
}

template <class T>
YDebug operator<<(YDebug debug, const YVector<T> &vector)
{
    return YxPrivate::printSequence(debug, "YVector(", vector);
}

template <class T>
YDebug operator<<(YDebug debug, const YLinkedList<T> &list)
{
    return YxPrivate::printSequence(debug, "YLinkedList(", list);
}

template <class T>
YDebug operator<<(YDebug debug, const YSet<T> &set)
{
    return YxPrivate::printSequence(debug, "YSet(", set);
}

template <class Key, class Value>
YDebug operator<<(YDebug debug, const YMap<Key, Value> &map)
{
    return YxPrivate::printDictionary(debug, "YMap(", map);
}

template <class Key, class Value>
YDebug operator<<(YDebug debug, const YHash<Key, Value> &hash)
{
    return YxPrivate::printDictionary(debug, "YHash(", hash);
}

template <class First, class Second>
YDebug operator<<(YDebug debug, const YPair<First, Second> &pair)
{
    debug.nospace() << "YPair(" << pair.first << ", " << pair.second << ")";
    return debug.space();
}

} // namespace Tovrane
