#pragma once

// How the value classes of the earlier areas are written to a data stream and read from it. Counts
// and lengths are 32 bits wide. Classes of later areas declare their forms in their own headers.

#include <tovrane/core/private/value_classes.h>
#include <tovrane/io/data_stream.h>

namespace Tovrane {

class YDate;
class YDateTime;
class YLocale;
class YRegExp;
class YTime;

/// The length and the bytes; a null array is the length 0xFFFFFFFF where the version has that.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YByteArray &bytes);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YByteArray &bytes);

/// The number of bits and their bytes, least significant bit first. Unused bits must be clear.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YBitArray &bits);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YBitArray &bits);

/// The code unit in 16 bits.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YChar &ch);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YChar &ch);

/// The length in bytes and the code units, with null as for a byte array. In the first version, a
/// byte array of Latin-1 text.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YString &text);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YString &text);

/// The coordinates in 32 bits each, or 16 in the first version. A rectangle is its left, top, right
/// and bottom edges.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YPoint &point);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YPoint &point);
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YSize &size);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YSize &size);
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YRect &rect);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YRect &rect);
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YLine &line);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YLine &line);

/// The coordinates as doubles. A rectangle is its x, y, width and height.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YPointF &point);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YPointF &point);
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YSizeF &size);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YSizeF &size);
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YRectF &rect);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YRectF &rect);
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YLineF &line);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YLineF &line);

/// The day number, or the milliseconds since midnight (-1 for the null time), in 32 bits.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YDate &date);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YDate &date);
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YTime &time);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YTime &time);

/// The date, the time and, where the version has it, a byte: -1 for local time, 0 or 1 for local
/// standard or daylight-saving time, 2 for UTC. A value at a fixed offset is then written in UTC.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YDateTime &value);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YDateTime &value);

/// The name as a string. The number options are not kept.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YLocale &locale);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YLocale &locale);

/// The pattern, then a byte each for the case sensitivity, the syntax and the minimal flag.
Y_CORE_EXPORT YDataStream &operator<<(YDataStream &stream, const YRegExp &regExp);
Y_CORE_EXPORT YDataStream &operator>>(YDataStream &stream, YRegExp &regExp);

/// Let a temporary stream take a class as it takes a number: `YDataStream(bytes) >> text`.
template <class T>
requires std::is_class_v<T> YDataStream &operator<<(YDataStream &&stream, const T &value)
{
    return stream << value;
}

template <class T>
requires std::is_class_v<T> YDataStream &operator>>(YDataStream &&stream, T &value)
{
    return stream >> value;
}

namespace YxPrivate {

/// Sets an earlier error of a stream aside for a scope, so that a reader can see its own.
class FreshStreamStatus {
public:
    explicit FreshStreamStatus(YDataStream &stream) : m_stream(stream), m_earlier(stream.status())
    {
        stream.resetStatus();
    }
    FreshStreamStatus(const FreshStreamStatus &) = delete;
    FreshStreamStatus &operator=(const FreshStreamStatus &) = delete;
    ~FreshStreamStatus()
    {
        if (m_earlier == YDataStream::Ok)
            return;
        m_stream.resetStatus();
        m_stream.setStatus(m_earlier);
    }

    /// Whether there has been no error in this scope.
    bool isOk() const { return m_stream.status() == YDataStream::Ok; }

private:
    YDataStream &m_stream;
    YDataStream::Status m_earlier;
};

template <class Sequence>
YDataStream &writeSequence(YDataStream &stream, const Sequence &sequence)
{
    stream << yuint32(sequence.size());
    for (const auto &element : sequence)
        stream << element;
    return stream;
}

template <class Element, class Sequence>
YDataStream &readSequence(YDataStream &stream, Sequence &sequence)
{
    const FreshStreamStatus status(stream);
    sequence.clear();
    yuint32 count = 0;
    stream >> count;
    while (count-- > 0 && status.isOk()) {
        Element element{};
        stream >> element;
        if (status.isOk())
            sequence << element;
        // An element's own reader need not notice the end.
        if (count > 0 && stream.atEnd())
            stream.setStatus(YDataStream::ReadPastEnd);
    }
    return stream;
}

template <class Dictionary>
YDataStream &writeDictionary(YDataStream &stream, const Dictionary &dictionary)
{
    stream << yuint32(dictionary.size());
    for (auto entry = dictionary.constEnd(); entry != dictionary.constBegin();) {
        --entry;
        stream << entry.key() << *entry;
    }
    return stream;
}

template <class Key, class Value, class Dictionary>
YDataStream &readDictionary(YDataStream &stream, Dictionary &dictionary)
{
    const FreshStreamStatus status(stream);
    dictionary.clear();
    yuint32 count = 0;
    stream >> count;
    while (count-- > 0 && status.isOk()) {
        Key key{};
        Value value{};
        stream >> key >> value;
        dictionary.insertMulti(key, value);
    }
    if (!status.isOk())
        dictionary.clear();
    return stream;
}

} // namespace YxPrivate

// A sequence is its count and its elements, first to last. Reading stops at the first error and
// keeps the elements before it.

template <class T>
YDataStream &operator<<(YDataStream &stream, const YList<T> &list)
{
    return YxPrivate::writeSequence(stream, list);
}

template <class T>
YDataStream &operator>>(YDataStream &stream, YList<T> &list)
{
    return YxPrivate::readSequence<T>(stream, list);
}

template <class T>
YDataStream &operator<<(YDataStream &stream, const YVector<T> &vector)
{
    return YxPrivate::writeSequence(stream, vector);
}

template <class T>
YDataStream &operator>>(YDataStream &stream, YVector<T> &vector)
{
    return YxPrivate::readSequence<T>(stream, vector);
}

template <class T>
YDataStream &operator<<(YDataStream &stream, const YLinkedList<T> &list)
{
    return YxPrivate::writeSequence(stream, list);
}

template <class T>
YDataStream &operator>>(YDataStream &stream, YLinkedList<T> &list)
{
    return YxPrivate::readSequence<T>(stream, list);
}

template <class T>
YDataStream &operator<<(YDataStream &stream, const YSet<T> &set)
{
    return YxPrivate::writeSequence(stream, set);
}

template <class T>
YDataStream &operator>>(YDataStream &stream, YSet<T> &set)
{
    return YxPrivate::readSequence<T>(stream, set);
}

// A dictionary is its count and its keys with their values, last to first, so that the entries of
// one key come back in their order. An error leaves it empty.

template <class Key, class Value>
YDataStream &operator<<(YDataStream &stream, const YMap<Key, Value> &map)
{
    return YxPrivate::writeDictionary(stream, map);
}

template <class Key, class Value>
YDataStream &operator>>(YDataStream &stream, YMap<Key, Value> &map)
{
    return YxPrivate::readDictionary<Key, Value>(stream, map);
}

template <class Key, class Value>
YDataStream &operator<<(YDataStream &stream, const YHash<Key, Value> &hash)
{
    return YxPrivate::writeDictionary(stream, hash);
}

template <class Key, class Value>
YDataStream &operator>>(YDataStream &stream, YHash<Key, Value> &hash)
{
    return YxPrivate::readDictionary<Key, Value>(stream, hash);
}

// A pair is its two values.

template <class First, class Second>
YDataStream &operator<<(YDataStream &stream, const YPair<First, Second> &pair)
{
    return stream << pair.first << pair.second;
}

template <class First, class Second>
YDataStream &operator>>(YDataStream &stream, YPair<First, Second> &pair)
{
    return stream >> pair.first >> pair.second;
}

} // namespace Tovrane
