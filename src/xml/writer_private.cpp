/*
 * Turns elements, attributes and namespaces into output and keeps the tag stack in step with what
 * has been written. A start tag stays open until content or other markup comes, and an empty
 * element leaves the stack at that moment. Declarations beyond m_writtenDeclarations wait for a
 * start tag to take them, and go out of scope with its element. Two flags about what was written
 * last decide where formatting may start a line.
 */
#include "xml/writer_private.h"

#include <tovrane/xml/xml_utils.h>

#include <cstdlib>
#include <utility>

namespace Tovrane {

using namespace xml;

namespace {

/// Returns the name that the XML declaration gives for `codec`: its own, or, where that is no
/// encoding name that a reader accepts ("Apple Roman"), the first of its aliases that is.
YString encodingName(const YTextCodec &codec)
{
    YString name = YString::fromLatin1(codec.name().constData());
    if (YXmlUtils::isEncName(name))
        return name;
    for (const YByteArray &alias : codec.aliases()) {
        if (YString aliasName = YString::fromLatin1(alias.constData());
            YXmlUtils::isEncName(aliasName))
            return aliasName;
    }
    return name;
}

} // namespace

void YXmlStreamWriterPrivate::beginXmlDeclaration(const YString &version)
{
    beginMarkup();
    output.write("<?xml version=\"", version);
    // An encoding is named only where the output has a device. Either way the closing quote is
    // left to the caller.
    if (output.device())
        output.write("\" encoding=\"", encodingName(*output.codec()));
}

void YXmlStreamWriterPrivate::startElement(View namespaceUri, View name, bool isEmpty)
{
    // Has to come before prefixFor(): closing a pending empty element pops declarations, and one
    // just made for the new element would go with them. The tag is pushed later still, so the line
    // is indented to the parent's depth.
    if (beginMarkup())
        indent();

    const View prefix = prefixFor(namespaceUri, false);
    Tag &tag =
        prefix.empty() ? pushTag(name) : pushTag(std::u16string(prefix).append(u":").append(name));
    // What was declared for this tag beforehand goes out of scope with it too.
    tag.firstDeclaration = m_writtenDeclarations;

    output.write("<", m_names.view(tag.name));
    m_startTag = isEmpty ? StartTag::OpenAndEmpty : StartTag::Open;
    m_followsStartTag = true;
    writeNewDeclarations();
}

void YXmlStreamWriterPrivate::copyStartElement(const YXmlStreamReader &reader)
{
    // The declarations must not land in the tag before.
    closeStartTag();
    for (const YXmlStreamNamespaceDeclaration &declaration : reader.namespaceDeclarations())
        addNamespace(declaration.prefix().toString(), declaration.namespaceUri().toString());

    // A reader that does not process namespaces leaves the prefix to the qualified name.
    const View uri = view(reader.namespaceUri());
    startElement(uri, view(uri.empty() ? reader.qualifiedName() : reader.name()));
    for (const YXmlStreamAttribute &attribute : reader.attributes())
        writeAttribute(attribute);
}

void YXmlStreamWriterPrivate::endElement()
{
    if (m_tags.empty())
        return;
    if (m_startTag == StartTag::Open) {
        m_startTag = StartTag::OpenAndEmpty;
        return closeStartTag();
    }

    // If the last start tag was that of an empty element, this finishes it, and the end tag below
    // belongs to its parent.
    const bool mayIndent = beginMarkup();
    // The stack may have become empty just now, and size() - 1 would then wrap round to a huge
    // depth.
    if (mayIndent && !m_followsStartTag)
        indent(m_tags.empty() ? 0 : m_tags.size() - 1);
    if (!m_tags.empty())
        output.write("</", m_names.view(closeElement().name), ">");
}

void YXmlStreamWriterPrivate::writeCharacters(View text)
{
    beginContent();
    output.writeEscaped(text, Output::CarriageReturns);
}

void YXmlStreamWriterPrivate::writeAttribute(View namespaceUri, View name, View value)
{
    // The default namespace does not apply to attributes, so a prefix is required. A made-up one
    // must be declared before the attribute begins, as in xmlns:n1="u" n1:x="v".
    const View prefix = prefixFor(namespaceUri, true);
    writeNewDeclarations();
    output.write(" ");
    if (!prefix.empty())
        output.write(prefix, ":");
    output.write(name, "=\"");
    output.writeEscaped(value, Output::TabsAndLineBreaks);
    output.write("\"");
}

void YXmlStreamWriterPrivate::writeAttribute(const YXmlStreamAttribute &attribute)
{
    const View uri = view(attribute.namespaceUri());
    writeAttribute(uri, view(uri.empty() ? attribute.qualifiedName() : attribute.name()),
                   view(attribute.value()));
}

void YXmlStreamWriterPrivate::addNamespace(const YString &prefix, const YString &uri)
{
    declare(prefix, uri);
    if (m_startTag != StartTag::Closed)
        writeNewDeclarations();
}

void YXmlStreamWriterPrivate::requireNamespace(View uri)
{
    prefixFor(uri, false);
    if (m_startTag != StartTag::Closed)
        writeNewDeclarations();
}

bool YXmlStreamWriterPrivate::finishStartElement(bool isContent)
{
    closeStartTag();
    // Markup right after text gets false, so no white space is added to mixed content. It also
    // clears the flag, so the markup after that may start a line.
    return !std::exchange(m_followsContent, isContent);
}

void YXmlStreamWriterPrivate::closeStartTag()
{
    const StartTag startTag = std::exchange(m_startTag, StartTag::Closed);
    if (startTag == StartTag::Open) {
        output.write(">");
    } else if (startTag == StartTag::OpenAndEmpty) {
        output.write("/>");
        closeElement();
    }
}

YXmlStreamTagStack::Tag YXmlStreamWriterPrivate::closeElement()
{
    const Tag tag = popTag();
    // popTag() cut the declarations back to this index. A higher count would make the next ones
    // look written already, and they would be missing from the output.
    m_writtenDeclarations = tag.firstDeclaration;
    m_followsStartTag = false;
    return tag;
}

void YXmlStreamWriterPrivate::indent(std::size_t depth)
{
    if (!autoFormatting)
        return;
    output.write("\n");
    // At depth 2 an indentation of 4 gives eight spaces, and one of -1 gives two tabs.
    const YString level(int(std::abs(yint64(indentation))), indentation < 0 ? u'\t' : u' ');
    for (; depth > 0; --depth)
        output.write(level);
}

/// Returns the innermost prefix that stands for `uri`, declaring one if none does. The empty prefix
/// serves for no namespace, and for the default one unless `needsPrefix`.
View YXmlStreamWriterPrivate::prefixFor(View uri, bool needsPrefix)
{
    if (uri.empty())
        return {};

    // Shadowed declarations are passed over: if p stands for u1 at index 1 and for u2 at index 2,
    // findPrefix() gives 2, so index 1 does not serve for u1.
    for (int i = declarationCount() - 1; i >= 0; --i) {
        const View prefix = view(m_declarations[i].prefix);
        if (view(m_declarations[i].uri) == uri && !(needsPrefix && prefix.empty())
            && findPrefix(prefix) == i)
            return prefix;
    }

    YString prefix;
    // The counter moves by one for each made-up prefix, however many are skipped: if n1 and n2 are
    // taken, n3 is used, and the next search starts at n2.
    int number = ++m_prefixCounter;
    do
        prefix = u'n' + YString::number(number++);
    while (findPrefix(view(prefix)) != NoDeclaration);
    // The view must be of the stored copy, because the local string ends with this call.
    return view(m_declarations[declare(prefix, strings::toString(uri))].prefix);
}

void YXmlStreamWriterPrivate::writeNewDeclarations()
{
    // The count starts at 1, behind the built-in "xml", which is thus never written.
    for (; m_writtenDeclarations < declarationCount(); ++m_writtenDeclarations) {
        const Declaration &declaration = m_declarations[m_writtenDeclarations];
        output.write(declaration.prefix.isEmpty() ? " xmlns" : " xmlns:", declaration.prefix,
                     "=\"");
        output.writeEscaped(view(declaration.uri), Output::TabsAndLineBreaks);
        output.write("\"");
    }
}

} // namespace Tovrane
