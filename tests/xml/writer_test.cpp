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
    writer.writeAttribute("b", "<&>\"'\t\n\r");
    writer.writeCharacters("<&>\"'\t\n\r");
    writer.writeCDATA("1]]>2");
    writer.writeEntityReference("e");
    writer.writeProcessingInstruction("p");
    writer.writeProcessingInstruction("p", "");
    writer.writeTextElement("c", "");
    writer.writeStartElement("d");
    writer.writeEndElement();
    writer.writeEmptyElement("e");
    writer.writeEndDocument();
    writer.writeEndElement();
    EXPECT_EQ(written(), "<?xml version=\"1.0\" standalone=\"no\"?><!DOCTYPE a>"
                         "<a b=\"&lt;&amp;&gt;&quot;'&#9;&#10;&#13;\">&lt;&amp;&gt;&quot;'\t\n&#13;"
                         "<![CDATA[1]]]]><![CDATA[>2]]>&e;<?p?><?p ?><c></c><d/><e/></a>\n");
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
    writer.writeDefaultNamespace("d");
    writer.writeNamespace("taken", "n3");
    writer.writeStartElement("d", "a");
    writer.writeEmptyElement("u", "b");
    writer.writeTextElement("u", "b", "x");
    writer.writeStartElement("d", "c");
    writer.writeAttribute("d", "e", "1");
    writer.writeAttribute("http://www.w3.org/XML/1998/namespace", "lang", "en");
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
        return std::string(bytes.constData(), bytes.size());
    };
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
        writer.writeStartElement(u"\u20ac"_y);
        writer.writeAttribute("b", u"\u00e9\u20ac\U0001F4A9\r\n"_y);
        writer.writeCharacters(u"\u00e9\u20ac\U0001F4A9\r\n\xD800"_y);
        writer.writeCDATA(u"x\u20ac\U0001F4A9]]>\u00e9\xD800"_y);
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
        writer.writeAttribute("w", u"\xDC00y\xD800\U0001F4A9"_y);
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

/// Returns a text of XML's characters from every plane, with many that markup or a codec treats
/// in a way of its own.
YString randomText(std::mt19937 &random)
{
    constexpr std::u32string_view Special = U"\r\n\t <>&\"']\u0080\u00ff\u20ac";
    const auto pick = [&](uint first, uint last) {
        return std::uniform_int_distribution<uint>(first, last)(random);
    };
    const auto randomCodePoint = [&] {
        switch (pick(0, 3)) {
        case 0:
            return uint(Special[pick(0, uint(Special.size()) - 1)]);
        case 1:
            return pick(0x20, 0xff); // where the single-byte codecs differ
        default:
            return (pick(0, 16) << 16) + pick(0, 0xffff);
        }
    };
    const auto isChar = [&](uint codePoint) {
        return (codePoint >= 0x20 && codePoint < 0xd800)
               || (codePoint >= 0xe000 && codePoint != 0xfffe && codePoint != 0xffff)
               || Special.find(char32_t(codePoint)) != Special.npos;
    };
    std::u32string text;
    for (uint size = pick(0, 12); text.size() < size;) {
        if (const uint codePoint = randomCodePoint(); isChar(codePoint))
            text += char32_t(codePoint);
    }
    return YString::fromUcs4(reinterpret_cast<const uint *>(text.data()), int(text.size()));
}

TEST(XmlWriterCodecs, WriteTextAndAttributesThatReadBackTheSame)
{
    std::mt19937 random(24);
    for (const char *codec : {"ISO-8859-1", "windows-1252", "UTF-8", "UTF-16"}) {
        std::vector<YString> texts(300);
        std::ranges::generate(texts, [&] { return randomText(random); });
        const YByteArray bytes = writtenWith(codec, [&](YXmlStreamWriter &writer) {
            writer.writeStartDocument();
            writer.writeStartElement("r");
            for (const YString &text : texts) {
                writer.writeStartElement("e");
                writer.writeAttribute("v", text);
                writer.writeCharacters(text);
                writer.writeEndElement();
            }
            writer.writeEndDocument();
        });

        YXmlStreamReader reader(bytes);
        const auto nextStartElement = [&] {
            while (!reader.atEnd()) {
                if (reader.readNext() == YXmlStreamReader::StartElement)
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(nextStartElement());
        for (const YString &text : texts) {
            ASSERT_TRUE(nextStartElement()) << codec << reader.errorString();
            EXPECT_EQ(reader.attributes().value("v"), text) << codec;
            EXPECT_EQ(reader.readElementText(), text) << codec;
        }
        EXPECT_FALSE(nextStartElement());
        EXPECT_FALSE(reader.hasError()) << codec << reader.errorString();
    }
}

TEST_F(XmlWriter, WarnsAboutMisuse)
{
    MessageCatcher catcher;
    YXmlStreamWriter().writeCharacters("x");
    EXPECT_EQ(catcher.take(), Messages{"YXmlStreamWriter: No device"});

    YXmlStreamReader reader;
    reader.readNext();
    writer.writeCurrentToken(reader);
    EXPECT_EQ(catcher.take(),
              Messages{"YXmlStreamWriter: writeCurrentToken() with invalid state."});
    EXPECT_EQ(written(), "");
}

} // namespace
} // namespace Tovrane::test
