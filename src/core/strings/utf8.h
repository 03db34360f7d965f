// UTF-8 transcoding, shared by YString and the UTF-8 codec. What differs between them is left to
// the caller: the byte-order mark, a sequence that the input ends in, and surrogates.

#pragma once

#include "core/unicode/tables.h"

#include <tovrane/core/char.h>

#include <string_view>

namespace Tovrane::utf8 {

constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";

/// The most bytes that one UTF-16 unit needs; a surrogate pair needs four for its two.
constexpr int MaxBytesPerUnit = 3;

constexpr int LongestSequence = 4;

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

/// A sequence that a chunk of the input ended in; all 0 when there is none.
struct OpenSequence {
    int missing; ///< continuation bytes that are still to come
    uint bits;   ///< of the code point so far
    uint least;  ///< the least code point that needs a sequence of this length
};

/// Decodes `bytes` as the continuation of `open`, and leaves there the sequence that they end in.
/// `out` has room for one unit a byte, those that `open` stands for included.
Decoded decodeChunk(char16_t *out, std::string_view bytes, OpenSequence &open,
                    char16_t replacement);

/// Encodes the units of `text` before its first surrogate, removes them from it, and returns the
/// end of the bytes. `out` has room for MaxBytesPerUnit bytes for every unit of `text`.
char *encodeUntilSurrogate(char *out, std::u16string_view &text);

/// Writes any value up to U+10FFFF as one to four bytes and returns their end.
char *encodeCodePoint(char *out, uint codePoint);

/// Encodes `text` and returns the end of the bytes. Surrogates are left to `put(char *out, uint)`,
/// which gets a pair as its code point and returns the end of what it wrote.
template <typename Put>
char *encode(char *out, std::u16string_view text, Put put)
{
    out = encodeUntilSurrogate(out, text);
    while (!text.empty()) {
        std::size_t taken = 0;
        out = put(out, unicode::nextCodePoint(text, taken));
        text.remove_prefix(taken);
        out = encodeUntilSurrogate(out, text);
    }
    return out;
}

} // namespace Tovrane::utf8
