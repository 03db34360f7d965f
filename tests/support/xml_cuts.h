#pragma once

// How a reader takes every prefix of a document: only where a document could end does one end.

#include "support/bytes.h"
#include "support/strings.h"

#include <tovrane/io/buffer.h>
#include <tovrane/text/text_codec.h>
#include <tovrane/xml/xml_stream_reader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Tovrane::test {

inline const YString IncorrectlyEncoded = u"Encountered incorrectly encoded content."_y;

/// Reads to the end or to an error, and returns the last token.
inline YXmlStreamReader::TokenType readToTheEnd(YXmlStreamReader &reader)
{
    while (reader.readNext() != YXmlStreamReader::Invalid && !reader.isEndDocument()) {
    }
    return reader.tokenType();
}

/// Describes how a reader ended, for a failed expectation.
inline std::string endOf(const YXmlStreamReader &reader)
{
    return (reader.hasError() ? reader.errorString() : reader.tokenString()).toUtf8().constData();
}

/// A document and the unit offsets at which a prefix of it is a document too.
struct EndingDocument {
    YString text;
    std::vector<int> ends;
};

/// Returns a document with `characters` around every kind of markup, with an XML declaration that
/// names `declared` unless that is null, and a byte-order mark in front if asked. A prefix of it is
/// a document where it ends behind the root element, or behind the comment that follows, or behind
/// the space that follows either.
inline EndingDocument documentAround(const YString &characters, const char *declared,
                                     bool hasMark = false)
{
    YString text = u"<!--%1--><r a='%1'>%1</r> <!--%1--> "_y.arg(characters);
    if (declared)
        text.prepend(u"<?xml version='1.0' encoding='%1'?>"_y.arg(YLatin1String(declared)));
    if (hasMark)
        text.prepend(YChar(YChar::ByteOrderMark));
    const int root = text.indexOf(u"</r>"_y) + 4;
    return {text, {root, root + 1, text.size() - 1, text.size()}};
}

/// Expects a reader to end the text of `document`, encoded in `encoding`, only at its ends.
///
/// Each prefix of the bytes is given whole, from a buffer, and through addData(). The first two are
/// the whole input: a prefix that does not end at a place of `ends` is an error, and the encoding
/// error where it cuts a character in two. Added data may go on: such a prefix is a premature end,
/// after which the rest of the bytes complete the document. Prefixes of `text` as a string, which
/// is whole too, end at the same places, and one that cuts a surrogate pair is the encoding error.
inline void expectEndsOnlyAt(const EndingDocument &document, const char *encoding)
{
    const auto &[text, ends] = document;
    const YTextCodec *const codec = YTextCodec::codecForName(encoding);
    ASSERT_NE(codec, nullptr) << encoding;
    const auto encoded = [codec](const YString &part) {
        YTextCodec::ConverterState withoutMark(YTextCodec::NoHeader);
        return codec->fromUnicode(part.unicode(), part.size(), &withoutMark);
    };
    const YByteArray bytes = encoded(text);

    const auto isIn = [](const std::vector<int> &offsets, int offset) {
        return std::ranges::find(offsets, offset) != offsets.end();
    };
    // The byte offsets of the borders between characters, and of those that end a document.
    std::vector<int> borders, endOffsets;
    for (int units = 0; units <= text.size(); ++units) {
        if (units > 0 && text.at(units - 1).isHighSurrogate())
            continue;
        const int offset = encoded(text.left(units)).size();
        borders.push_back(offset);
        if (isIn(ends, units))
            endOffsets.push_back(offset);
    }

    for (int size = 0; size <= bytes.size(); ++size) {
        SCOPED_TRACE(testing::Message() << encoding << ", the first " << size << " bytes");
        const YByteArray prefix = bytes.left(size);
        const bool isEnd = isIn(endOffsets, size);
        // Fewer bytes than choose an encoding are not decoded at all.
        const bool isCut = !isIn(borders, size) && size >= 4;

        const auto expectWholeInputRead = [&](YXmlStreamReader &reader, const char *way) {
            readToTheEnd(reader);
            EXPECT_EQ(reader.isEndDocument(), isEnd) << way << ": " << endOf(reader);
            EXPECT_EQ(reader.hasError(), !isEnd) << way;
            if (isCut) {
                EXPECT_EQ(reader.errorString(), IncorrectlyEncoded) << way;
            }
            EXPECT_TRUE(reader.atEnd()) << way;
        };
        YXmlStreamReader whole(prefix);
        expectWholeInputRead(whole, "whole");

        YByteArray contents = prefix;
        YBuffer buffer(&contents);
        buffer.open(YIODevice::ReadOnly);
        YXmlStreamReader fromBuffer(&buffer);
        expectWholeInputRead(fromBuffer, "from a buffer");

        YXmlStreamReader added;
        added.addData(prefix);
        readToTheEnd(added);
        EXPECT_EQ(added.error(),
                  isEnd ? YXmlStreamReader::NoError : YXmlStreamReader::PrematureEndOfDocumentError)
            << "added: " << endOf(added);
        added.addData(bytes.mid(size));
        // An end is followed by the premature end of what may come after the root element.
        if (readToTheEnd(added) == YXmlStreamReader::Invalid && isEnd)
            readToTheEnd(added);
        EXPECT_TRUE(added.isEndDocument()) << "added, then the rest: " << endOf(added);
    }

    for (int units = 0; units <= text.size(); ++units) {
        SCOPED_TRACE(testing::Message() << "the first " << units << " units as a string");
        YXmlStreamReader reader(text.left(units));
        readToTheEnd(reader);
        EXPECT_EQ(reader.isEndDocument(), isIn(ends, units)) << endOf(reader);
        if (units > 0 && text.at(units - 1).isHighSurrogate()) {
            EXPECT_EQ(reader.errorString(), IncorrectlyEncoded);
        }
    }
}

} // namespace Tovrane::test
