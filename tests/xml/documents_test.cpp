// Documents and the tokens that they give, whole and a byte at a time.

#include "support/mutation.h"
#include "xml/tokens.h"

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

using namespace std::string_literals;

// In expectTokens, expected is the whole list of tokens joined by '|'; in expectErrors it is only
// the message, without the '!' that tokens() puts before it.
struct Case {
    std::string document;
    std::string expected;
};

// Each document is read whole and again a byte at a time. Both must give the same list, so a break
// inside a tag, a reference or a character of several bytes may leave no trace.
void expectTokens(std::initializer_list<Case> cases)
{
    for (const auto &[document, expected] : cases) {
        EXPECT_EQ(tokens(document), expected) << document;
        EXPECT_EQ(tokensInPieces(document, 1), expected) << document;
    }
}

// The cases name only the message, but the tokens before it still count: reading by bytes has to
// repeat the whole list.
void expectErrors(std::initializer_list<Case> cases)
{
    for (const auto &[document, message] : cases) {
        const std::string list = tokens(document);
        // Without a '!' in the list, find() gives npos, for which substr() would throw; the
        // minimum makes that an empty string and so an ordinary failure. The cut is at the first
        // '!', so a case must bring none of its own ahead of the error.
        EXPECT_EQ(list.substr(std::min(list.find('!'), list.size())), "!" + message) << document;
        EXPECT_EQ(tokensInPieces(document, 1), list) << document;
    }
}

std::string withDtd(const std::string &declarations, const std::string &root = "<a/>")
{
    return "<!DOCTYPE a [" + declarations + "]>" + root;
}

TEST(XmlDocuments, Content)
{
    // A literal "\r\n" or "\r" turns into one "\n" in text and one space in an attribute value,
    // while characters written as references are kept: "\t1\r\n2\r\t&#9;&#10;" ends in two spaces,
    // a tab and a line feed. Nothing is expanded twice, so "&amp;lt;" gives "&lt;".
    expectTokens({
        {"<?p?> <!--c--><a b='1' c = \"'\"><d/>x</a ><?q  r?s?>\r",
         "?p |#c|<a b=1 c='>|<d>|</d>|x|</a>|?q r?s"},
        {"<a>1\r\n2\r3\n&#13;</a>", "<a>|1\n2\n3\n\r|</a>"},
        {"<a b='\t1\r\n2\r\t&#9;&#10;'/>", "<a b= 1 2  \t\n>|</a>"},
        {"<a>&lt;b&gt;&amp;lt;&#x1F600;&#0065;</a>", "<a>|<b>&lt;\U0001F600A|</a>"},
        {"<a>]] >]>&#93;]>]]&gt;]</a>", "<a>|]] >]>]]>]]>]|</a>"},
        {"<a>x<![CDATA[<]>]]]><![CDATA[]]><!----></a>", "<a>|x|[<]>]]|[]|#|</a>"},
        {"<?xml-stylesheet x?><\u00e9\u00b7/>", "?xml-stylesheet x|<\u00e9\u00b7>|</\u00e9\u00b7>"},
    });
}

