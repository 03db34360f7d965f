// The standalone cases of the folder xmltest in the W3C's XML suite.

#include "xml/tokens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Tovrane::test {
namespace {

using Reader = YXmlStreamReader;

/// The cases on which the reader departs from the suite.
const std::set<std::string> Exceptions = {
    "valid/sa/012.xml", // the name ":", which namespaces rule out
};

std::string contents(const std::string &name)
{
    std::ostringstream text;
    text << std::ifstream(XML_CASES "/" + name, std::ios::binary).rdbuf();
    return text.str();
}

std::string escaped(const YStringRef &text)
{
    static const std::map<char, const char *> references = {
        {'&', "&amp;"}, {'<', "&lt;"},   {'>', "&gt;"},   {'"', "&quot;"},
        {'\t', "&#9;"}, {'\n', "&#10;"}, {'\r', "&#13;"},
    };
    std::string result;
    for (const char c : utf8(text))
        result += references.contains(c) ? references.at(c) : std::string(1, c);
    return result;
}

std::string canonicalStartTag(const Reader &reader)
{
    std::map<std::string, std::string> sorted;
    for (const YXmlStreamAttribute &attribute : reader.attributes())
        sorted[utf8(attribute.qualifiedName())] = escaped(attribute.value());
    std::string tag = "<" + utf8(reader.qualifiedName());
    for (const auto &[name, value] : sorted)
        tag += " " + name + "=\"" + value + "\"";
    return tag + ">";
}

/// Returns the form in which the suite gives its expected results, or "refused".
std::string canonical(const std::string &document)
{
    Reader reader(toBytes(document));
    std::string text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            text += canonicalStartTag(reader);
        else if (reader.isEndElement())
            text += "</" + utf8(reader.qualifiedName()) + ">";
        else if (reader.isCharacters())
            text += escaped(reader.text());
        else if (reader.isProcessingInstruction())
            text += "<?" + utf8(reader.processingInstructionTarget()) + " "
                    + utf8(reader.processingInstructionData()) + "?>";
        else if (reader.isDTD() && reader.text().toString().contains("<?"))
            text.clear(); // the instructions inside it are no part of the canonical form
    }
    return reader.hasError() ? "refused" : text;
}

class Conformance : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(XML_CASES))
            GTEST_SKIP() << "The cases are missing; ./dev quick xml installs them.";
    }

    /// Calls `check(name, document)` for the cases "001.xml" to `count` of a folder.
    static void forEachCase(const std::string &folder, int count, const auto &check)
    {
        for (int number = 1; number <= count; ++number) {
            const std::string name = std::to_string(1000 + number).substr(1) + ".xml";
            SCOPED_TRACE(folder + name);
            ASSERT_TRUE(std::filesystem::exists(XML_CASES "/" + folder + name));
            check(name, contents(folder + name), Exceptions.contains(folder + name));
        }
    }
};

TEST_F(Conformance, WellFormedDocumentsGiveTheirCanonicalForm)
{
    forEachCase("valid/sa/", 119, [](const auto &name, const auto &document, bool isException) {
        const std::string expected = contents("valid/sa/out/" + name);
        if (isException) {
            EXPECT_NE(canonical(document), expected);
            return;
        }
        EXPECT_EQ(canonical(document), expected);
        EXPECT_EQ(canonical(copied(document)), expected);
        EXPECT_EQ(tokensInPieces(document, 1), tokens(document));
    });
}

TEST_F(Conformance, OtherDocumentsAreRefused)
{
    forEachCase("not-wf/sa/", 186, [](const auto &, const auto &document, bool isException) {
        EXPECT_EQ(canonical(document) == "refused", !isException);

        // Bytes that cannot be decoded are found as soon as their piece is read.
        const std::string whole = tokens(document);
        const std::string split = tokensInPieces(document, 1);
        EXPECT_TRUE(whole.ends_with("incorrectly encoded content.") ? split.ends_with(whole)
                                                                    : split == whole)
            << whole << " became " << split;
    });
}

} // namespace
} // namespace Tovrane::test
