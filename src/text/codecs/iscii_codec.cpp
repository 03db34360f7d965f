// ISCII (IS 13194). Its scripts share one layout of bytes, and their Unicode blocks share another,
// so one table of offsets serves them all.
//
// A halant changes the meaning of what follows it. The first word of a state is 1 behind one.

#include "core/bytes/byte_view.h"
#include "core/strings/text.h"
#include "text/codecs/built_in.h"
#include "text/codecs/code_pages.h"

#include <algorithm>

namespace Tovrane::codecs {
namespace {

constexpr const char *Names[] = {"Iscii-Dev", "Iscii-Bng", "Iscii-Pnj", "Iscii-Gjr", "Iscii-Ori",
                                 "Iscii-Tml", "Iscii-Tlg", "Iscii-Knd", "Iscii-Mlm"};
constexpr int FirstMib = -3000;
constexpr char16_t FirstBlock = u'\u0900';
constexpr uint BlockSize = 0x80;

constexpr uchar InvisibleConsonant = 0xd9;
constexpr uchar Halant = 0xe8;
constexpr uchar Nukta = 0xe9;

constexpr char16_t ZeroWidthNonJoiner = u'\u200c';
constexpr char16_t ZeroWidthJoiner = u'\u200d';

/// A character that ISCII writes as two others; all are offsets in a block.
struct Pair {
    uchar whole;
    uchar first;
    uchar second;
};

/// The consonants with a nukta, and the double danda.
constexpr Pair Pairs[] = {
    {0x58, 0x15, 0x3c}, {0x59, 0x16, 0x3c}, {0x5a, 0x17, 0x3c}, {0x5b, 0x1c, 0x3c},
    {0x5c, 0x21, 0x3c}, {0x5d, 0x22, 0x3c}, {0x5e, 0x2b, 0x3c}, {0x65, 0x64, 0x64},
};

class YIsciiCodec final : public BuiltInCodec {
public:
    explicit YIsciiCodec(int index)
        : BuiltInCodec({Names[index], FirstMib - index}), m_block(FirstBlock + index * BlockSize)
    {
        for (int byte = FirstIsciiByte; byte < ByteValues; ++byte) {
            if (const uchar offset = isciiOffsets[byte - FirstIsciiByte])
                m_bytes[offset] = uchar(byte);
        }
    }

    YString convertToUnicode(const char *in, int length, State *state) const override
    {
        return strings::build(length, [&](char16_t *out) {
            bool afterHalant = state && state->stateData[0];
            for (const uchar byte : bytes::view(in, length)) {
                *out++ = decode(byte, afterHalant, Replacer(state));
                afterHalant = byte == Halant;
            }
            if (state)
                state->stateData[0] = afterHalant;
            return out;
        });
    }

    YByteArray convertFromUnicode(const YChar *in, int length, State *state) const override
    {
        const char16_t virama = m_block + isciiOffsets[Halant - FirstIsciiByte];
        return bytes::build(2 * yint64(length), [&](char *out) {
            bool afterHalant = state && state->stateData[0];
            for (const char16_t unit : strings::view(in, length)) {
                out = encode(out, unit, afterHalant, Replacer(state));
                afterHalant = unit == virama;
            }
            if (state)
                state->stateData[0] = afterHalant;
            return out;
        });
    }

private:
    char16_t decode(uchar byte, bool afterHalant, Replacer replacer) const
    {
        if (byte < FirstIsciiByte)
            return byte;
        if (afterHalant && byte == Halant)
            return ZeroWidthNonJoiner;
        if (afterHalant && (byte == Nukta || byte == InvisibleConsonant))
            return ZeroWidthJoiner;
        const uchar offset = isciiOffsets[byte - FirstIsciiByte];
        return offset ? m_block + offset : replacer.unit();
    }

    /// Writes up to two bytes and returns their end.
    char *encode(char *out, char16_t unit, bool afterHalant, Replacer replacer) const
    {
        const uint offset = uint(unit) - m_block;
        if (unit < FirstIsciiByte) {
            *out++ = char(unit);
        } else if (offset < BlockSize && m_bytes[offset]) {
            *out++ = char(m_bytes[offset]);
        } else if (const Pair *pair = std::ranges::find(Pairs, offset, &Pair::whole);
                   pair != std::end(Pairs)) {
            *out++ = char(m_bytes[pair->first]);
            *out++ = char(m_bytes[pair->second]);
        } else if (unit != ZeroWidthNonJoiner && unit != ZeroWidthJoiner) {
            *out++ = replacer.byte();
        } else if (afterHalant) {
            *out++ = char(unit == ZeroWidthJoiner ? Nukta : Halant);
        } else {
            replacer.count(1); // A '?' in place of an invisible character would do more harm.
        }
        return out;
    }

    char16_t m_block;
    std::array<uchar, BlockSize> m_bytes = {}; ///< by offset; 0 where there is no single byte
};

} // namespace

void addIsciiCodecs()
{
    for (int index = 0; index < std::ssize(Names); ++index)
        new YIsciiCodec(index);
}

} // namespace Tovrane::codecs
