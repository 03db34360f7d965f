/*
 * Gives callers a pull parser: the calls go to the private object `d`, which holds the state of
 * the document being read. readNext() moves `d` to the next token, and the accessors then look at
 * what that token left there. Input comes from a device or through addData(), not from both.
 * Strings are encoded to bytes first, so that they take the same way in as byte data.
 */
#include <tovrane/xml/xml_stream_reader.h>

#include "xml/reader_private.h"

#include <tovrane/core/messages.h>

namespace Tovrane {

YXmlStreamEntityResolver::~YXmlStreamEntityResolver() = default;

YString YXmlStreamEntityResolver::resolveEntity(const YString &, const YString &)
{
    return {};
}

YString YXmlStreamEntityResolver::resolveUndeclaredEntity(const YString &)
{
    return {};
}

YXmlStreamReader::YXmlStreamReader() : d(std::make_unique<YXmlStreamReaderPrivate>()) {}

YXmlStreamReader::YXmlStreamReader(YIODevice *device)
    : d(std::make_unique<YXmlStreamReaderPrivate>(device))
{}

YXmlStreamReader::YXmlStreamReader(const YByteArray &data) : YXmlStreamReader()
{
    addData(data);
    d->m_input.source().markWhole();
}

YXmlStreamReader::YXmlStreamReader(const YString &data) : YXmlStreamReader()
{
    // Has to precede addData(), which locks the encoding and then encodes the string.
    d->m_input.source().assumeUtf8();
    addData(data);
    d->m_input.source().markWhole();
}

YXmlStreamReader::YXmlStreamReader(const char *data) : YXmlStreamReader(YByteArray(data)) {}

YXmlStreamReader::~YXmlStreamReader() = default;

void YXmlStreamReader::setDevice(YIODevice *device)
{
    // Only the resolver and the extra namespace declarations pass to the new object. The position,
    // any error and the choice made with setNamespaceProcessing() stay behind with the old one,
    // which is destroyed here.
    d = d->successor(device);
}

YIODevice *YXmlStreamReader::device() const
{
    return d->m_input.source().device();
}

void YXmlStreamReader::clear()
{
    setDevice(nullptr);
}

void YXmlStreamReader::addData(const YByteArray &data)
{
    // With a device set, the data is dropped and only the warning tells of it.
    if (device())
        return yWarning("YXmlStreamReader: addData() with device()");
    d->m_input.source().add(data);
}

void YXmlStreamReader::addData(const YString &data)
{
    d->m_input.source().lockEncoding();
    addData(d->m_input.source().encode(data));
}

void YXmlStreamReader::addData(const char *data)
{
    addData(YByteArray(data));
}

void YXmlStreamReader::setNamespaceProcessing(bool enabled)
{
    d->m_processesNamespaces = enabled;
}

bool YXmlStreamReader::namespaceProcessing() const
{
    return d->m_processesNamespaces;
}

void YXmlStreamReader::addExtraNamespaceDeclaration(
    const YXmlStreamNamespaceDeclaration &declaration)
{
    // The `true` marks the declaration as an extra one, which successor() carries over to the next
    // document.
    d->declare(declaration.prefix().toString(), declaration.namespaceUri().toString(), true);
}

void YXmlStreamReader::addExtraNamespaceDeclarations(
    const YXmlStreamNamespaceDeclarations &declarations)
{
    for (const YXmlStreamNamespaceDeclaration &declaration : declarations)
        addExtraNamespaceDeclaration(declaration);
}

void YXmlStreamReader::setEntityResolver(YXmlStreamEntityResolver *resolver)
{
    d->m_resolver = resolver;
}

YXmlStreamEntityResolver *YXmlStreamReader::entityResolver() const
{
    return d->m_resolver;
}

YXmlStreamReader::TokenType YXmlStreamReader::readNext()
{
    // After a premature end, this goes on where parsing stopped, so a caller can add data and try
    // again. After another error the type stays `Invalid`.
    d->readNext();
    return d->m_type;
}

YString YXmlStreamReader::readElementText()
{
    if (!isStartElement())
        return {};

    YString result;
    // A child element ends the loop as an error, so the first `EndElement` is that of the element
    // itself. Comments are passed over: "x<!--c-->y" gives "xy".
    while (readNext() != EndElement) {
        if (isCharacters() || isEntityReference()) {
            result += text();
        } else if (!isComment() && !isProcessingInstruction()) {
            // An error that readNext() raised keeps its own code and message.
            if (!hasError())
                d->setError(UnexpectedElementError, d->tr("Expected character data."));
            break;
        }
    }
    return result;
}

bool YXmlStreamReader::atEnd() const
{
    // Neither state is final, since more input may arrive, so the source decides. Other errors
    // cannot be read past and count as the end.
    if (isEndDocument() || error() == PrematureEndOfDocumentError)
        return d->m_input.source().atEnd();
    return hasError();
}

yint64 YXmlStreamReader::lineNumber() const
{
    return d->m_input.lineFeeds() + 1;
}

yint64 YXmlStreamReader::columnNumber() const
{
    // Starts at 0, whereas lineNumber() starts at 1.
    return d->m_input.column();
}

yint64 YXmlStreamReader::characterOffset() const
{
    return d->m_input.offset();
}

YXmlStreamReader::TokenType YXmlStreamReader::tokenType() const
{
    return d->m_type;
}

YString YXmlStreamReader::tokenString() const
{
    // Indexed by the token type, so the order must match that of the enumeration.
    constexpr const char *Names[] = {
        "NoToken",
        "Invalid",
        "StartDocument",
        "EndDocument",
        "StartElement",
        "EndElement",
        "Characters",
        "Comment",
        "DTD",
        "EntityReference",
        "ProcessingInstruction",
    };
    return YLatin1String(Names[tokenType()]);
}

bool YXmlStreamReader::isWhitespace() const
{
    // Spaces from a CDATA section, or in a text with escapes, do not count as white space.
    return isCharacters() && !d->m_token.isCdata && !d->m_token.hasEscapes
           && std::ranges::all_of(xml::view(text()), xml::isSpace);
}

bool YXmlStreamReader::isCDATA() const
{
    return isCharacters() && d->m_token.isCdata;
}

YStringRef YXmlStreamReader::text() const
{
    return d->m_token.text;
}

YStringRef YXmlStreamReader::name() const
{
    return d->m_token.name;
}

YStringRef YXmlStreamReader::prefix() const
{
    return d->m_token.prefix;
}

YStringRef YXmlStreamReader::qualifiedName() const
{
    return d->m_token.qualifiedName;
}

YStringRef YXmlStreamReader::namespaceUri() const
{
    return d->m_token.namespaceUri;
}

YStringRef YXmlStreamReader::processingInstructionTarget() const
{
    return d->m_token.target;
}

YStringRef YXmlStreamReader::processingInstructionData() const
{
    return d->m_token.data;
}

YStringRef YXmlStreamReader::documentVersion() const
{
    return isStartDocument() ? d->m_token.version : YStringRef();
}

YStringRef YXmlStreamReader::documentEncoding() const
{
    return isStartDocument() ? d->m_token.encoding : YStringRef();
}

YStringRef YXmlStreamReader::dtdName() const
{
    // Refers to the string inside `d`, which leaveToken() resets when the DTD token is left.
    return isDTD() ? &d->m_doctype.name : nullptr;
}

YStringRef YXmlStreamReader::dtdPublicId() const
{
    return isDTD() ? &d->m_doctype.publicId : nullptr;
}

YStringRef YXmlStreamReader::dtdSystemId() const
{
    return isDTD() ? &d->m_doctype.systemId : nullptr;
}

bool YXmlStreamReader::isStandaloneDocument() const
{
    // Not part of the token, so the answer outlasts `StartDocument`.
    return d->m_isStandalone;
}

YXmlStreamAttributes YXmlStreamReader::attributes() const
{
    return d->m_attributes;
}

YXmlStreamNamespaceDeclarations YXmlStreamReader::namespaceDeclarations() const
{
    // The list is made on the first request and kept until leaveToken() clears it.
    if (isStartElement() && d->m_tagDeclarations.isEmpty()) {
        // The innermost tag's declarations are the last ones: with 5 in all and `firstDeclaration`
        // at 3, the tag has the final two.
        const auto own = std::span(d->m_declarations).subspan(d->m_tags.back().firstDeclaration);
        for (const YXmlStreamTagStack::Declaration &declaration : own)
            d->m_tagDeclarations.append({declaration.prefix, declaration.uri});
    }
    return d->m_tagDeclarations;
}

YXmlStreamNotationDeclarations YXmlStreamReader::notationDeclarations() const
{
    return d->fetchDeclarations().notations;
}

YXmlStreamEntityDeclarations YXmlStreamReader::entityDeclarations() const
{
    return d->fetchDeclarations().entities;
}

YXmlStreamReader::Error YXmlStreamReader::error() const
{
    // m_error keeps its old value when reading resumes after a premature end, so it holds only
    // while the token is `Invalid`.
    return tokenType() == Invalid ? d->m_error : NoError;
}

YString YXmlStreamReader::errorString() const
{
    return tokenType() == Invalid ? d->m_errorString : YString();
}

void YXmlStreamReader::raiseError(const YString &message)
{
    // Replaces an error that is already there, unlike refuse(). A message that is empty but not
    // null is kept as it is.
    d->setError(CustomError, message.isNull() ? d->tr("Invalid document.") : message);
}

} // namespace Tovrane
