/*
 * Offers the calls that write an XML document piece by piece, and hands them to a private object
 * that tracks elements and namespaces and owns the output. A start tag stays open after it is
 * written, so its attributes must come before any content. Calls that write content or other
 * markup first close that tag through beginContent() or beginMarkup(), here or in the private
 * object.
 */
#include <tovrane/xml/xml_stream_writer.h>

#include "xml/writer_private.h"

#include <tovrane/core/messages.h>

namespace Tovrane {

using namespace xml;

YXmlStreamWriter::YXmlStreamWriter() : d(std::make_unique<YXmlStreamWriterPrivate>()) {}

YXmlStreamWriter::YXmlStreamWriter(YIODevice *device) : YXmlStreamWriter()
{
    setDevice(device);
}

YXmlStreamWriter::YXmlStreamWriter(YByteArray *array) : YXmlStreamWriter()
{
    d->output.setArray(array);
}

YXmlStreamWriter::YXmlStreamWriter(YString *string) : YXmlStreamWriter()
{
    d->output.setString(string);
}

YXmlStreamWriter::~YXmlStreamWriter() = default;

void YXmlStreamWriter::setDevice(YIODevice *device)
{
    d->output.setDevice(device);
}

YIODevice *YXmlStreamWriter::device() const
{
    return d->output.device();
}

void YXmlStreamWriter::setCodec(YTextCodec *codec)
{
    d->output.setCodec(codec);
}

void YXmlStreamWriter::setCodec(const char *name)
{
    setCodec(YTextCodec::codecForName(name));
}

YTextCodec *YXmlStreamWriter::codec() const
{
    return d->output.codec();
}

void YXmlStreamWriter::setAutoFormatting(bool enabled)
{
    d->autoFormatting = enabled;
}

bool YXmlStreamWriter::autoFormatting() const
{
    return d->autoFormatting;
}

void YXmlStreamWriter::setAutoFormattingIndent(int spacesOrTabs)
{
    d->indentation = spacesOrTabs;
}

int YXmlStreamWriter::autoFormattingIndent() const
{
    return d->indentation;
}

void YXmlStreamWriter::writeStartDocument()
{
    writeStartDocument(YLatin1String("1.0"));
}

void YXmlStreamWriter::writeStartDocument(const YString &version)
{
    // The output now ends inside a quoted value, so whatever follows has to begin with the closing
    // quote.
    d->beginXmlDeclaration(version);
    d->output.write("\"?>");
}

void YXmlStreamWriter::writeStartDocument(const YString &version, bool standalone)
{
    d->beginXmlDeclaration(version);
    d->output.write("\" standalone=\"", standalone ? "yes" : "no", "\"?>");
}

void YXmlStreamWriter::writeEndDocument()
{
    // One call can close two elements, a pending empty one and its parent, so the loop asks the
    // stack each time instead of counting.
    while (d->hasOpenElement())
        d->endElement();
    d->output.write("\n");
}

void YXmlStreamWriter::writeDTD(const YString &dtd)
{
    // The DTD counts as content, so the next tag does not start a line; with formatting on, the
    // line feed behind the DTD already did.
    d->beginContent();
    if (d->autoFormatting)
        d->output.write("\n", dtd, "\n");
    else
        d->output.write(dtd);
}

void YXmlStreamWriter::writeStartElement(const YString &qualifiedName)
{
    // Without a namespace the name is written as given, prefix included, and no declaration is
    // made for it.
    d->startElement({}, view(qualifiedName));
}

void YXmlStreamWriter::writeStartElement(const YString &namespaceUri, const YString &name)
{
    d->startElement(view(namespaceUri), view(name));
}

void YXmlStreamWriter::writeEndElement()
{
    d->endElement();
}

void YXmlStreamWriter::writeEmptyElement(const YString &qualifiedName)
{
    d->startElement({}, view(qualifiedName), true);
}

void YXmlStreamWriter::writeEmptyElement(const YString &namespaceUri, const YString &name)
{
    d->startElement(view(namespaceUri), view(name), true);
}

void YXmlStreamWriter::writeTextElement(const YString &qualifiedName, const YString &text)
{
    writeTextElement({}, qualifiedName, text);
}

void YXmlStreamWriter::writeTextElement(const YString &namespaceUri, const YString &name,
                                        const YString &text)
{
    writeStartElement(namespaceUri, name);
    // This closes the start tag even if the text is empty, so the element gets a separate end tag.
    // As content it also keeps formatting from putting that end tag on a new line.
    writeCharacters(text);
    writeEndElement();
}

void YXmlStreamWriter::writeAttribute(const YString &qualifiedName, const YString &value)
{
    d->writeAttribute({}, view(qualifiedName), view(value));
}

void YXmlStreamWriter::writeAttribute(const YString &namespaceUri, const YString &name,
                                      const YString &value)
{
    d->writeAttribute(view(namespaceUri), view(name), view(value));
}

void YXmlStreamWriter::writeAttribute(const YXmlStreamAttribute &attribute)
{
    d->writeAttribute(attribute);
}

void YXmlStreamWriter::writeAttributes(const YXmlStreamAttributes &attributes)
{
    for (const YXmlStreamAttribute &attribute : attributes)
        d->writeAttribute(attribute);
}

void YXmlStreamWriter::writeNamespace(const YString &namespaceUri, const YString &prefix)
{
    // An empty prefix asks for any usable one: nothing is declared if the namespace is in scope
    // already, even as the default, and otherwise a prefix such as n1 is made up.
    if (prefix.isEmpty())
        d->requireNamespace(view(namespaceUri));
    else
        d->addNamespace(prefix, namespaceUri);
}

void YXmlStreamWriter::writeDefaultNamespace(const YString &namespaceUri)
{
    // Called ahead of the start tag, this lets an element of that namespace go without a prefix.
    // Called while the tag is open, it cannot change the name, which is already written.
    d->addNamespace({}, namespaceUri);
}

void YXmlStreamWriter::writeCharacters(const YString &text)
{
    d->writeCharacters(view(text));
}

void YXmlStreamWriter::writeCDATA(const YString &text)
{
    d->beginContent();
    d->output.writeCData(view(text));
}

void YXmlStreamWriter::writeComment(const YString &text)
{
    // A comment may start a line but then counts as content itself, so the markup behind it stays
    // on the same line.
    if (d->beginContent())
        d->indent();
    d->output.write("<!--", text, "-->");
}

void YXmlStreamWriter::writeEntityReference(const YString &name)
{
    d->beginContent();
    d->output.write("&", name, ";");
}

void YXmlStreamWriter::writeProcessingInstruction(const YString &target, const YString &data)
{
    d->beginContent();
    // Null data leaves out the space as well; data that is empty but not null keeps it.
    if (data.isNull())
        d->output.write("<?", target, "?>");
    else
        d->output.write("<?", target, " ", data, "?>");
}

// Copies the token the reader stands on and does not advance the reader, so the caller has to do
// that between calls.
void YXmlStreamWriter::writeCurrentToken(const YXmlStreamReader &reader)
{
    switch (reader.tokenType()) {
    case YXmlStreamReader::NoToken:
        return;
    case YXmlStreamReader::Invalid:
        return yWarning("YXmlStreamWriter: writeCurrentToken() with invalid state.");
    case YXmlStreamReader::StartDocument:
        // The reader's version is not carried over: the declaration says 1.0.
        return writeStartDocument();
    case YXmlStreamReader::EndDocument:
        return writeEndDocument();
    case YXmlStreamReader::StartElement:
        return d->copyStartElement(reader);
    case YXmlStreamReader::EndElement:
        return writeEndElement();
    case YXmlStreamReader::Characters:
        if (reader.isCDATA())
            return writeCDATA(reader.text().toString());
        return d->writeCharacters(view(reader.text()));
    case YXmlStreamReader::Comment:
        return writeComment(reader.text().toString());
    case YXmlStreamReader::DTD:
        return writeDTD(reader.text().toString());
    case YXmlStreamReader::EntityReference:
        return writeEntityReference(reader.name().toString());
    case YXmlStreamReader::ProcessingInstruction:
        return writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                          reader.processingInstructionData().toString());
    }
}

} // namespace Tovrane
