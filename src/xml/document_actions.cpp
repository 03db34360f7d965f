// The actions for the frame of a document, for its text, and for the runs that all rules share.

#include "xml/reader_private.h"

#include <tovrane/xml/xml_utils.h>

#include <utility>

namespace Tovrane {

using namespace xml;
using enum Terminal;

namespace {

constexpr View CommentStart = u"<!--";
constexpr View CommentEnd = u"-->";
constexpr View CdataEnd = u"]]>";
constexpr View InstructionEnd = u"?>";

// The slice must end with `ending`, as it does right after a scan through it; nothing is compared
// here.
Slice without(Slice text, View ending)
{
    return {text.position, text.size - int(ending.size())};
}

bool isReservedTarget(const YStringRef &target)
{
    return target.compare(YLatin1String("xml"), Yx::CaseInsensitive) == 0;
}

} // namespace

void YXmlStreamReaderPrivate::findVersion()
{
    findKeyword({VERSION});
}

void YXmlStreamReaderPrivate::endXmlDeclaration()
{
    report(Reader::StartDocument);
    m_token.version = m_text.share(symbol(6));

    // "1 0" is refused for its space and "1.1" as unsupported; the other pseudo-attributes are
    // looked at for "1.0" alone.
    const View version = viewOf(6);
    if (version.find(u' ') != version.npos)
        refuse("Invalid XML version string.");
    else if (version != u"1.0")
        refuse("Unsupported XML version.");
    else
        applyPseudoAttributes();
    // addAttribute() collects the attributes of start tags in this same list, so what is left here
    // would turn up on the root element.
    m_givenAttributes.clear();
}

void YXmlStreamReaderPrivate::applyPseudoAttributes()
{
    bool hasEncoding = false, hasStandalone = false;
    for (const GivenAttribute &attribute : m_givenAttributes) {
        const View name = m_text.view(attribute.name);
        const View value = m_text.view(attribute.value);
        // The exchange marks the encoding as seen while testing for an earlier one;
        // `hasStandalone` is set only after its value has passed.
        if ((name == u"encoding" && std::exchange(hasEncoding, true))
            || (name == u"standalone" && hasStandalone))
            return refuse("Attribute redefined.");
        if (name == u"encoding") {
            m_token.encoding = m_text.share(attribute.value);
            if (!applyEncoding(strings::toString(value)))
                return;
            if (hasStandalone)
                return refuse("The standalone pseudo attribute must appear after the encoding.");
        } else if (name == u"standalone") {
            if (value != u"yes" && value != u"no")
                return refuse("Standalone accepts only yes or no.");
            m_isStandalone = value == u"yes";
            hasStandalone = true;
        } else {
            return refuse("Invalid attribute in XML declaration.");
        }
    }
}

/// Returns false after refusing the name.
bool YXmlStreamReaderPrivate::applyEncoding(const YString &name)
{
    if (!YXmlUtils::isEncName(name))
        refuse("%1 is an invalid encoding name.", view(name));
    else if (const YTextCodec *const codec = YTextCodec::codecForName(name.toLatin1()))
        m_input.switchEncoding(codec);
    else
        refuse("Encoding %1 is unsupported", view(name));
    return m_type != Reader::Invalid;
}

/// Reached with anything that cannot go on the document, which had better be the end of the input.
void YXmlStreamReaderPrivate::endDocument()
{
    if (!m_hasRoot && !m_isEntityChecker)
        refuse("Start tag expected.");
    else if (m_lookahead->terminal != END_OF_INPUT)
        refuse("Extra content at end of document.");
    report(Reader::EndDocument);
}

void YXmlStreamReaderPrivate::scanInstruction()
{
    const int position = symbol(4).end();
    // Nothing is reported before `?>` has been scanned; the slice for the data relies on the text
    // ending with it.
    if (!isComplete(m_scanner.through(InstructionEnd, position)))
        return;

    report(Reader::ProcessingInstruction);
    m_token.target = m_text.share(symbol(3));
    // In `<?go a b?>` the text from `position` is `a b?>`, and cutting the two closing units
    // leaves `a b`.
    m_token.data = m_text.share(without(m_text.from(position), InstructionEnd));
    // The reserved name is tested first, because `xml` is a proper name and would pass isNCName().
    if (isReservedTarget(m_token.target))
        refuse("XML declaration not at start of document.");
    else if (!isNCName(viewOf(3)))
        refuse("%1 is an invalid processing instruction name.", viewOf(3));
}

void YXmlStreamReaderPrivate::endBareInstruction()
{
    report(Reader::ProcessingInstruction);
    m_token.target = m_text.share(symbol(3));
    if (isReservedTarget(m_token.target))
        refuse("Invalid processing instruction name.");
}

void YXmlStreamReaderPrivate::findDeclarationKeyword()
{
    findKeyword({CDATA_START, DOCTYPE, ELEMENT, ATTLIST, ENTITY, NOTATION});
    if (!m_lookahead || m_lookahead->terminal != DOCTYPE)
        return;

    // A second DOCTYPE, one behind the start of the root element and one inside the text of an
    // entity are all refused.
    if (m_dtd.isPresent || m_hasRoot || m_isEntityChecker)
        return refuseTerminal(DOCTYPE);
    m_dtd.isPresent = true;
    // Recording begins in the middle of the declaration, so it is given the text read so far;
    // endDoctype() collects the whole.
    m_input.beginRecording(m_text.view(m_text.from(0)));
}

/// Two hyphens end the text of a comment; the grammar then asks for the ">".
void YXmlStreamReaderPrivate::scanComment()
{
    // The search starts four units on, behind `<!--`, so that the hyphens of the opening are not
    // taken for the end: `<!-->` is still open.
    isComplete(m_scanner.through(u"--", symbol(1).position + int(CommentStart.size())));
}

void YXmlStreamReaderPrivate::endComment()
{
    report(Reader::Comment);
    const Slice rest = m_text.from(symbol(1).position + int(CommentStart.size()));
    m_token.text = m_text.share(without(rest, CommentEnd));
}

void YXmlStreamReaderPrivate::scanCdata()
{
    const int position = symbol(2).position;
    if (!isComplete(m_scanner.through(CdataEnd, position)))
        return;

    report(Reader::Characters);
    m_token.text = m_text.share(without(m_text.from(position), CdataEnd));
    m_token.isCdata = true;
}

void YXmlStreamReaderPrivate::scanContent()
{
    isComplete(m_scanner.content(symbol(1).position));
}

/// References to empty entities alone leave no text, and make no token.
void YXmlStreamReaderPrivate::endCharacters()
{
    if (m_text.size() == 0)
        return;
    report(Reader::Characters);
    m_token.text = m_text.share(m_text.from(0));
}

void YXmlStreamReaderPrivate::scanLiteral()
{
    isComplete(m_scanner.literal(m_normalizesSpace));
}

void YXmlStreamReaderPrivate::normalizeSpace()
{
    // One unit is overwritten in place, so positions already noted stay right. beginTag() and
    // beginAttributeDefinition() raise the flag, and endAttributeList() lowers it, so that entity
    // values declared afterwards keep their white space.
    if (m_normalizesSpace)
        m_text.edit(m_text.from(symbol(1).position)).front() = u' ';
}

// The quoted literal must be the last thing in the text. With `"ab"` at position 5, the slice from
// 6 to the end has 3 units, and dropping the closing quote leaves the 2 of `ab`.
void YXmlStreamReaderPrivate::unquote()
{
    symbol(1) = m_text.from(symbol(1).position + 1);
    --symbol(1).size;
}

void YXmlStreamReaderPrivate::scanQualifiedName()
{
    endRun(m_scanner.qualifiedName(symbol(1)));
}

void YXmlStreamReaderPrivate::scanPlainName()
{
    endRun(m_scanner.plainName());
}

void YXmlStreamReaderPrivate::scanNameToken()
{
    endRun(m_scanner.nameToken());
}

void YXmlStreamReaderPrivate::scanSpace()
{
    endRun(m_scanner.space());
}

/// Makes what was scanned part of the rule's symbol.
void YXmlStreamReaderPrivate::endRun(Scanner::Result result)
{
    // What was scanned stands at the end of the text, so the symbol reaches from its start to
    // there: begun at 7 with 12 units in the text, it gets size 5. An incomplete run leaves the
    // size alone.
    if (isComplete(result))
        symbol(1).size = m_text.size() - symbol(1).position;
}

} // namespace Tovrane
