/*
 * Converts between UTF-8 and text, either in one go or in chunks with a state that carries over
 * what a chunk leaves unfinished. The codec class only forwards to `decodeUtf8` and `encodeUtf8`,
 * which can also be called directly. In the state, the `NoHeader` flag records that the start of
 * the stream is past, so that a byte-order mark is dropped or written at most once.
 */
#include "core/bytes/byte_view.h"
#include "core/strings/text.h"
#include "core/strings/utf8.h"
#include "text/codecs/built_in.h"
#include "text/codecs/mib.h"
#include "text/codecs/surrogates.h"

#include <algorithm>

namespace Tovrane::codecs {
namespace {

class YUtf8Codec final : public BuiltInCodec {
public:
    YUtf8Codec() : BuiltInCodec({"UTF-8", mib::Utf8}) {}

    YString convertToUnicode(const char *in, int length, State *state) const override
    {
        return decodeUtf8(in, length, state);
    }

    YByteArray convertFromUnicode(const YChar *in, int length, State *state) const override
    {
        return encodeUtf8(in, length, state);
    }
};

/// Decodes a chunk behind the sequence that waits in `state`, and leaves there what it ends in.
char16_t *decodeChunk(char16_t *out, std::string_view bytes, State &state)
{
    const Replacer replacer(&state);
    // The open sequence is kept in `pendingCount` and the first two words of `stateData`. The
    // lines that store it below must use the same places, or the next chunk would resume with
    // mixed-up values.
    utf8::OpenSequence open{state.pendingCount, state.stateData[0], state.stateData[1]};
    // The replacement is handed over before it is known whether it will be needed, so the invalid
    // sequences are counted afterwards.
    const utf8::Decoded decoded = utf8::decodeChunk(out, bytes, open, replacer.peekUnit());
    replacer.count(decoded.invalidCount);
    state.pendingCount = open.missing;
    state.stateData[0] = open.bits;
    state.stateData[1] = open.least;
    return decoded.end;
}

char *encodeCharacter(char *out, uint codePoint, Replacer replacer)
{
    // A surrogate has no valid form in UTF-8, so a lone one becomes a single replacement byte.
    if (!unicode::isSurrogate(codePoint))
        return utf8::encodeCodePoint(out, codePoint);
    *out = replacer.byte();
    return out + 1;
}

} // namespace

YString decodeUtf8(const char *in, int length, State *state)
{
    const std::string_view bytes = bytes::view(in, length);
    if (!state)
        return YString::fromUtf8(bytes.data(), int(bytes.size()));

    // Each byte of a waiting sequence may yet turn into a replacement.
    return strings::build(yint64(bytes.size()) + utf8::LongestSequence - 1, [&](char16_t *out) {
        char16_t *const end = decodeChunk(out, bytes, *state);
        // As long as no unit has come out, the start is still undecided. If the mark arrives as EF
        // BB and then BF, the first call returns here with the flag unset, and the second still
        // recognises the mark.
        if (end == out || isPastHeader(*state))
            return end;
        state->flags |= YTextCodec::NoHeader;
        // Only the very first unit of the stream is tested; the same character later on is kept as
        // text.
        return *out == YChar::ByteOrderMark ? std::shift_left(out, end, 1) : end;
    });
}

YByteArray encodeUtf8(const YChar *in, int length, State *state)
{
    // Beyond the units of the chunk, there may be a mark and a surrogate that waited.
    return bytes::build((yint64(length) + 2) * utf8::MaxBytesPerUnit, [&](char *out) {
        // Without a state, no mark is written. With a fresh one, the first call writes it even for
        // an empty chunk.
        if (state && !isPastHeader(*state)) {
            out = units::put(out, utf8::ByteOrderMark);
            state->flags |= YTextCodec::NoHeader;
        }
        const Replacer replacer(state);
        // `first` is the character that involves a surrogate from the previous chunk, so it has to
        // be written before the rest.
        auto [first, rest] = wholeCharacters(strings::view(in, length), state);
        if (first)
            out = encodeCharacter(out, *first, replacer);
        return utf8::encode(out, rest, [&](char *at, uint codePoint) {
            return encodeCharacter(at, codePoint, replacer);
        });
    });
}

void addUtf8Codec()
{
    new YUtf8Codec;
}

} // namespace Tovrane::codecs
