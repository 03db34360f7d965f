#include <tovrane/io/mime_data.h>

#include <tovrane/io/url.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/text/text_codec.h>

#include <algorithm>
#include <vector>

namespace Tovrane {
namespace {

constexpr YLatin1String textFormat("text/plain");
constexpr YLatin1String htmlFormat("text/html");
constexpr YLatin1String urlsFormat("text/uri-list");
constexpr YLatin1String imageFormat("application/x-yx-image");
constexpr YLatin1String colorFormat("application/x-color");

YString decodeText(const YByteArray &bytes, const YString &format)
{
    YTextCodec *const utf8 = YTextCodec::codecForName("utf-8");
    return (format == htmlFormat ? YTextCodec::codecForHtml(bytes, utf8) : utf8)->toUnicode(bytes);
}

YList<YUrl> decodeUrls(YByteArray bytes)
{
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    YList<YUrl> urls;
    for (const YByteArray &line : bytes.split('\n')) {
        if (const YByteArray encoded = line.trimmed(); !encoded.isEmpty())
            urls.append(YUrl::fromEncoded(encoded));
    }
    return urls;
}

YByteArray encodeUrls(const YList<YUrl> &urls)
{
    YByteArray bytes;
    for (const YUrl &url : urls)
        bytes.append(url.toEncoded()).append("\r\n");
    return bytes;
}

YList<YUrl> urlsAmong(const YVariantList &elements)
{
    YList<YUrl> urls;
    for (const YVariant &element : elements) {
        if (element.type() == YVariant::Url)
            urls.append(element.toUrl());
    }
    return urls;
}

} // namespace

class YMimeDataPrivate : public YObjectPrivate {
    Y_PUBLIC_PART(YMimeData)

public:
    struct Entry {
        YString format;
        YVariant data;
    };

    void remove(const YString &format)
    {
        if (const auto entry = std::ranges::find(entries, format, &Entry::format);
            entry != entries.end())
            entries.erase(entry);
    }

    void store(Entry entry)
    {
        remove(entry.format);
        entries.push_back(std::move(entry));
    }

    YString retrieveText(const YString &format) const
    {
        const YVariant data = y_func()->retrieveData(format, YVariant::String);
        return data.type() == YVariant::ByteArray ? decodeText(data.toByteArray(), format)
                                                  : data.toString();
    }

    std::vector<Entry> entries;
};

YMimeData::YMimeData() : YObject(*new YMimeDataPrivate, nullptr) {}

YMimeData::~YMimeData() = default;

bool YMimeData::hasFormat(const YString &mimeType) const
{
    return formats().contains(mimeType);
}

YStringList YMimeData::formats() const
{
    YStringList names;
    for (const YMimeDataPrivate::Entry &entry : d_func()->entries)
        names.append(entry.format);
    return names;
}

YVariant YMimeData::retrieveData(const YString &mimeType, YVariant::Type) const
{
    const auto &entries = d_func()->entries;
    const auto entry = std::ranges::find(entries, mimeType, &YMimeDataPrivate::Entry::format);
    return entry != entries.end() ? entry->data : YVariant();
}

YByteArray YMimeData::data(const YString &mimeType) const
{
    const YVariant data = retrieveData(mimeType, YVariant::ByteArray);
    switch (data.type()) {
    case YVariant::String:
        return data.toString().toUtf8();
    case YVariant::Url:
        return data.toUrl().toEncoded();
    case YVariant::List:
        return encodeUrls(urlsAmong(data.toList()));
    default:
        return data.toByteArray();
    }
}

void YMimeData::setData(const YString &mimeType, const YByteArray &data)
{
    d_func()->store({mimeType, data});
}

void YMimeData::removeFormat(const YString &mimeType)
{
    d_func()->remove(mimeType);
}

void YMimeData::clear()
{
    d_func()->entries.clear();
}

YString YMimeData::text() const
{
    return d_func()->retrieveText(textFormat);
}

void YMimeData::setText(const YString &text)
{
    d_func()->store({textFormat, text});
}

bool YMimeData::hasText() const
{
    return hasFormat(textFormat);
}

YString YMimeData::html() const
{
    return d_func()->retrieveText(htmlFormat);
}

void YMimeData::setHtml(const YString &html)
{
    d_func()->store({htmlFormat, html});
}

bool YMimeData::hasHtml() const
{
    return hasFormat(htmlFormat);
}

YList<YUrl> YMimeData::urls() const
{
    const YVariant data = retrieveData(urlsFormat, YVariant::List);
    switch (data.type()) {
    case YVariant::ByteArray:
        return decodeUrls(data.toByteArray());
    case YVariant::Url:
        return {data.toUrl()};
    default:
        return urlsAmong(data.toList());
    }
}

void YMimeData::setUrls(const YList<YUrl> &urls)
{
    YVariantList elements;
    for (const YUrl &url : urls)
        elements.append(YVariant(url));
    d_func()->store({urlsFormat, elements});
}

bool YMimeData::hasUrls() const
{
    return hasFormat(urlsFormat);
}

YVariant YMimeData::imageData() const
{
    return retrieveData(imageFormat, YVariant::Image);
}

void YMimeData::setImageData(const YVariant &image)
{
    d_func()->store({imageFormat, image});
}

bool YMimeData::hasImage() const
{
    return hasFormat(imageFormat);
}

YVariant YMimeData::colorData() const
{
    YVariant data = retrieveData(colorFormat, YVariant::Color);
    if (data.type() == YVariant::ByteArray)
        data.convert(YVariant::Color);
    return data;
}

void YMimeData::setColorData(const YVariant &color)
{
    d_func()->store({colorFormat, color});
}

bool YMimeData::hasColor() const
{
    return hasFormat(colorFormat);
}

} // namespace Tovrane
