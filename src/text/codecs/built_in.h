// What the built-in codecs have in common, and how the registry makes them.

#pragma once

#include <tovrane/text/text_codec.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

namespace Tovrane::codecs {

using State = YTextCodec::ConverterState;

/// How a codec is found. Unused aliases are null.
struct Identity {
    const char *name;
    int mib;
    std::array<const char *, 6> aliases = {};
};

/// A codec that is told its identity.
class BuiltInCodec : public YTextCodec {
public:
    YByteArray name() const override { return m_name; }
    YList<YByteArray> aliases() const override { return m_aliases; }
    int mibEnum() const override { return m_mib; }

protected:
    explicit BuiltInCodec(const Identity &identity) : m_name(identity.name), m_mib(identity.mib)
    {
        for (const char *alias : identity.aliases) {
            if (alias)
                m_aliases.append(alias);
        }
    }

private:
    YByteArray m_name;
    YList<YByteArray> m_aliases;
    int m_mib;
};

/// Hands out the replacement for what one conversion cannot convert, and counts each in its state.
class Replacer {
public:
    /// `state` may be null.
    explicit Replacer(State *state) : m_state(state) {}

    /// Return the replacement and count one use of it.
    char16_t unit() const { return replace(peekUnit()); }
    char byte() const { return replace(wantsNull() ? '\0' : '?'); }

    /// Returns what unit() gives, for a caller that counts afterwards.
    char16_t peekUnit() const { return wantsNull() ? u'\0' : u'\ufffd'; }

    /// Counts input that was dropped or replaced. The count stops at its maximum, since a state may
    /// live through any amount of input.
    void count(int invalid) const
    {
        if (m_state) {
            const yint64 total = yint64(m_state->invalidCount) + invalid;
            m_state->invalidCount = int(std::min<yint64>(total, INT_MAX));
        }
    }

    bool wantsNull() const { return m_state && m_state->flags.testFlag(YTextCodec::InvalidAsNull); }

private:
    template <typename Unit>
    Unit replace(Unit replacement) const
    {
        count(1);
        return replacement;
    }

    State *m_state;
};

/// Returns whether the place of the byte-order mark is behind the conversion.
inline bool isPastHeader(const State &state)
{
    return state.flags.testFlag(YTextCodec::NoHeader);
}

/// Returns whether `codec` is one of the built-in encodings of one byte a character. Each unit
/// becomes one byte, ASCII stays itself and a unit that the encoding lacks becomes the replacement,
/// so that the bytes line up with the units.
bool encodesUnitByUnit(const YTextCodec &codec);

/// Each of these constructs, and so registers, one family of codecs.
void addIsciiCodecs();
void addLocalCodec();
void addWideCodecs();
void addLatinCodecs();
void addUtf8Codec();
void addTableCodecs();

/// The conversions of the UTF-8 and the "System" codec, which need no registry.
YString decodeUtf8(const char *in, int length, State *state);
YByteArray encodeUtf8(const YChar *in, int length, State *state);
YString decodeLocal(const char *in, int length, State *state);
YByteArray encodeLocal(const YChar *in, int length, State *state);

/// Returns whether `codec` is the "System" codec.
bool isLocalCodec(const YTextCodec &codec);
/// Returns the position of the first unit of `text` from `from` on that the "System" codec cannot
/// encode as it stands, as canEncode() tells, or npos. Such a unit is a lone surrogate, or in a
/// code page other than UTF-8 any surrogate or a unit for which Windows would write a look-alike or
/// '?'.
std::size_t findLocalMisfit(std::u16string_view text, std::size_t from);

} // namespace Tovrane::codecs
