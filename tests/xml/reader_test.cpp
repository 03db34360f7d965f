/*
 * Drives YXmlStreamReader through its public interface where a plain comparison of documents is
 * not enough: resuming, positions, devices, encodings, entity limits and state left by an earlier
 * document. Input mostly goes through tokens(), or through tokensInPieces() where breaks matter,
 * while skipTo() stops at one token to look at the reader there. Several tests read, add data or
 * call clear(), and read again with the same reader, so the order of these calls is part of what
 * they check.
 */
#include "support/devices.h"
#include "support/messages.h"
#include "support/strings.h"
#include "support/xml_cuts.h"
#include "xml/tokens.h"

#include <tovrane/io/buffer.h>
#include <tovrane/text/text_codec.h>

#include <gtest/gtest.h>

#include <map>

namespace Tovrane::test {
namespace {

using namespace std::string_view_literals;
using Reader = YXmlStreamReader;

// Carries the '!' that tokens() writes before an error, so it can be compared with a list or
// appended to one.
const std::string BadEncoding = "!Encountered incorrectly encoded content.";

// Reads on at least once, so a second call with the same type finds the next such token. Invalid
// is a permitted goal, since the type is compared before the error is looked at. A failed ASSERT
// leaves only this function; the calling test goes on.
void skipTo(Reader &reader, Reader::TokenType type)
{
    while (reader.readNext() != type)
        ASSERT_FALSE(reader.hasError()) << reader.errorString().toUtf8().constData();
}

std::string repeated(const std::string &text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

std::string encoded(const YString &text, const char *encoding)
{
    // Keeps the codec from adding a byte order mark; tests that want one put it in front of the
    // text themselves.
    YTextCodec::ConverterState withoutMark(YTextCodec::NoHeader);
    const YByteArray bytes =
        YTextCodec::codecForName(encoding)->fromUnicode(text.unicode(), text.size(), &withoutMark);
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The é shows whether the right codec was used: it is the byte E9 in latin1 but C3 A9 in UTF-8.
YString declaring(const char *encoding)
{
    return u"<?xml version='1.0' encoding='%1'?><a>\u00e9</a>"_y.arg(encoding);
}

TEST(XmlReader, GoesOnAfterAPrematureEndButNotAfterAnError)
{
    Reader reader;
    EXPECT_EQ(reader.tokenString(), "NoToken");
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.readNext(), Reader::Invalid);
    EXPECT_EQ(reader.error(), Reader::PrematureEndOfDocumentError);
    EXPECT_TRUE(reader.atEnd());

    reader.addData("<a/>");
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(tokens(reader), "<a>|</a>");
    EXPECT_TRUE(reader.atEnd() && !reader.hasError() && reader.errorString().isNull());
    EXPECT_EQ(tokens(reader), "!Premature end of document.");

    // The root has been read, so what is added now counts as following it. Text there is an error
    // that, unlike the premature end, more data does not lift.
    reader.addData("<!--c-->x");
    EXPECT_EQ(tokens(reader), "#c|!Extra content at end of document.");
    reader.addData("<!--d-->");
    EXPECT_EQ(reader.readNext(), Reader::Invalid);
    EXPECT_EQ(reader.error(), Reader::NotWellFormedError);
    EXPECT_TRUE(reader.atEnd());

    reader.clear();
    reader.raiseError();
    EXPECT_EQ(tokens(reader), "!Invalid document.");
    EXPECT_EQ(reader.error(), Reader::CustomError);
}

TEST(XmlReader, DescribesEachTokenAndOnlyThat)
{
    Reader reader("<?xml version='1.0' encoding='UTF-8' standalone='yes'?>"
                  "<p:a xmlns:p='u' xmlns='d' p:b='1'> \n<?t?>&#32;<![CDATA[ ]]></p:a>");
    reader.readNext();
    EXPECT_EQ(reader.documentVersion(), u"1.0"_y);
    EXPECT_EQ(reader.documentEncoding(), u"UTF-8"_y);

    // The version is gone after the StartDocument token, but the standalone flag stays.
    reader.readNext();
    EXPECT_TRUE(reader.isStandaloneDocument() && reader.documentVersion().isEmpty());
    EXPECT_EQ(reader.prefix(), u"p"_y);
    EXPECT_EQ(reader.name(), u"a"_y);
    const YXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
    const YXmlStreamAttributes attributes = reader.attributes();
    const YXmlStreamStringRef name = reader.name();

    reader.readNext();
    EXPECT_TRUE(reader.isWhitespace() && reader.name().isEmpty() && reader.attributes().isEmpty());
    EXPECT_TRUE(reader.namespaceDeclarations().isEmpty());
    reader.readNext();
    EXPECT_EQ(reader.tokenString(), "ProcessingInstruction");
    EXPECT_TRUE(reader.processingInstructionData().isNull() && reader.text().isEmpty());
    // A space from a reference or from CDATA does not count as whitespace, unlike the literal "
    // \n" above.
    for (const bool isCdata : {false, true}) {
        reader.readNext();
        EXPECT_FALSE(reader.isWhitespace());
        EXPECT_EQ(reader.isCDATA(), isCdata);
    }
    reader.readNext();
    EXPECT_TRUE(reader.isEndElement() && reader.prefix().isEmpty());

    // The values outlast the token and the document.
    reader.clear();
    EXPECT_EQ(declarations, (YXmlStreamNamespaceDeclarations{{"p", "u"}, {"", "d"}}));
    EXPECT_EQ(attributes.value("u", "b"), u"1"_y);
    EXPECT_EQ(attributes.first().prefix(), u"p"_y);
    EXPECT_EQ(YStringRef(name), u"a"_y);
}

TEST(XmlReader, CountsLinesAndUnits)
{
    const auto place = [](const Reader &reader) {
        return std::tuple(reader.lineNumber(), reader.columnNumber(), reader.characterOffset());
    };
    Reader reader("<!DOCTYPE a [<!ENTITY e '&#10;<b/>'>]>\r\n<a\rb='\u00e9'>&e;<!--\n");
    skipTo(reader, Reader::StartElement);
    EXPECT_EQ(place(reader), std::tuple(3, 6, 49));
    skipTo(reader, Reader::StartElement);
    EXPECT_EQ(place(reader), std::tuple(4, 9, 52));

    skipTo(reader, Reader::Invalid);
    reader.addData("\n-->");
    skipTo(reader, Reader::Comment);
    EXPECT_EQ(place(reader), std::tuple(6, 3, 61));
}

TEST(XmlReader, ReadsTheTextOfAnElement)
{
    Reader reader("<a><b>x<!--c-->y<?p?><![CDATA[z]]></b><b>x<c/></b></a>");
    // No start tag has been read yet, so there is no element whose text could be returned.
    EXPECT_TRUE(reader.readElementText().isNull());
    skipTo(reader, Reader::StartElement);
    skipTo(reader, Reader::StartElement);
    EXPECT_EQ(reader.readElementText(), "xyz");
    EXPECT_TRUE(reader.isEndElement());

    reader.readNext();
    // The child element raises the error, yet the text before it is still returned.
    EXPECT_EQ(reader.readElementText(), "x");
    EXPECT_EQ(reader.error(), Reader::UnexpectedElementError);
    EXPECT_EQ(reader.errorString(), "Expected character data.");
}

TEST(XmlReader, ReadsADeviceInChunks)
{
    // Characters and line ends fall across the borders of the chunks.
    YByteArray bytes = toBytes("<a>" + repeated("\u20ac\r\n", 8000) + "</a>");
    YBuffer buffer(&bytes);
    buffer.open(YIODevice::ReadOnly);
    Reader reader(&buffer);

    MessageCatcher catcher;
    reader.addData("<b/>");
    EXPECT_EQ(catcher.take(), Messages{"YXmlStreamReader: addData() with device()"});
    // EXPECT_TRUE keeps the 32,000 bytes of text out of the report of a failure. The "<b/>" added
    // above must not turn up here.
    EXPECT_TRUE(tokens(reader) == "<a>|" + repeated("\u20ac\n", 8000) + "|</a>");
    EXPECT_EQ(reader.lineNumber(), 8001);
    EXPECT_TRUE(reader.atEnd());
    reader.clear();
    EXPECT_EQ(reader.device(), nullptr);
}

TEST(XmlReader, FindsTheEncoding)
{
    const YString mark = u"\ufeff"_y;
    std::vector<std::string> documents = {encoded(declaring("latin1"), "latin1"),
                                          encoded(mark + declaring("utf-8"), "UTF-8")};
    // Each of the four encodings gives five documents: one with a mark and no declaration, and,
    // with and without a mark, one that declares the family and one that declares the exact name.
    // The first piece of three bytes cannot yet tell the mark of UTF-32LE, FF FE 00 00, from that
    // of UTF-16LE, FF FE.
    for (const std::string family : {"UTF-16", "UTF-32"}) {
        for (const std::string &encoding : {family + "BE", family + "LE"}) {
            documents.push_back(encoded(mark + u"<a>\u00e9</a>"_y, encoding.c_str()));
            for (const YString &start : {mark, YString()}) {
                documents.push_back(encoded(start + declaring(family.c_str()), encoding.c_str()));
                documents.push_back(encoded(start + declaring(encoding.c_str()), encoding.c_str()));
            }
        }
    }
    for (const std::string &document : documents) {
        SCOPED_TRACE(testing::PrintToString(document));
        EXPECT_EQ(tokens(document), "<a>|\u00e9|</a>");
        EXPECT_EQ(tokensInPieces(document, 3), "<a>|\u00e9|</a>");
    }
}

TEST(XmlReader, RefusesBytesOfAnotherEncoding)
{
    // Read whole, the bad byte stops the reader before the first token. In pieces of four, the
    // start tag comes out first, but not the x, whose text had not ended when the bad piece came.
    EXPECT_EQ(tokens("<a>\xe9</a>"), BadEncoding);
    EXPECT_EQ(tokensInPieces("<a>x\xe9</a>", 4), "<a>|" + BadEncoding);
    EXPECT_EQ(tokensInPieces("<a/>\xff", 4), "<a>|</a>|" + BadEncoding);
    // In these three the declaration contradicts the bytes or their mark.
    EXPECT_EQ(tokens(encoded(declaring("UTF-16"), "UTF-8")), BadEncoding);
    EXPECT_EQ(tokens(encoded(u"\ufeff"_y + declaring("latin1"), "UTF-8")), BadEncoding);
    EXPECT_EQ(tokens(encoded(u"\ufeff"_y + declaring("UTF-8"), "UTF-16BE")), BadEncoding);
}

TEST(XmlReader, EndsOnlyWhereTheDocumentDoes)
{
    // Characters of one to four bytes in UTF-8, and of two units.
    const YString unicode = u"a\u00e9\u20ac\U0001F600"_y;
    struct Row {
        const char *encoding;
        const char *declared; ///< null for no XML declaration
        bool hasMark;
        YString characters;
    };
    // The bytes are in the first encoding, and the declaration may name just its family, here
    // together with a mark. windows-1252 has no emoji, hence its shorter text.
    const Row rows[] = {
        {"UTF-8", "UTF-8", false, unicode},
        {"UTF-8", nullptr, true, unicode},
        {"UTF-16BE", "UTF-16", true, unicode},
        {"UTF-16LE", nullptr, false, unicode},
        {"UTF-16LE", "UTF-16LE", false, unicode},
        {"UTF-32LE", "UTF-32", true, unicode},
        {"UTF-32BE", "UTF-32BE", false, unicode},
        {"windows-1252", "windows-1252", false, u"a\u00e9\u20ac"_y},
    };
    for (const Row &row : rows)
        expectEndsOnlyAt(documentAround(row.characters, row.declared, row.hasMark), row.encoding);
}

TEST(XmlReader, RefusesACharacterCutShortBehindTheRoot)
{
    // Each ending lacks the last byte of its character: C3 begins two bytes, E2 82 three and F0 9F
    // 98 four. Neither a whole document nor a buffer will bring that byte, so it counts as badly
    // encoded.
    for (const std::string_view cut : {"\xc3"sv, "\xe2\x82"sv, "\xf0\x9f\x98"sv, " \n\xc3"sv}) {
        const std::string document = "<r/>" + std::string(cut);
        SCOPED_TRACE(testing::PrintToString(document));
        EXPECT_EQ(tokens(document), "<r>|</r>|" + BadEncoding);

        YByteArray bytes = toBytes(document);
        YBuffer buffer(&bytes);
        buffer.open(YIODevice::ReadOnly);
        Reader fromBuffer(&buffer);
        EXPECT_EQ(tokens(fromBuffer), "<r>|</r>|" + BadEncoding);

        // addData() may be called again, so the missing byte could still come, and the reader
        // reports a premature end instead.
        Reader added;
        added.addData(bytes);
        EXPECT_EQ(tokens(added), "<r>|</r>|!Premature end of document.");
    }
    // Five units keep "<r/>" and the first half of the surrogate pair.
    Reader string(u"<r/>\U0001F600"_y.left(5));
    EXPECT_EQ(tokens(string), "<r>|</r>|" + BadEncoding);

    // A pipe may bring the rest later: half a space in UTF-16 waits for its other half.
    RecordingDevice pipe(encoded(u"<r/>"_y, "UTF-16LE") + " ", YIODevice::ReadOnly,
                         RecordingDevice::Sequential);
    Reader reader(&pipe);
    EXPECT_EQ(tokens(reader), "<r>|</r>|!Premature end of document.");
    // The null completes the little-endian space 20 00. What follows is EndDocument alone, which
    // tokens() leaves out, hence the empty list.
    pipe.contents += '\0';
    EXPECT_EQ(tokens(reader), "");
    EXPECT_TRUE(reader.isEndDocument());
}

TEST(XmlReader, TakesStringsAsTheyAre)
{
    // A string is already decoded, so the encoding it declares changes nothing.
    Reader reader(declaring("UTF-16"));
    EXPECT_EQ(tokens(reader), "<a>|\u00e9|</a>");

    reader.clear();
    // Fed unit by unit, the emoji arrives as two surrogates in two calls.
    for (const YChar unit : u"<?xml version='1.0' encoding='latin1'?><a>\U0001F600</a>"_y)
        reader.addData(YString(unit));
    EXPECT_EQ(tokens(reader), "<a>|\U0001F600|</a>");
}

TEST(XmlReader, LeavesNamespacesAloneWhenAsked)
{
    // With namespaces on, xmlns:q='' would be illegal and p undeclared. Without them, declarations
    // are plain attributes, even the one from the ATTLIST, and names are compared as written, so
    // the second d is still a duplicate.
    Reader reader("<!DOCTYPE p:a [<!ATTLIST p:a xmlns CDATA 'd'>]><p:a xmlns:q='' p:b='1' "
                  "q:b='2'><c d='' d=''/>");
    reader.setNamespaceProcessing(false);
    EXPECT_EQ(tokens(reader), "DTD|<p:a xmlns:q= p:b=1 q:b=2 xmlns~d>|!Attribute redefined.");
}

TEST(XmlReader, RefusesAPrefixThatOneTagDeclaresTwice)
{
    for (const bool processesNamespaces : {true, false}) {
        for (const char *document : {"<a xmlns='u' xmlns='u'/>", "<a xmlns:p='u' xmlns:p='v'/>"}) {
            Reader reader(document);
            reader.setNamespaceProcessing(processesNamespaces);
            EXPECT_EQ(tokens(reader), "!Attribute redefined.") << document;
        }
    }

    // A declaration that the caller adds while the tag is read is not the document's.
    Reader reader("<a xmlns:q='u' ");
    EXPECT_EQ(tokens(reader), "!Premature end of document.");
    // The tag is half read when the caller binds p. The document's own xmlns:p='v' must then
    // neither count as a repetition nor lose to "extra".
    reader.addExtraNamespaceDeclaration({"p", "extra"});
    reader.addData("xmlns:p='v' p:b=''/>");
    EXPECT_EQ(tokens(reader), "<a {v}p:b=>|</a>");
}

TEST(XmlReader, ForgetsTheLastDocument)
{
    const std::map<std::string, std::string> cases = {
        {"<a x:b=''/>", "<a {extra}x:b=>|</a>"},
        {"<p:a/>", "!Namespace prefix 'p' not declared"},
        {"<a>&e;</a>", "<a>|!Entity 'e' not declared."},
    };
    Reader reader;
    // Extra declarations outlive clear(), so x still resolves in the loop, unlike the document's
    // p.
    reader.addExtraNamespaceDeclarations({{"x", "extra"}});
    for (const auto &[document, expected] : cases) {
        reader.clear();
        reader.addData("<!DOCTYPE a [<!ENTITY e '<b/>'><!ATTLIST a c CDATA '1'>]><a xmlns='d' "
                       "xmlns:p='u'>&e;");
        // The first end tag is that of the b inside e, so clear() comes while the entity and the
        // root are open. A default attribute c, an entity e or a prefix p left over would change
        // the next list.
        skipTo(reader, Reader::EndElement);
        reader.clear();
        reader.addData(document.c_str());
        EXPECT_EQ(tokens(reader), expected);
    }
}

TEST(XmlReader, DescribesTheDtd)
{
    const std::string dtd =
        "<!DOCTYPE a PUBLIC 'p' 's' [\n<!ENTITY % p '<!--c--><!NOTATION n PUBLIC \"np\">'>%p;%p;"
        "<!ENTITY e '&#39;&f;'><!ENTITY u PUBLIC 'up' 'us' NDATA n>]>";
    Reader reader(toBytes(dtd + "<a/>"));

    // Fetching the lists inside a parameter entity does not disturb it.
    skipTo(reader, Reader::Comment);
    // p is the only entity declared before the comment. The list taken at the DTD token no longer
    // holds it and starts with e.
    EXPECT_EQ(reader.entityDeclarations().size(), 1);
    EXPECT_TRUE(reader.dtdName().isEmpty());

    skipTo(reader, Reader::DTD);
    EXPECT_EQ(utf8(reader.text()), dtd);
    EXPECT_EQ(utf8(reader.dtdName()) + utf8(reader.dtdPublicId()) + utf8(reader.dtdSystemId()),
              "aps");
    const YXmlStreamNotationDeclarations notations = reader.notationDeclarations();
    const YXmlStreamEntityDeclarations entities = reader.entityDeclarations();
    reader.readNext();
    EXPECT_TRUE(reader.entityDeclarations().isEmpty() && reader.dtdName().isEmpty());

    // p is expanded twice, so its notation appears twice.
    ASSERT_EQ(notations.size(), 2);
    EXPECT_EQ(utf8(notations[0].name()) + " " + utf8(notations[0].publicId()), "n np");
    EXPECT_TRUE(notations[0].systemId().isNull() && notations[0] == notations[1]);
    ASSERT_EQ(entities.size(), 2);
    // The character reference in the value is replaced at once, but &f; stays as it is, and f need
    // not be declared while e is not used.
    EXPECT_EQ(utf8(entities[0].name()) + utf8(entities[0].value()), "e'&f;");
    EXPECT_EQ(utf8(entities[1].publicId()) + utf8(entities[1].systemId())
                  + utf8(entities[1].notationName()),
              "upusn");

    Reader incurious(toBytes(dtd + "<a/>"));
    skipTo(incurious, Reader::StartElement);
    EXPECT_TRUE(incurious.entityDeclarations().isEmpty());
}

TEST(XmlReader, AsksTheResolverAboutUndeclaredEntities)
{
    struct : YXmlStreamEntityResolver {
        YString resolveUndeclaredEntity(const YString &name) override
        {
            const std::map<YString, YString> texts = {
                {"tag", "<b/>"}, {"quote", "' c='\n"}, {"loop", "x&loop;"}};
            // A null string leaves the name undeclared, as "other" shows.
            return texts.contains(name) ? texts.at(name) : YString();
        }
    } resolver;

    // A quote mark from a replacement text does not end the attribute value, and the line feed
    // becomes a space.
    const std::map<std::string, std::string> cases = {
        {"<a>&tag;&tag;&other;</a>", "<a>|<b>|</b>|<b>|</b>|!Entity 'other' not declared."},
        {"<a b='&quote;'/>", "<a b=' c=' >|</a>"},
        {"<a>&loop;</a>", "<a>|!Recursive entity detected."},
        {"<a b='&loop;'/>", "!Recursive entity detected."},
    };
    Reader reader;
    reader.setEntityResolver(&resolver);
    for (const auto &[document, expected] : cases) {
        reader.clear();
        reader.addData(document.c_str());
        EXPECT_EQ(tokens(reader), expected);
    }
}

TEST(XmlReader, LimitsTheExpansionOfEntities)
{
    // "&c;" stands for 1000 * 100 * 10 characters, and "%q;" for as many spaces.
    const std::string dtd = "<!DOCTYPE a [<!ENTITY a '" + repeated("x", 1000) + "'><!ENTITY b '"
                            + repeated("&a;", 100) + "'><!ENTITY c '" + repeated("&b;", 10)
                            + "'><!ENTITY % p '" + repeated(" ", 1000) + "'><!ENTITY % q '"
                            + repeated("&#37;p;", 1000) + "'>";
    // An error of another kind yields the token's name, "Invalid", so it cannot pass for the
    // limit.
    const auto errorOf = [](const std::string &document) {
        Reader reader(toBytes(document));
        while (!reader.atEnd())
            reader.readNext();
        return reader.error() == Reader::NotWellFormedError ? reader.errorString()
                                                            : reader.tokenString();
    };
    const YString limit = "Entity expansion limit exceeded.";
    // The limit applies to the sum over the document: eight million characters pass and nine do
    // not, whether spent in text, attribute values or the DTD. It grows with the document's own
    // length, since 90,000 written spaces make room for the ninth.
    EXPECT_EQ(errorOf(dtd + "]><a>" + repeated("&c;<b/>", 8) + "</a>"), "EndDocument");
    EXPECT_EQ(errorOf(dtd + "]><a>" + repeated("&c;<b/>", 9) + "</a>"), limit);
    EXPECT_EQ(errorOf(dtd + "]><a>" + repeated("<b c='&c;'/>", 9) + "</a>"), limit);
    EXPECT_EQ(errorOf(dtd + repeated("%q;<!---->", 9) + "]><a/>"), limit);
    EXPECT_EQ(errorOf(dtd + "]><a>" + repeated(" ", 90'000) + repeated("&c;<b/>", 9) + "</a>"),
              "EndDocument");
}

TEST(XmlReader, TakesDeepAndWideElements)
{
    std::string attributes;
    for (int i = 0; i < 100; ++i)
        attributes += " b" + std::to_string(i) + "=''";
    EXPECT_TRUE(tokens("<a" + attributes + "/>").ends_with("b99=>|</a>"));
    EXPECT_EQ(tokens("<a" + attributes + " b7=''/>"), "!Attribute redefined.");

    const std::string deep = repeated("<a>", 2000) + repeated("</a>", 2000);
    // The list has bars only between tokens, so one is added to match the bar that repeated()
    // leaves at the end.
    EXPECT_TRUE(tokens(deep) + "|" == repeated("<a>|", 2000) + repeated("</a>|", 2000));
}

} // namespace
} // namespace Tovrane::test
