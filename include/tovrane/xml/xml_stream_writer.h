#pragma once

#include <tovrane/core/byte_array.h>
#include <tovrane/xml/xml_stream_values.h>

#include <memory>

namespace Tovrane {

class YIODevice;
class YTextCodec;
class YXmlStreamReader;
class YXmlStreamWriterPrivate;

/// Writes XML 1.0 to a device, a byte array or a string, which must outlive that use.
///
/// The writer escapes character data, attribute values and namespace URIs, so that a reader gets
/// them back as they were: a character that the codec cannot encode becomes a character reference
/// there. A lone surrogate is no character, and on a device it becomes "?" wherever it stands. It
/// makes up the prefixes "n1", "n2" and so on for namespaces that have none. It validates nothing:
/// the order of the calls, the names and every other text are the caller's business. It does not
/// notice write errors, and its destructor closes no element. One thread at a time uses a writer.
class Y_CORE_EXPORT YXmlStreamWriter {
public:
    /// Makes a writer without output, which warns at each write.
    YXmlStreamWriter();
    explicit YXmlStreamWriter(YIODevice *device);
    /// Writes to `array` through a buffer of its own.
    explicit YXmlStreamWriter(YByteArray *array);
    /// Appends to `string`, without a codec.
    explicit YXmlStreamWriter(YString *string);
    ~YXmlStreamWriter();
    YXmlStreamWriter(const YXmlStreamWriter &) = delete;
    YXmlStreamWriter &operator=(const YXmlStreamWriter &) = delete;

    // Settings

    /// Makes `device` the output, unless it is the device already.
    void setDevice(YIODevice *device);
    YIODevice *device() const;

    /// Set the encoding, at first UTF-8 without a byte-order mark. They ignore a null codec and an
    /// unknown name.
    void setCodec(YTextCodec *codec);
    void setCodec(const char *name);
    YTextCodec *codec() const;

    /// When on, tags and comments start indented lines unless content precedes them. Off at first.
    void setAutoFormatting(bool enabled);
    bool autoFormatting() const;
    /// Sets the indentation of one level to so many spaces (4 at first), or tabs when negative.
    void setAutoFormattingIndent(int spacesOrTabs);
    int autoFormattingIndent() const;

    // The document

    /// Write the XML declaration, by default for "1.0". It names the encoding only on a device.
    void writeStartDocument();
    void writeStartDocument(const YString &version);
    void writeStartDocument(const YString &version, bool standalone);
    /// Closes all open elements and writes a line feed.
    void writeEndDocument();
    /// Writes a whole document type declaration.
    void writeDTD(const YString &dtd);

    // Elements

    /// Open an element. Its start tag takes attributes and namespaces until something else follows.
    void writeStartElement(const YString &qualifiedName);
    void writeStartElement(const YString &namespaceUri, const YString &name);
    /// Closes the innermost element, if there is one; with "/>" when it has no content.
    void writeEndElement();
    /// Begin an empty-element tag, which needs no writeEndElement().
    void writeEmptyElement(const YString &qualifiedName);
    void writeEmptyElement(const YString &namespaceUri, const YString &name);
    /// Write a start tag, `text` and an end tag.
    void writeTextElement(const YString &qualifiedName, const YString &text);
    void writeTextElement(const YString &namespaceUri, const YString &name, const YString &text);

    /// Add attributes to the start tag, which must still be open.
    void writeAttribute(const YString &qualifiedName, const YString &value);
    void writeAttribute(const YString &namespaceUri, const YString &name, const YString &value);
    void writeAttribute(const YXmlStreamAttribute &attribute);
    void writeAttributes(const YXmlStreamAttributes &attributes);

    /// Declare a namespace in the open start tag, or else in the next one. Without a prefix, the
    /// first makes one up unless the namespace is in scope already.
    void writeNamespace(const YString &namespaceUri, const YString &prefix = YString());
    void writeDefaultNamespace(const YString &namespaceUri);

    // Content

    /// Writes character data, escaped.
    void writeCharacters(const YString &text);
    /// Writes `text` as a CDATA section, or as several where it contains "]]>", a carriage return
    /// or characters that the codec cannot encode: the references of those stand between two.
    void writeCDATA(const YString &text);
    /// Write "<!--text-->", "&name;" and "<?target data?>", or "<?target?>" for null data.
    void writeComment(const YString &text);
    void writeEntityReference(const YString &name);
    void writeProcessingInstruction(const YString &target, const YString &data = YString());

    /// Writes the current token of `reader`; for `Invalid` it only warns.
    void writeCurrentToken(const YXmlStreamReader &reader);

private:
    std::unique_ptr<YXmlStreamWriterPrivate> d;
};

} // namespace Tovrane