TEST(XmlDocuments, Namespaces)
{
    const std::string xml = "http://www.w3.org/XML/1998/namespace";
    // A prefix may be used ahead of its declaration in the same tag. The inner xmlns:p='v' holds
    // for that one element, so the next p:c is back in 'u', and xmlns='' takes the default
    // namespace away. Declarations from an ATTLIST bind like written ones but yield to them: the
    // nested a is in 'e', and its default p:b in 'v'.
    expectTokens({
        {"<a p:b='1' b='2' xmlns='d' xmlns:p='u'><p:c xmlns:p='v'/><p:c/><c xmlns=''/></a>",
         "<{d}a {u}p:b=1 b=2>|<{v}p:c>|</{v}p:c>|<{u}p:c>|</{u}p:c>|<c>|</c>|</{d}a>"},
        {"<a xmlns:xml='" + xml + "' xml:lang='x'/>", "<a {" + xml + "}xml:lang=x>|</a>"},
        // The default namespace does not reach attributes, so these two are not the same.
        {"<x xmlns:n1='u' xmlns='u'><good a='1' b='2'/><good a='1' n1:a='2'/></x>",
         "<{u}x>|<{u}good a=1 b=2>|</{u}good>|<{u}good a=1 {u}n1:a=2>|</{u}good>|</{u}x>"},
        {withDtd("<!ATTLIST a xmlns CDATA 'd' xmlns:p CDATA #FIXED 'u' p:b CDATA '1'>",
                 "<a><a xmlns='e' xmlns:p='v'/></a>"),
         "DTD|<{d}a {u}p:b~1>|<{e}a {v}p:b~1>|</{e}a>|</{d}a>"},
    });

    const std::string illegal = "Illegal namespace declaration.";
    // The prefix xml accepts only its own name, which neither another prefix nor the default may
    // take; xmlns cannot be declared, and a prefix cannot be bound to nothing. Attributes are
    // compared by expanded name, so p:b and q:b clash once both prefixes mean 'u'.
    expectErrors({
        {"<a xmlns:xml='u'/>", illegal},
        {"<a xmlns:p='" + xml + "'/>", illegal},
        {"<a xmlns='" + xml + "'/>", illegal},
        {"<a xmlns='http://www.w3.org/2000/xmlns/'/>", illegal},
        {"<a xmlns:xmlns='u'/>", illegal},
        {"<a xmlns:p=''/>", illegal},
        {withDtd("<!ATTLIST a xmlns:p CDATA ''>"), illegal},
        {"<a><b xmlns:p='u'/><p:b/></a>", "Namespace prefix 'p' not declared"},
        {"<a p:b='1' q:b='2'/>", "Namespace prefix 'p' not declared"},
        {"<a xmlns:p='u' xmlns:q='u' p:b='1' q:b='2'/>", "Attribute redefined."},
        {"<a xmlns='u' xmlns='v'/>", "Attribute redefined."},
        {"<a xmlns:p='u' xmlns:q='v' xmlns:p='u'/>", "Attribute redefined."},
        {"<a xmlns:p='u'><b xmlns:p='u' xmlns:p='v'/></a>", "Attribute redefined."},
        {"<p:1 xmlns:p='u'/>", "Invalid XML name."},
        {"<a: />", "Expected '>' or '/', but got ':'."},
        {"<a p:b:c='1'/>", "Expected '=', but got ':'."},
    });
}

TEST(XmlDocuments, AttributeDefinitions)
{
    // The first definition of an attribute wins, even with an empty default: b stays '1' and c
    // stays ''. Defaults follow the written attributes. For types other than CDATA, spaces are
    // trimmed and runs of them collapse, but a tab from a reference is no space: " 1&#32;\n2&#9; "
    // becomes "1 2\t".
    expectTokens({
        {withDtd("<!ATTLIST a b CDATA '1' c CDATA '' b ID '2'><!ATTLIST a c CDATA '3' d CDATA '4'>",
                 "<a d=' 5 '/>"),
         "DTD|<a d= 5  b~1 c~>|</a>"},
        {withDtd("<!ATTLIST a b NMTOKENS #IMPLIED c (x|y\u00b7) ' x ' d CDATA '1\n\t2&#10;'>",
                 "<a b=' 1&#32;\n2&#9; '/>"),
         "DTD|<a b=1 2\t c~x d~1  2\n>|</a>"},
        // What follows an entity that was not read counts only in a standalone document.
        {withDtd("<!ENTITY % x SYSTEM 'x'>%x;<!ATTLIST a b CDATA '1'><!ENTITY e '2'>",
                 "<a>&e;</a>"),
         "DTD|<a>|&e;|</a>"},
        {"<?xml version='1.0' standalone='yes'?>"
             + withDtd("<!ENTITY % x SYSTEM 'x'>%x;<!ATTLIST a b CDATA '1'>"),
         "DTD|<a b~1>|</a>"},
    });
}

