// UTF-8 transcoding, shared by YString and the UTF-8 codec. What differs between them is left to
// the caller: the byte-order mark, a sequence that the input ends in, and surrogates.

#pragma once

#include <tovrane/core/char.h>

#include <string_view>

namespace Tovrane::utf8 {

constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";

/// The most bytes that one UTF-16 unit needs; a surrogate pair needs four for its two.
constexpr int MaxBytesPerUnit = 3;

struct Decoded {
    char16_t *end;               ///< behind the last unit written
    std::string_view unfinished; ///< the start of a sequence that the input ended in
    int invalidCount;            ///< replacements written
};

/// Decodes `bytes` to `out`, which has room for one unit a byte.
///
/// A complete sequence that is overlong, or stands for a surrogate, U+FFFE, U+FFFF or a value above
/// U+10FFFF, gives one `replacement`. So does each byte that belongs to no complete sequence.
Decoded decode(char16_t *out, std::string_view bytes,
               char16_t replacement = YChar::ReplacementCharacter);

/// Encodes the units of `text` before its first surrogate, removes them from it, and returns the
/// end of the bytes. `out` has room for MaxBytesPerUnit bytes for every unit of `text`.
char *encodeUntilSurrogate(char *out, std::u16string_view &text);

/// Writes any value up to U+10FFFF as one to four bytes and returns their end.
char *encodeCodePoint(char *out, uint codePoint);

} // namespace Tovrane::utf8
