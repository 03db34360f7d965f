#pragma once

#include <tovrane/xml/xml_stream_reader.h>

#include <string>
#include <string_view>

namespace Tovrane::test {

std::string utf8(const YStringRef &text);
YByteArray toBytes(std::string_view text);

/// Returns the reader's tokens up to the end or an error, with "|" between them:
///
///     <{uri}p:a b=1 c~default>   </a>   text   [cdata]   #comment   ?target data   &entity;
///     DTD   !error
///
/// The start and the end of the document add nothing.
std::string tokens(YXmlStreamReader &reader);
std::string tokens(std::string_view document);

/// The same for a document that arrives `size` bytes at a time.
std::string tokensInPieces(std::string_view document, std::size_t size);

/// Returns what a writer makes of all tokens of `document`, in UTF-8.
std::string copied(std::string_view document, bool namespaceProcessing = true);

} // namespace Tovrane::test