TEST(XmlDocuments, Entities)
{
    // The value stands between double quotes and must write its own as &#34;. "late" in a result
    // would mean that the first declaration of e no longer wins.
    const auto withEntity = [](const std::string &value, const std::string &root) {
        return withDtd("<!ENTITY e \"" + value + "\"><!ENTITY f 'F'><!ENTITY e 'late'>", root);
    };
    // Character references in a declaration are replaced when it is read, so &#13;&#10; leaves two
    // bare characters, which become two spaces in an attribute value. &#38;#9; leaves &#9;, which
    // is replaced on use and stays a tab. A declared external entity vanishes from the content,
    // whereas an undeclared one gives a token if the external subset, which is not read, could
    // declare it.
    expectTokens({
        {withDtd(""), "DTD|<a>|</a>"},
        {withEntity("x&f; ", "<a>1&e;&e;2</a>"), "DTD|<a>|1xF xF 2|</a>"},
        {withEntity("", "<a b='&e;'>&e;</a>"), "DTD|<a b=>|</a>"},
        {withEntity("<!--1\n2--><![CDATA[3\n4]]><?p\n5\n6?>", "<a>&e;</a>"),
         "DTD|<a>|#1\n2|[3\n4]|?p 5\n6|</a>"},
        {withEntity("<p:b c='1'\nd='&#13;&#10;'/>&#13;", "<a xmlns:p='u'>&e;</a>"),
         "DTD|<a>|<{u}p:b c=1 d=  >|</{u}p:b>|\r|</a>"},
        {withEntity("\t'&#34;&#13;&#10;&#38;#60;&#38;#9;&lt;", "<a b='&e;'/>"),
         "DTD|<a b= '\"  <\t<>|</a>"},
        {withDtd("<!ENTITY % p '<!--c--><!ENTITY e \"1\">'>%p;", "<a>&e;</a>"),
         "#c|DTD|<a>|1|</a>"},
        {withDtd("<!ENTITY e SYSTEM 'x?y&z<'>", "<a>1&e;2</a>"), "DTD|<a>|12|</a>"},
        {"<!DOCTYPE a SYSTEM 'x'><a b='&e;'>1&e;2</a>", "DTD|<a b=&e;>|1|&e;|2|</a>"},
    });
    // With standalone='yes' the unread external subset no longer excuses a missing declaration. An
    // element must begin and end within the same entity, so "<b>" and "</a><a>" fail even where
    // the tags would balance after expansion.
    expectErrors({
        {"<a>&e;</a>", "Entity 'e' not declared."},
        {"<a b='&e;'/>", "Entity 'e' not declared."},
        {withDtd("%e;"), "Entity 'e' not declared."},
        {"<?xml version='1.0' standalone='yes'?><!DOCTYPE a SYSTEM 'x'><a>&e;</a>",
         "Entity 'e' not declared."},
        {withEntity("&e;", "<a>&e;</a>"), "Recursive entity detected."},
        {withEntity("&e;", "<a b='&e;'/>"), "Recursive entity detected."},
        {withDtd("<!ENTITY % p '&#37;p;'>%p;"), "Recursive entity detected."},
        {withEntity("<b>", "<a>&e;</b></a>"), "Invalid entity value."},
        {withEntity("</a><a>", "<a>&e;</a>"), "Invalid entity value."},
        {withEntity("<!DOCTYPE b>", "<a>&e;</a>"), "Invalid entity value."},
        {withEntity("<p:b/>", "<a>&e;</a>"), "Namespace prefix 'p' not declared"},
        {withDtd("<!ENTITY % p '<!--'>%p;-->"), "Invalid XML character."},
        {withDtd("<!ENTITY e SYSTEM 'x' NDATA n>", "<a>&e;</a>"),
         "Reference to unparsed entity 'e'."},
        {withDtd("<!ENTITY e SYSTEM ''>", "<a b='&e;'/>"),
         "Reference to external entity 'e' in attribute value."},
        {withDtd("<!ENTITY % e SYSTEM 'x' NDATA n>"), "NDATA in parameter entity declaration."},
    });
    // 4294967361 is 2^32 + 65 and would pass for "A" if the number wrapped at 32 bits. The last
    // entry spells 65 with digits outside ASCII; xD800 is a surrogate and x110000 the first number
    // past Unicode's range.
    for (const char *digits :
         {"0", "X41", "x", "x0x41", "xFFFE", "xD800", "x110000", "4294967361", "\u0666\u0665"})
        expectErrors({{"<a>&#"s + digits + ";</a>", "Invalid character reference."}});
}

