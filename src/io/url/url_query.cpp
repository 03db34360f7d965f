// The query of a URL as a list of keys and values.

#include "io/url/url_private.h"

#include "core/bytes/byte_view.h"

#include <algorithm>

namespace Tovrane {
namespace {

using Text = std::string_view;

struct Item {
    Text key;
    Text value; ///< a null view when the item has no value delimiter
    Text whole; ///< with the pair delimiter that follows
};

/// Walks over the items of a query, which must not change meanwhile.
class ItemReader {
public:
    explicit ItemReader(const YUrlPrivate &url) : m_url(url), m_rest(bytes::view(url.query)) {}

    std::optional<Item> next()
    {
        if (m_rest.empty())
            return std::nullopt;
        const Text item = m_rest.substr(0, m_rest.find(m_url.pairDelimiter));
        const Text whole = m_rest.substr(0, item.size() + 1);
        m_rest.remove_prefix(whole.size());
        const std::size_t split = item.find(m_url.valueDelimiter);
        return Item{item.substr(0, split), split == Text::npos ? Text() : item.substr(split + 1),
                    whole};
    }

    std::optional<Item> next(const YByteArray &key)
    {
        std::optional<Item> item = next();
        while (item && item->key != bytes::view(key))
            item = next();
        return item;
    }

private:
    const YUrlPrivate &m_url;
    Text m_rest;
};

/// Encodes a key or value so that it holds neither delimiter.
YByteArray encodeField(const YUrlPrivate &url, const YString &text)
{
    const char delimiters[] = {url.valueDelimiter, url.pairDelimiter, '\0'};
    return url::encodePart(text, url::PlainInQuery, delimiters);
}

void appendItem(YUrlPrivate &url, const YByteArray &key, const YByteArray &value)
{
    if (!url.query.isEmpty())
        url.query += url.pairDelimiter;
    url.query.append(key).append(url.valueDelimiter).append(value);
    url.hasQuery = true;
}

} // namespace

void YUrl::setQueryDelimiters(char valueDelimiter, char pairDelimiter)
{
    detach();
    d->valueDelimiter = valueDelimiter;
    d->pairDelimiter = pairDelimiter;
}

char YUrl::queryValueDelimiter() const
{
    return d->valueDelimiter;
}

char YUrl::queryPairDelimiter() const
{
    return d->pairDelimiter;
}

void YUrl::setQueryItems(const QueryItems &items)
{
    setEncodedQuery({});
    for (const auto &[key, value] : items)
        addQueryItem(key, value);
}

void YUrl::setEncodedQueryItems(const EncodedQueryItems &items)
{
    setEncodedQuery({});
    for (const auto &[key, value] : items)
        addEncodedQueryItem(key, value);
}

void YUrl::addQueryItem(const YString &key, const YString &value)
{
    addEncodedQueryItem(encodeField(record(), key), encodeField(record(), value));
}

void YUrl::addEncodedQueryItem(const YByteArray &key, const YByteArray &value)
{
    appendItem(edited(), key, value);
}

YUrl::QueryItems YUrl::queryItems() const
{
    QueryItems items;
    for (ItemReader reader(parsed()); const auto item = reader.next();)
        items.append({url::decodePart(item->key), url::decodePart(item->value)});
    return items;
}

YUrl::EncodedQueryItems YUrl::encodedQueryItems() const
{
    EncodedQueryItems items;
    for (ItemReader reader(parsed()); const auto item = reader.next();)
        items.append({url::toByteArray(item->key), url::toByteArray(item->value)});
    return items;
}

bool YUrl::hasQueryItem(const YString &key) const
{
    return hasEncodedQueryItem(encodeField(record(), key));
}

bool YUrl::hasEncodedQueryItem(const YByteArray &key) const
{
    return ItemReader(parsed()).next(key).has_value();
}

YString YUrl::queryItemValue(const YString &key) const
{
    return url::decodePart(encodedQueryItemValue(encodeField(record(), key)));
}

YByteArray YUrl::encodedQueryItemValue(const YByteArray &key) const
{
    const std::optional<Item> item = ItemReader(parsed()).next(key);
    return item ? url::toByteArray(item->value) : YByteArray();
}

YStringList YUrl::allQueryItemValues(const YString &key) const
{
    YStringList values;
    for (const YByteArray &value : allEncodedQueryItemValues(encodeField(record(), key)))
        values.append(url::decodePart(value));
    return values;
}

YList<YByteArray> YUrl::allEncodedQueryItemValues(const YByteArray &key) const
{
    YList<YByteArray> values;
    for (ItemReader reader(parsed()); const auto item = reader.next(key);)
        values.append(url::toByteArray(item->value));
    return values;
}

void YUrl::removeQueryItem(const YString &key)
{
    removeEncodedQueryItem(encodeField(record(), key));
}

void YUrl::removeEncodedQueryItem(const YByteArray &key)
{
    YUrlPrivate &url = edited();
    if (const std::optional<Item> item = ItemReader(url).next(key))
        url.query.remove(int(item->whole.data() - url.query.constData()), int(item->whole.size()));
}

void YUrl::removeAllQueryItems(const YString &key)
{
    removeAllEncodedQueryItems(encodeField(record(), key));
}

void YUrl::removeAllEncodedQueryItems(const YByteArray &key)
{
    YUrlPrivate &url = edited();
    if (url.query.isEmpty())
        return;
    url.query = bytes::build(url.query.size(), [&](char *out) {
        for (ItemReader reader(url); const auto item = reader.next();) {
            if (item->key != bytes::view(key))
                out = std::ranges::copy(item->whole, out).out;
        }
        return out;
    });
}

} // namespace Tovrane
