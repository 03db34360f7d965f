/*
 * Turns what a reader delivers into one string, with a short mark for each kind of token and '|'
 * between them, so that tests can compare whole documents at once. tokens() reads on to the end of
 * the document or an error, and tokensInPieces() does so while it feeds the data bit by bit.
 * copied() passes the tokens to a writer instead.
 */
#include "xml/tokens.h"

#include <tovrane/xml/xml_stream_writer.h>

namespace Tovrane::test {
namespace {

using Reader = YXmlStreamReader;

// Serves the reader and its attributes alike: b with the prefix p in the namespace u gives
// "{u}p:b".
std::string expandedName(const auto &named)
{
    const std::string uri = utf8(named.namespaceUri());
    return (uri.empty() ? "" : "{" + uri + "}") + utf8(named.qualifiedName());
}

std::string startTag(const Reader &reader)
{
    std::string tag = "<" + expandedName(reader);
    for (const YXmlStreamAttribute &attribute : reader.attributes())
        tag += " " + expandedName(attribute) + (attribute.isDefault() ? "~" : "=")
               + utf8(attribute.value());
    return tag + ">";
}

std::string describe(const Reader &reader)
{
    switch (reader.tokenType()) {
    case Reader::StartElement:
        return startTag(reader);
    case Reader::EndElement:
        return "</" + expandedName(reader) + ">";
    case Reader::Characters:
        return reader.isCDATA() ? "[" + utf8(reader.text()) + "]" : utf8(reader.text());
    case Reader::Comment:
        return "#" + utf8(reader.text());
    case Reader::ProcessingInstruction:
        return "?" + utf8(reader.processingInstructionTarget()) + " "
               + utf8(reader.processingInstructionData());
    case Reader::EntityReference:
        return "&" + utf8(reader.name()) + ";";
    case Reader::DTD:
        return "DTD";
    case Reader::Invalid:
        return std::string("!") + reader.errorString().toUtf8().constData();
    // The start and end of a document give an empty string, which addToken() leaves out.
    default:
        return "";
    }
}

void addToken(std::string &list, const Reader &reader)
{
    if (const std::string token = describe(reader); !token.empty())
        list += list.empty() ? token : "|" + token;
}

} // namespace

std::string utf8(const YStringRef &text)
{
    const YByteArray bytes = text.toString().toUtf8();
    return {bytes.constData(), std::size_t(bytes.size())};
}

YByteArray toBytes(std::string_view text)
{
    return {text.data(), int(text.size())};
}

std::string tokens(Reader &reader)
{
    std::string list;
    // Reads at least once, so a call after a premature end goes on with data added since.
    do {
        reader.readNext();
        addToken(list, reader);
    } while (!reader.hasError() && !reader.isEndDocument());
    return list;
}

std::string tokens(std::string_view document)
{
    Reader reader(YByteArray::fromRawData(document.data(), int(document.size())));
    return tokens(reader);
}

std::string tokensInPieces(std::string_view document, std::size_t size)
{
    Reader reader;
    std::string list;
    for (std::size_t fed = 0;;) {
        reader.readNext();
        // An end, premature or not, may be temporary while data remains, so it stays out of the
        // list until everything is fed. Other errors end the loop at once. A size of 0 would never
        // advance.
        const bool wantsMore =
            reader.isEndDocument() || reader.error() == Reader::PrematureEndOfDocumentError;
        if (!wantsMore || (reader.atEnd() && fed >= document.size())) {
            addToken(list, reader);
            if (reader.atEnd())
                return list;
        } else if (reader.atEnd()) {
            reader.addData(toBytes(document.substr(fed, size)));
            fed += size;
        }
    }
}

std::string copied(std::string_view document, bool namespaceProcessing)
{
    Reader reader(toBytes(document));
    reader.setNamespaceProcessing(namespaceProcessing);
    YString copy;
    YXmlStreamWriter writer(&copy);
    // Stops at an error without writing it, so the copy then holds only what came before.
    while (!reader.atEnd() && reader.readNext() != Reader::Invalid)
        writer.writeCurrentToken(reader);
    return utf8(&copy);
}

} // namespace Tovrane::test