TEST(XmlDocuments, Errors)
{
    const auto declared = [](const std::string &rest) {
        return "<?xml version=" + rest + "?><a/>";
    };
    // The suffix s keeps documents with a null character whole; as plain literals they would end
    // at it.
    expectErrors({
        {"<a><b", "Premature end of document."},
        {"<!--c-->", "Premature end of document."},
        {"<a/><!--", "Premature end of document."},
        {"text", "Start tag expected."},
        {"<a/>x", "Extra content at end of document."},
        {"<a/><b/>", "Extra content at end of document."},
        {"<a></b>", "Opening and ending tag mismatch."},
        {"<a b='1' b='2'/>", "Attribute redefined."},
        {"<a$/>", "Invalid XML name."},
        {"<a>]]></a>", "Sequence ']]>' not allowed in content."},
        {"<a>x]]]></a>", "Sequence ']]>' not allowed in content."},
        {"<!--\1--><a/>", "Invalid XML character."},
        {"<a><![CDATA[\0]]></a>"s, "Invalid XML character."},
        {"<a>x\0</a>"s, "Unexpected ''."},
        {"<a b='x\0'/>"s, "Unexpected ''."},
        {"<a/>\0<b/>"s, "Extra content at end of document."},
        {"<a \1/>", "Unexpected ''."},
        {"< a/>", "Expected '?', '!', or '[a-zA-Z]', but got ' '."},
        {"<a>< </a>", "Unexpected ' '."},
        {"<!-- -- --><a/>", "Expected '>', but got ' '."},
        {"<a b=1/>", "Expected ''' or '\"', but got '[0-9]'."},
        {"<!DOCTYPE a><!DOCTYPE a><a/>", "Unexpected 'DOCTYPE'."},
        {"<a><!DOCTYPE a></a>", "Unexpected 'DOCTYPE'."},
        {"<a/><!DOCTYPE a>", "Unexpected 'DOCTYPE'."},
        {"<!DOCTYPE a PUBLIC '{' 's'><a/>", "{ is an invalid PUBLIC identifier."},
        {withDtd("<!ENTITY e SYSTEM 'x'NDATA n>"), "Expected '>', but got '[a-zA-Z]'."},
        {" <?XML v?><a/>", "XML declaration not at start of document."},
        {"<?xMl?><a/>", "Invalid processing instruction name."},
        {"<?p$ v?><a/>", "p$ is an invalid processing instruction name."},
        {declared("'1.0 '"), "Invalid XML version string."},
        {declared("'1.1'"), "Unsupported XML version."},
        {declared("'1.0' xmlns='u'"), "Invalid attribute in XML declaration."},
        {declared("'1.0' standalone='YES'"), "Standalone accepts only yes or no."},
        {declared("'1.0' standalone='no' encoding='UTF-8'"),
         "The standalone pseudo attribute must appear after the encoding."},
        {declared("'1.0' standalone='no' encoding='none'"), "Encoding none is unsupported"},
        {declared("'1.0' encoding='8'"), "8 is an invalid encoding name."},
        {declared("'1.0' encoding='UTF-8' encoding='UTF-8'"), "Attribute redefined."},
        {declared("'1.0' standalone='yes' standalone='yes'"), "Attribute redefined."},
        {declared("'1.0' encoding='UTF-8' standalone='no' encoding='ISO-8859-1'"),
         "Attribute redefined."},
    });
}

TEST(XmlDocuments, DamagedOnesGiveTheSameTokensInAnyPieces)
{
    // f is declared by the expansion of p and used both in e and in the root's attribute, so
    // damage can strike inside nested expansions as well as in the tags.
    const std::string sample =
        "<?xml version='1.0' standalone='no'?>\r\n<!DOCTYPE a PUBLIC 'p' 's' [<!ELEMENT a "
        "(b|(c,d)*)+>"
        "<!ENTITY % p '<!ENTITY f \"&#38;#60;\">'>%p;<!ENTITY e \"<p:b c='&f;'>]</p:b>\">"
        "<!NOTATION n PUBLIC 'n'><!ENTITY u SYSTEM 'u' NDATA n><!ATTLIST a b (x|y) 'x' c ID "
        "#IMPLIED>]>"
        "<a xmlns:p='u' c=' 1 &f;'>&e;&#x41;&g;<![CDATA[]]]><!--c--><?p d?></a>";
    forEachMutation(sample, 1500, [](std::string_view document) {
        const std::string whole = tokens(document);
        // Here the lists may rightly differ: read whole, undecodable bytes hide the tokens ahead
        // of them, while pieces of seven bytes can let those tokens out first.
        if (!whole.ends_with("incorrectly encoded content.")) {
            EXPECT_EQ(tokensInPieces(document, 7), whole);
        }
    });
}

} // namespace
} // namespace Tovrane::test
