#pragma once

#include <tovrane/xml/xml_stream_reader.h>

#include "xml/output.h"
#include "xml/tag_stack.h"

namespace Tovrane {

/// The tags of a YXmlStreamWriter: their namespaces, when they are closed, and the lines they
/// start.
///
/// A start tag is left without its ">" until something other than an attribute follows.
class YXmlStreamWriterPrivate : public YXmlStreamTagStack {
public:
    using View = xml::View;

    bool hasOpenElement() const { return !m_tags.empty(); }

    /// Close an open start tag before something else is written. They return whether a new line
    /// may start here, which is not so behind content.
    bool beginContent() { return finishStartElement(true); }
    bool beginMarkup() { return finishStartElement(false); }
    /// Starts a line at the depth of the open elements, if formatting is on.
    void indent() { indent(m_tags.size()); }

    /// Writes the XML declaration without its end.
    void beginXmlDeclaration(const YString &version);

    void startElement(View namespaceUri, View name, bool isEmpty = false);
    void copyStartElement(const YXmlStreamReader &reader);
    void endElement();
    /// Writes character data. A carriage return goes out as a reference, which a reader keeps,
    /// where it would turn a raw one into a line feed.
    void writeCharacters(View text);
    void writeAttribute(View namespaceUri, View name, View value);
    void writeAttribute(const YXmlStreamAttribute &attribute);

    /// Declares a namespace in the open start tag, or else in the next one.
    void addNamespace(const YString &prefix, const YString &uri);
    /// The same with a prefix that is made up, unless the namespace is in scope.
    void requireNamespace(View uri);

    xml::Output output;
    bool autoFormatting = false;
    int indentation = 4; ///< spaces a level; tabs when negative

private:
    enum class StartTag { Closed, Open, OpenAndEmpty };

    bool finishStartElement(bool isContent);
    void closeStartTag();
    void indent(std::size_t depth);
    View prefixFor(View uri, bool needsPrefix);
    void writeNewDeclarations();
    Tag closeElement();

    StartTag m_startTag = StartTag::Closed;
    bool m_followsStartTag = false; ///< no other tag has been written since the last start tag
    bool m_followsContent = false;
    int m_writtenDeclarations = declarationCount();
    int m_prefixCounter = 0;
};

} // namespace Tovrane
