#pragma once

#include <tovrane/object/object.h>
#include <tovrane/object/variant.h>

namespace Tovrane {

class YMimeDataPrivate;

/// The same content in several formats, each named by its MIME type, as it is dragged or put on the
/// clipboard.
///
/// Storing a format replaces its data and moves it to the end of formats(). Reading converts
/// between bytes and the other forms, and gives an empty value for a missing format. A derived
/// class can supply data on demand by overriding formats() and retrieveData().
class Y_CORE_EXPORT YMimeData : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YMimeDataPrivate)

public:
    YMimeData();
    ~YMimeData() override;

    /// Whether formats() has `mimeType`, in the same case.
    virtual bool hasFormat(const YString &mimeType) const;
    /// The formats in the order they were stored.
    virtual YStringList formats() const;

    /// The bytes of any format. Text comes as UTF-8, and URLs encoded, one a line.
    YByteArray data(const YString &mimeType) const;
    void setData(const YString &mimeType, const YByteArray &data);

    /// Remove one format, or all.
    void removeFormat(const YString &mimeType);
    void clear();

    /// The format "text/plain". Bytes are read as UTF-8.
    YString text() const;
    void setText(const YString &text);
    bool hasText() const;

    /// The format "text/html". Bytes are read in the encoding they declare, or else as UTF-8.
    YString html() const;
    void setHtml(const YString &html);
    bool hasHtml() const;

    /// The format "text/uri-list". Bytes are read as one encoded URL a line.
    YList<YUrl> urls() const;
    void setUrls(const YList<YUrl> &urls);
    bool hasUrls() const;

    /// The format "application/x-yx-image": an image of the GUI library.
    YVariant imageData() const;
    void setImageData(const YVariant &image);
    bool hasImage() const;

    /// The format "application/x-color": a colour of the GUI library.
    YVariant colorData() const;
    void setColorData(const YVariant &color);
    bool hasColor() const;

protected:
    /// Returns the data of a format, or the invalid variant. `type` is the form that the caller
    /// wants in the end; an override may answer with that or with bytes.
    virtual YVariant retrieveData(const YString &mimeType, YVariant::Type type) const;
};

} // namespace Tovrane
