/*
 * Drives a stream writer through its calls and compares the result with exact text, or reads it
 * back and compares what the reader finds. The fixture writes to a string, while the codec tests
 * write to a byte array after choosing a codec, so that escaping depends on what the codec can
 * hold. The last codec test makes random documents from a fixed seed, records the expected items
 * while writing, and compares them with the items read from the bytes.
 */
#include "support/messages.h"
#include "support/strings.h"
#include "xml/tokens.h"

#include <tovrane/io/buffer.h>
#include <tovrane/text/text_codec.h>
#include <tovrane/xml/xml_stream_writer.h>

#include <gtest/gtest.h>

#include <random>

namespace Tovrane::test {
namespace {

// The writer keeps the address of m_text and appends to it, so the string is declared first: it is
// then built before the writer and destroyed after it.
class XmlWriter : public testing::Test {
protected:
    std::string written() const { return utf8(&m_text); }

    YString m_text;
    YXmlStreamWriter writer{&m_text};
};

TEST_F(XmlWriter, WritesAndEscapesContent)
{
    writer.writeStartDocument("1.0", false);
    writer.writeDTD("<!DOCTYPE a>");
    writer.writeStartElement("a");
    // Tab, line feed and carriage return become references here because a reader turns them into
    // spaces in attribute values. In the character data below, just the carriage return does, as
    // line end handling would replace it. The apostrophe stays, since values stand in double
    // quotes.
    writer.writeAttribute("b", "<&>\"'\t\n\r");
    writer.writeCharacters("<&>\"'\t\n\r");
    // The text holds the end mark of a section, so it is split after the brackets: one section
    // ends in "1]]" and the next begins with ">2".
    writer.writeCDATA("1]]>2");
    // A section cannot hold a reference, so it closes before the carriage return, "&#13;" stands
    // outside, and a new section goes on with the line feed.
    writer.writeCDATA("3\r\n]]]>");
    writer.writeEntityReference("e");
    // Missing data gives "<?p?>", while the empty text in the next call keeps the separating space
    // and gives "<?p ?>".
    writer.writeProcessingInstruction("p");
    writer.writeProcessingInstruction("p", "");
    // An empty text still closes the start tag, hence "<c></c>"; a start directly followed by an
    // end collapses to "<d/>".
    writer.writeTextElement("c", "");
    writer.writeStartElement("d");
    writer.writeEndElement();
    writer.writeEmptyElement("e");
    // This closes the open "a" and adds the line feed, so the writeEndElement() after it finds
    // nothing to close and adds nothing.
    writer.writeEndDocument();
    writer.writeEndElement();
    EXPECT_EQ(written(), "<?xml version=\"1.0\" standalone=\"no\"?><!DOCTYPE a>"
                         "<a b=\"&lt;&amp;&gt;&quot;'&#9;&#10;&#13;\">&lt;&amp;&gt;&quot;'\t\n&#13;"
                         "<![CDATA[1]]]]><![CDATA[>2]]><![CDATA[3]]>&#13;<![CDATA[\n]]]]]><![CDATA["
                         ">]]>&e;<?p?><?p ?><c></c><d/><e/></a>\n");
}

TEST_F(XmlWriter, IndentsWhereNoContentPrecedes)
{
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writer.writeStartElement("a");
    writer.writeTextElement("b", "x");
    writer.writeStartElement("c");
    writer.writeEmptyElement("d");
    writer.writeEndElement();
    // A negative indent counts tabs instead of spaces: the comment at depth one gets one tab. The
    // change takes effect in the middle of the document, and the lines already written keep their
    // two spaces.
    writer.setAutoFormattingIndent(-1);
    writer.writeComment("1");
    writer.writeEmptyElement("e");
    writer.writeEndDocument();
    EXPECT_EQ(written(), "<?xml version=\"1.0\"?>\n<a>\n  <b>x</b>\n  <c>\n    <d/>\n  "
                         "</c>\n\t<!--1--><e/>\n</a>\n");
    EXPECT_EQ(writer.autoFormattingIndent(), -1);
}

TEST_F(XmlWriter, MakesUpPrefixes)
{
    // Declarations made before a start element are held back and appear in the next start tag,
    // here that of "a".
    writer.writeDefaultNamespace("d");
    writer.writeNamespace("taken", "n3");
    writer.writeStartElement("d", "a");
    // No prefix is bound to "u", so n1 is made up for this element alone. Its binding ends with
    // the element, and the next "b" gets n2 because the counter goes on. The number 3 is then
    // skipped, as "n3" is already bound to "taken".
    writer.writeEmptyElement("u", "b");
    writer.writeTextElement("u", "b", "x");
    writer.writeStartElement("d", "c");
    // A default namespace does not apply to attributes, so this one needs the prefix n4 although
    // "d" is the default.
    writer.writeAttribute("d", "e", "1");
    writer.writeAttribute("http://www.w3.org/XML/1998/namespace", "lang", "en");
    // "taken" is already bound to n3, so this call writes nothing, while the unbound namespace
    // after it gets n5 and has its markup characters escaped.
    writer.writeNamespace("taken");
    writer.writeNamespace("\"&<");
    writer.writeEndDocument();
    EXPECT_EQ(written(),
              R"(<a xmlns="d" xmlns:n3="taken"><n1:b xmlns:n1="u"/><n2:b xmlns:n2="u">x</n2:b>)"
              R"(<c xmlns:n4="d" n4:e="1" xml:lang="en" xmlns:n5="&quot;&amp;&lt;"/></a>)"
              "\n");
}

TEST_F(XmlWriter, DoesNotUseAShadowedPrefix)
{
    writer.writeNamespace("u", "p");
    writer.writeDefaultNamespace("d");
    writer.writeStartElement("u", "a");
    writer.writeStartElement("u", "b");
    writer.writeEndElement();
    // Within the next element p means "v" and the default is "e". Reusing p for "u" or no prefix
    // for "d" would put the elements in the wrong namespace, so n1 and n2 are made up. After that
    // element ends, p means "u" again and is used for the last "b".
    writer.writeNamespace("v", "p");
    writer.writeDefaultNamespace("e");
    writer.writeStartElement("u", "b");
    writer.writeEmptyElement("d", "c");
    writer.writeEndElement();
    writer.writeEmptyElement("u", "b");
    writer.writeEndDocument();
    EXPECT_EQ(tokens(written()), "<{u}p:a>|<{u}p:b>|</{u}p:b>|<{u}n1:b>|<{d}n2:c>|</{d}n2:c>|</"
                                 "{u}n1:b>|<{u}p:b>|</{u}p:b>|</{u}p:a>");
}

TEST_F(XmlWriter, CopiesTokens)
{
    // The inner element binds p anew and "e" undoes the default namespace with an empty one, so
    // the copy matches only if each declaration stays at its own tag. The references must also
    // stay references.
    const std::string document =
        R"(<?xml version="1.0"?><!DOCTYPE a SYSTEM "s" [<!ENTITY q "&#34;">]>)"
        R"(<a xmlns="d" xmlns:p="u"><p:b xmlns:p="v" p:c="1"><e xmlns=""/></p:b>)"
        "&#13;&e;<![CDATA[<]]><!--c--><?p?><?p d?></a>\n";
    EXPECT_EQ(copied(document), document);
    EXPECT_EQ(copied(document, false), document);
}

TEST_F(XmlWriter, EncodesForADevice)
{
    const auto bytesIn = [](const char *encoding) {
        YByteArray bytes;
        YXmlStreamWriter writer(&bytes);
        writer.setCodec(encoding);
        writer.writeStartDocument();
        writer.writeTextElement("a", u"\u00e9"_y);
        // The size is passed because UTF-16 puts zero bytes between the ASCII characters, and a
        // string built from the pointer alone would stop at the first.
        return std::string(bytes.constData(), bytes.size());
    };
    // An unknown codec name leaves UTF-8 in use. For "latin1" the declaration carries the codec's
    // own name, ISO-8859-1, not the alias that was passed.
    EXPECT_EQ(bytesIn("unknown"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\u00e9</a>");
    EXPECT_EQ(bytesIn("latin1"), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>");
    EXPECT_TRUE(bytesIn("UTF-16").starts_with("\xff\xfe<"));
    EXPECT_EQ(tokens(bytesIn("UTF-16")), "<a>|\u00e9|</a>");

    YBuffer buffer;
    buffer.open(YIODevice::WriteOnly);
    writer.setDevice(&buffer);
    writer.writeComment("c");
    EXPECT_EQ(buffer.data(), "<!--c-->");
    EXPECT_EQ(written(), "");
}

// Sets the codec before `write` runs, so that the declaration and the escaping both follow it.
// `write` can be anything callable with the writer.
YByteArray writtenWith(const char *codec, const auto &write)
{
    YByteArray bytes;
    YXmlStreamWriter writer(&bytes);
    writer.setCodec(codec);
    write(writer);
    return bytes;
}

TEST(XmlWriterCodecs, WriteWhatTheyLackAsReferences)
{
    const auto document = [](YXmlStreamWriter &writer) {
        // Names and comments have no place for a reference, so a character that the codec lacks
        // becomes "?" there, whereas in values and character data it becomes a reference. A
        // surrogate pair makes one reference, "&#x1F4A9;", not two.
        writer.writeStartElement(u"\u20ac"_y);
        writer.writeAttribute("b", u"\u00e9\u20ac\U0001F4A9\r\n"_y);
        writer.writeCharacters(u"\u00e9\u20ac\U0001F4A9\r\n\xD800"_y);
        writer.writeCDATA(u"x\u20ac\U0001F4A9]]>\u00e9\xD800"_y);
        // The lone euro sign shows the split at its smallest: without the character in the codec,
        // an empty section stands on each side of the reference. Windows-1252 has it as 0x80 and
        // needs no split.
        writer.writeCDATA(u"\u20ac"_y);
        writer.writeComment(u"\u20ac"_y);
        writer.writeEndElement();
    };
    EXPECT_EQ(writtenWith("ISO-8859-1", document),
              "<? b=\"\xe9&#x20AC;&#x1F4A9;&#13;&#10;\">\xe9&#x20AC;&#x1F4A9;&#13;\n?"
              "<![CDATA[x]]>&#x20AC;&#x1F4A9;<![CDATA[]]]]><![CDATA[>\xe9?]]>"
              "<![CDATA[]]>&#x20AC;<![CDATA[]]><!--?--></?>");
    EXPECT_EQ(writtenWith("windows-1252", document),
              "<\x80 b=\"\xe9\x80&#x1F4A9;&#13;&#10;\">\xe9\x80&#x1F4A9;&#13;\n?"
              "<![CDATA[x\x80]]>&#x1F4A9;<![CDATA[]]]]><![CDATA[>\xe9?]]>"
              "<![CDATA[\x80]]><!--\x80--></\x80>");
    EXPECT_EQ(writtenWith("KOI8-R", document),
              "<? b=\"&#xE9;&#x20AC;&#x1F4A9;&#13;&#10;\">&#xE9;&#x20AC;&#x1F4A9;&#13;\n?"
              "<![CDATA[x]]>&#x20AC;&#x1F4A9;<![CDATA[]]]]><![CDATA[>]]>&#xE9;<![CDATA[?]]>"
              "<![CDATA[]]>&#x20AC;<![CDATA[]]><!--?--></?>");
}

TEST(XmlWriterCodecs, WriteALoneSurrogateAsAQuestionMarkInItsPlace)
{
    const auto document = [](YXmlStreamWriter &writer) {
        writer.writeStartElement("a");
        writer.writeAttribute("v", u"x\xD800"_y);
        // The second high surrogate belongs to the pair after it, so "y" is followed by one "?"
        // and then the whole character.
        writer.writeAttribute("w", u"\xDC00y\xD800\U0001F4A9"_y);
        // The two halves would form U+1F4A9 if joined, but they come in separate calls, and each
        // call treats its half as a lone one: the result is two question marks.
        writer.writeCharacters(u"x\xD83D"_y);
        writer.writeCharacters(u"\xDCA9"_y);
        writer.writeCDATA(u"\xDC00]]>\xD800"_y);
        writer.writeComment(u"\xD800"_y);
        writer.writeProcessingInstruction("p", u"\xDC00"_y);
        writer.writeTextElement(u"\xD800"_y, "b", "");
        writer.writeEndElement();
    };
    // A character that the codec lacks still becomes a reference.
    const YString expected =
        u"<a v=\"x?\" w=\"?y?%1\">x?\x3F<![CDATA[?]]]]><![CDATA[>?]]><!--?--><?p ?\x3F>"
        "<n1:b xmlns:n1=\"?\"></n1:b></a>"_y;
    // The second value of each entry replaces %1 in the expected text: the reference where the
    // codec lacks the character, and the character itself in the Unicode encodings.
    const std::pair<const char *, YString> cases[] = {
        {"ISO-8859-1", "&#x1F4A9;"}, {"KOI8-R", "&#x1F4A9;"},     {"Iscii-Dev", "&#x1F4A9;"},
        {"UTF-8", u"\U0001F4A9"_y},  {"UTF-16", u"\U0001F4A9"_y}, {"UTF-32BE", u"\U0001F4A9"_y},
    };
    for (const auto &[codec, pair] : cases) {
        YTextDecoder decoder(YTextCodec::codecForName(codec));
        EXPECT_EQ(decoder.toUnicode(writtenWith(codec, document)), expected.arg(pair)) << codec;
        EXPECT_FALSE(decoder.hasFailure()) << codec;
    }
}

TEST(XmlWriterCodecs, DeclareAnEncodingThatReadsBackAsTheSameCodec)
{
    for (const int mib : YTextCodec::availableMibs()) {
        YTextCodec *const codec = YTextCodec::codecForMib(mib);
        const YByteArray bytes =
            writtenWith(codec->name().constData(), [](YXmlStreamWriter &writer) {
                writer.writeStartDocument();
                writer.writeEmptyElement("a");
            });
        YXmlStreamReader reader(bytes);
        reader.readNext();
        const YString declared = reader.documentEncoding().toString();
        // The assertion ends the whole test at the first codec whose document cannot be read,
        // since the comparison of names would mean nothing then.
        ASSERT_FALSE(reader.hasError())
            << codec->name().constData() << ": " << reader.errorString().toUtf8().constData();
        EXPECT_EQ(YTextCodec::codecForName(declared.toLatin1()), codec)
            << codec->name().constData();
    }
}

/// Makes random documents, writes them, and says what a reader should find in them: each start
/// tag with its namespace, its local name and its attributes, each end tag, comment and processing
/// instruction, and the character data between them as one piece.
class RandomDocument {
public:
    // Holds the generator by reference, so it must outlive this object. Successive documents go on
    // drawing from it and so differ.
    explicit RandomDocument(std::mt19937 &random) : m_random(random) {}

    std::vector<std::string> write(YXmlStreamWriter &writer)
    {
        // m_text needs no reset: the end tag of the root goes through add(), which empties it.
        m_items.clear();
        writer.writeStartDocument();
        writeElement(writer, 0);
        writer.writeEndDocument();
        return m_items;
    }

private:
    // An element at this depth gets no children, which bounds the recursion: the root has depth 0,
    // so elements nest at most four deep.
    static constexpr int Depth = 3;

    uint pick(uint first, uint last)
    {
        return std::uniform_int_distribution<uint>(first, last)(m_random);
    }

    /// Returns a text of characters from every plane, with many that markup or a codec treats in
    /// a way of its own, and lone surrogates.
    YString text()
    {
        constexpr std::u32string_view Special = U"\r\n\t <>&\"']\u0080\u00ff\u20ac";
        std::u16string text;
        // The size is drawn once, and a step may overshoot it: "]]>" added to 11 units gives 14. A
        // code point that isChar() refuses adds nothing, and the loop draws again.
        for (const uint size = pick(0, 12); text.size() < size;) {
            switch (pick(0, 5)) {
            case 0:
                text += char16_t(Special[pick(0, uint(Special.size()) - 1)]);
                break;
            case 1:
                text += char16_t(pick(0x20, 0xff)); // where the single-byte codecs differ
                break;
            case 2:
                text += u"]]>";
                break;
            case 3:
                // Two such units may meet and form a pair by chance; readBack() looks at the
                // finished text and allows for that.
                text += char16_t(pick(0xd800, 0xdfff));
                break;
            default:
                if (const uint codePoint = (pick(0, 16) << 16) + pick(0, 0xffff); isChar(codePoint))
                    appendCodePoint(text, codePoint);
            }
        }
        return YString(reinterpret_cast<const YChar *>(text.data()), int(text.size()));
    }

    /// Returns a text that a comment or a processing instruction can hold in any codec, with lone
    /// surrogates but no pair.
    YString plainText()
    {
        // Without "-" and "?" the text cannot form "--" or "?>", which would end or break the
        // markup. The leading "d" keeps white space off the start, where a reader would take it
        // for the separator after the target.
        constexpr std::u16string_view Plain = u"ab <&]\n\t";
        YString text = "d";
        for (uint size = pick(0, 6); size > 0; --size) {
            if (pick(0, 3) != 0)
                text += YChar(Plain[pick(0, uint(Plain.size()) - 1)]);
            else
                text += YChar(char16_t(
                    pick(0xd800, text.at(text.size() - 1).isHighSurrogate() ? 0xdbff : 0xdfff)));
        }
        return text;
    }

    static void appendCodePoint(std::u16string &text, uint codePoint)
    {
        if (codePoint < 0x10000) {
            text += char16_t(codePoint);
        } else {
            // For 0x1F4A9 the difference is 0xF4A9, whose upper bits give 0x3d and so 0xd83d; the
            // low ten bits, 0xa9, give 0xdca9. Subtracting 0x10000 does not touch those low bits.
            text += char16_t(0xd800 + ((codePoint - 0x10000) >> 10));
            text += char16_t(0xdc00 + (codePoint & 0x3ff));
        }
    }

    static bool isChar(uint codePoint)
    {
        // Tab, line feed and carriage return are refused too, though XML allows them; text() gets
        // them from its list of special characters.
        return (codePoint >= 0x20 && codePoint < 0xd800)
               || (codePoint >= 0xe000 && codePoint != 0xfffe && codePoint != 0xffff);
    }

    /// Returns what a reader gets back: "?" where a lone surrogate stood.
    static std::string readBack(const YString &text)
    {
        YString result;
        for (int i = 0; i < text.size(); ++i) {
            const bool isPair =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            // A pair is copied whole and i moves past its second half. In D83D D83D DCA9 the first
            // unit is followed by another high one and gives "?", and the other two stay together.
            if (isPair)
                result += YString(text.constData() + i++, 2);
            else
                result +=
                    text[i].isHighSurrogate() || text[i].isLowSurrogate() ? YChar(u'?') : text[i];
        }
        return utf8(&result);
    }

    void add(const std::string &item)
    {
        // Character data and CDATA sections collect in m_text until some other item comes, then go
        // in before it as one piece. Empty text adds no item, just as itemsIn() adds none.
        if (!m_text.empty())
            m_items.push_back(std::exchange(m_text, {}));
        m_items.push_back(item);
    }

    void writeElement(YXmlStreamWriter &writer, int depth)
    {
        constexpr const char *Uris[] = {"", "urn:a", "urn:b"};
        const std::string uri = Uris[pick(0, 2)], name = pick(0, 1) ? "e" : "f";
        writer.writeStartElement(uri.c_str(), name.c_str());
        std::string tag = "<{" + uri + "}" + name;
        for (uint i = 0, count = pick(0, 3); i < count; ++i) {
            // The index in the name keeps the attributes of one element distinct whatever their
            // namespaces, so the tag stays well-formed.
            const std::string attributeUri = Uris[pick(0, 2)],
                              attributeName = "a" + std::to_string(i);
            const YString value = text();
            writer.writeAttribute(attributeUri.c_str(), attributeName.c_str(), value);
            tag += " {" + attributeUri + "}" + attributeName + "=" + readBack(value);
        }
        // The tag is recorded after its attributes and before any child, so the items follow
        // document order.
        add(tag + ">");

        for (uint count = depth < Depth ? pick(0, 6) : 0; count > 0; --count) {
            switch (pick(0, 4)) {
            case 0: {
                const YString characters = text();
                writer.writeCharacters(characters);
                m_text += readBack(characters);
                break;
            }
            case 1: {
                const YString characters = text();
                writer.writeCDATA(characters);
                m_text += readBack(characters);
                break;
            }
            case 2: {
                const YString comment = plainText();
                writer.writeComment(comment);
                add("#" + readBack(comment));
                break;
            }
            case 3: {
                const YString data = plainText();
                writer.writeProcessingInstruction("p", data);
                add("?p " + readBack(data));
                break;
            }
            default:
                writeElement(writer, depth + 1);
            }
        }
        writer.writeEndElement();
        add("</{" + uri + "}" + name + ">");
    }

    std::mt19937 &m_random;
    std::vector<std::string> m_items;
    std::string m_text;
};

/// Returns what `reader` finds, in the form of RandomDocument.
std::vector<std::string> itemsIn(YXmlStreamReader &reader)
{
    std::vector<std::string> items;
    std::string text;
    const auto add = [&](const std::string &item) {
        if (!text.empty())
            items.push_back(std::exchange(text, {}));
        items.push_back(item);
    };
    // Serves both the reader, for the current element, and an attribute, as both have
    // namespaceUri() and name(). Prefixes are left out because the writer makes them up.
    const auto expandedName = [](const auto &named) {
        return "{" + utf8(named.namespaceUri()) + "}" + utf8(named.name());
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case YXmlStreamReader::StartElement: {
            std::string tag = "<" + expandedName(reader);
            for (const YXmlStreamAttribute &attribute : reader.attributes())
                tag += " " + expandedName(attribute) + "=" + utf8(attribute.value());
            add(tag + ">");
            break;
        }
        case YXmlStreamReader::EndElement:
            add("</" + expandedName(reader) + ">");
            break;
        case YXmlStreamReader::Characters:
            // A reader may deliver adjacent text and sections as several tokens; joining them
            // gives the single piece that RandomDocument records.
            text += utf8(reader.text());
            break;
        case YXmlStreamReader::Comment:
            add("#" + utf8(reader.text()));
            break;
        case YXmlStreamReader::ProcessingInstruction:
            add("?" + utf8(reader.processingInstructionTarget()) + " "
                + utf8(reader.processingInstructionData()));
            break;
        case YXmlStreamReader::Invalid:
            // An error becomes an item of its own, so a failed read shows up with its message when
            // the lists are compared.
            add(std::string("!") + reader.errorString().toUtf8().constData());
            break;
        default:
            break;
        }
    }
    return items;
}

TEST(XmlWriterCodecs, WriteDocumentsThatReadBackTheSame)
{
    // The fixed seed repeats the same documents from run to run with the same standard library.
    // All 600 rounds share the generator, so a change to the codec list or to the draws changes
    // the documents after it.
    std::mt19937 random(24);
    RandomDocument document(random);
    for (const char *codec :
         {"ISO-8859-1", "windows-1252", "KOI8-R", "Iscii-Dev", "UTF-8", "UTF-16"}) {
        for (int i = 0; i < 100; ++i) {
            std::vector<std::string> expected;
            const YByteArray bytes = writtenWith(
                codec, [&](YXmlStreamWriter &writer) { expected = document.write(writer); });

            YTextDecoder decoder(YTextCodec::codecForName(codec));
            // The decoded text is dropped; the call is there for the failure flag, which tells
            // whether all bytes are valid in the codec before the reader is tried.
            decoder.toUnicode(bytes);
            ASSERT_FALSE(decoder.hasFailure()) << codec;
            YXmlStreamReader reader(bytes);
            ASSERT_EQ(itemsIn(reader), expected) << codec << " " << i;
        }
    }
}

TEST_F(XmlWriter, WarnsAboutMisuse)
{
    MessageCatcher catcher;
    YXmlStreamWriter().writeCharacters("x");
    EXPECT_EQ(catcher.take(), Messages{"YXmlStreamWriter: No device"});

    YXmlStreamReader reader;
    // With no data to read, the reader ends up in its invalid state, which the writer refuses to
    // copy: it warns and leaves the text empty.
    reader.readNext();
    writer.writeCurrentToken(reader);
    EXPECT_EQ(catcher.take(),
              Messages{"YXmlStreamWriter: writeCurrentToken() with invalid state."});
    EXPECT_EQ(written(), "");
}

} // namespace
} // namespace Tovrane::test
