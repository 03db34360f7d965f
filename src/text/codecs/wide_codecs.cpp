// UTF-16 and UTF-32, which differ in the size of their unit and little else.
//
// A decoder's state has the byte order in its first word, and the `pendingCount` bytes of an
// unfinished unit in its second.

#include "core/bytes/byte_order.h"
#include "core/bytes/byte_view.h"
#include "core/strings/text.h"
#include "text/codecs/built_in.h"
#include "text/codecs/mib.h"
#include "text/codecs/surrogates.h"

#include <algorithm>
#include <cstring>

namespace Tovrane::codecs {
namespace {

enum ByteOrder : uint { Detect, BigEndian, LittleEndian };

/// Where nothing says otherwise, the order is that of Windows.
constexpr std::endian endianOf(uint order)
{
    return order == BigEndian ? std::endian::big : std::endian::little;
}

/// Reads the units of a byte stream that arrives in chunks.
template <typename Unit>
class UnitReader {
public:
    UnitReader(ByteOrder order, State &state) : m_state(state), m_order(state.stateData[0])
    {
        if (order != Detect)
            m_order = order;
    }

    /// Calls `take(Unit)` for each unit that `chunk` completes, apart from a leading mark.
    template <typename Take>
    void read(std::string_view chunk, Take take)
    {
        // The first unit goes through the state, where a part of it may be waiting.
        if (hold(chunk)) {
            m_state.pendingCount = 0;
            const uint held = std::exchange(m_state.stateData[1], 0);
            if (!isMark(&held))
                take(bytes::load<Unit>(&held, endianOf(m_order)));
        }
        const std::endian order = endianOf(m_order);
        for (; chunk.size() >= sizeof(Unit); chunk.remove_prefix(sizeof(Unit)))
            take(bytes::load<Unit>(chunk.data(), order));
        hold(chunk);
    }

private:
    /// Moves bytes from `chunk` to the unit in the state, and returns whether that is complete.
    bool hold(std::string_view &chunk)
    {
        // The remainder keeps a state that another codec has used from doing harm.
        const std::size_t held = uint(m_state.pendingCount) % sizeof(Unit);
        char *const unit = reinterpret_cast<char *>(&m_state.stateData[1]);
        const std::size_t added = chunk.copy(unit + held, sizeof(Unit) - held);
        chunk.remove_prefix(added);
        m_state.pendingCount = int(held + added);
        return held + added == sizeof(Unit);
    }

    /// Returns whether `unit` is the byte-order mark, and settles the order at the first unit.
    bool isMark(const void *unit)
    {
        const auto readsAsMark = [unit](uint order) {
            return bytes::load<Unit>(unit, endianOf(order)) == Unit(YChar::ByteOrderMark);
        };
        const bool isFirst = !isPastHeader(m_state);
        m_state.flags |= YTextCodec::NoHeader;
        if (m_order == Detect)
            m_order = isFirst && readsAsMark(BigEndian) ? BigEndian : LittleEndian;
        return isFirst && readsAsMark(m_order);
    }

    State &m_state;
    uint &m_order;
};

template <typename Unit>
class WideCodec : public BuiltInCodec {
protected:
    WideCodec(const Identity &identity, ByteOrder order) : BuiltInCodec(identity), m_order(order) {}

    /// Returns the text that `put(char16_t *out, Unit)` makes of the units; it returns its end.
    template <typename Put>
    YString decode(const char *in, int length, State *state, Put put) const
    {
        // A text unit takes two bytes at least, and the state holds less than a `Unit`.
        return strings::build((yint64(length) + sizeof(Unit)) / 2, [&](char16_t *out) {
            State fresh;
            UnitReader<Unit>(m_order, state ? *state : fresh)
                .read(bytes::view(in, length), [&](Unit unit) { out = put(out, unit); });
            return out;
        });
    }

    /// Returns the mark, if it is due, and the at most `count` units that `write(put)` gives `put`.
    template <typename Write>
    YByteArray encode(yint64 count, State *state, Write write) const
    {
        return bytes::build((count + 1) * sizeof(Unit), [&](char *out) {
            const auto put = [&out, order = endianOf(m_order)](Unit unit) {
                bytes::store(out, unit, order);
                out += sizeof unit;
            };
            if (!state || !isPastHeader(*state))
                put(YChar::ByteOrderMark);
            if (state)
                state->flags |= YTextCodec::NoHeader;
            write(put);
            return out;
        });
    }

private:
    ByteOrder m_order;
};

/// Passes surrogates on unchecked, as a string does.
class YUtf16Codec : public WideCodec<char16_t> {
public:
    explicit YUtf16Codec(const Identity &identity = {"UTF-16", mib::Utf16},
                         ByteOrder order = Detect)
        : WideCodec(identity, order)
    {}

    YString convertToUnicode(const char *in, int length, State *state) const override
    {
        return decode(in, length, state, [](char16_t *out, char16_t unit) {
            *out = unit;
            return out + 1;
        });
    }

    YByteArray convertFromUnicode(const YChar *in, int length, State *state) const override
    {
        if (state)
            state->pendingCount = 0;
        return encode(length, state,
                      [&](auto put) { std::ranges::for_each(strings::view(in, length), put); });
    }
};

/// Lets a lone surrogate stand for itself in both directions.
class YUtf32Codec : public WideCodec<char32_t> {
public:
    explicit YUtf32Codec(const Identity &identity = {"UTF-32", mib::Utf32},
                         ByteOrder order = Detect)
        : WideCodec(identity, order)
    {}

    YString convertToUnicode(const char *in, int length, State *state) const override
    {
        return decode(in, length, state, [replacer = Replacer(state)](char16_t *out, uint value) {
            return unicode::putCodePoint(out,
                                         value <= unicode::LastCodePoint ? value : replacer.unit());
        });
    }

    YByteArray convertFromUnicode(const YChar *in, int length, State *state) const override
    {
        // A surrogate that waited may come out on its own.
        return encode(yint64(length) + 1, state, [&](auto put) {
            const auto [first, rest] = wholeCharacters(strings::view(in, length), state);
            if (first)
                put(*first);
            for (std::size_t i = 0; i < rest.size();)
                put(unicode::nextCodePoint(rest, i));
        });
    }
};

struct YUtf16BECodec final : YUtf16Codec {
    YUtf16BECodec() : YUtf16Codec({"UTF-16BE", mib::Utf16BE}, BigEndian) {}
};

struct YUtf16LECodec final : YUtf16Codec {
    YUtf16LECodec() : YUtf16Codec({"UTF-16LE", mib::Utf16LE}, LittleEndian) {}
};

struct YUtf32BECodec final : YUtf32Codec {
    YUtf32BECodec() : YUtf32Codec({"UTF-32BE", mib::Utf32BE}, BigEndian) {}
};

struct YUtf32LECodec final : YUtf32Codec {
    YUtf32LECodec() : YUtf32Codec({"UTF-32LE", mib::Utf32LE}, LittleEndian) {}
};

} // namespace

void addWideCodecs()
{
    new YUtf16Codec;
    new YUtf16BECodec;
    new YUtf16LECodec;
    new YUtf32Codec;
    new YUtf32BECodec;
    new YUtf32LECodec;
}

} // namespace Tovrane::codecs
