// The encodings of one byte a character. They carry nothing from chunk to chunk.

#include "core/bytes/byte_view.h"
#include "core/strings/ascii_blocks.h"
#include "core/strings/text.h"
#include "text/codecs/built_in.h"
#include "text/codecs/code_pages.h"
#include "text/codecs/mib.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace Tovrane::codecs {
namespace {

/// Encodes with `byteOf(char16_t)`, which returns 0 for a unit that the encoding lacks.
template <typename ByteOf>
YByteArray encodeUnits(const YChar *in, int length, State *state, ByteOf byteOf)
{
    return bytes::build(length, [&](char *out) {
        return ascii::convertEach(out, strings::view(in, length), [=](char16_t unit) {
            const char byte = char(byteOf(unit));
            if (byte == 0 && unit != 0) [[unlikely]]
                return Replacer(state).byte();
            return byte;
        });
    });
}

/// A codec that encodes each unit as one byte, ASCII as itself.
class SingleByteCodec : public BuiltInCodec {
protected:
    using BuiltInCodec::BuiltInCodec;
};

class YLatin1Codec final : public SingleByteCodec {
public:
    YLatin1Codec()
        : SingleByteCodec(
            {"ISO-8859-1", mib::Latin1, {"latin1", "CP819", "IBM819", "iso-ir-100", "csISOLatin1"}})
    {}

    YString convertToUnicode(const char *in, int length, State *) const override
    {
        return YString::fromLatin1(in, length);
    }

    YByteArray convertFromUnicode(const YChar *in, int length, State *state) const override
    {
        return encodeUnits(in, length, state,
                           [](char16_t unit) { return unit < ByteValues ? unit : 0; });
    }
};

/// Latin-1, but for eight bytes.
class YLatin15Codec final : public SingleByteCodec {
public:
    YLatin15Codec() : SingleByteCodec({"ISO-8859-15", mib::Latin15, {"latin9"}}) {}

    YString convertToUnicode(const char *in, int length, State *) const override
    {
        YString text = YString::fromLatin1(in, length);
        for (std::size_t i = 0; i < Displaced.size(); ++i)
            text.replace(YChar(Displaced[i]), YChar(Added[i]));
        return text;
    }

    YByteArray convertFromUnicode(const YChar *in, int length, State *state) const override
    {
        if (state)
            state->pendingCount = 0;
        return encodeUnits(in, length, state, [](char16_t unit) -> char16_t {
            if (unit < ByteValues)
                return unit < Displaced.front() || Displaced.find(unit) == NotFound ? unit : 0;
            const std::size_t index = Added.find(unit);
            return index == NotFound ? 0 : Displaced[index];
        });
    }

private:
    static constexpr strings::View Displaced = u"\u00a4\u00a6\u00a8\u00b4\u00b8\u00bc\u00bd\u00be";
    static constexpr strings::View Added = u"\u20ac\u0160\u0161\u017d\u017e\u0152\u0153\u0178";
    static constexpr std::size_t NotFound = strings::View::npos;
};

class YSimpleTextCodec final : public SingleByteCodec {
public:
    explicit YSimpleTextCodec(const CodePage &page) : SingleByteCodec(page.identity), m_page(page)
    {}
    ~YSimpleTextCodec() override { delete m_reverseMap.load(); }

    YString convertToUnicode(const char *in, int length, State *state) const override
    {
        if (length == 0)
            return {};
        const auto unitOf = [&page = m_page, state](uchar byte) {
            if (page.units[byte] == Undefined) [[unlikely]]
                return Replacer(state).unit();
            return page.units[byte];
        };
        return strings::build(length, [&](char16_t *out) {
            return ascii::convertEach(out, bytes::view(in, length), unitOf);
        });
    }

    YByteArray convertFromUnicode(const YChar *in, int length, State *state) const override
    {
        return encodeUnits(in, length, state, [map = std::span(reverseMap())](char16_t unit) {
            return unit < map.size() ? map[unit] : 0;
        });
    }

private:
    /// The byte of each unit up to the greatest that has one, and 0 for the others.
    using ReverseMap = std::vector<uchar>;

    /// Returns the map, which is made when the codec first encodes.
    const ReverseMap &reverseMap() const
    {
        const ReverseMap *published = m_reverseMap;
        if (published)
            return *published;

        auto made = std::make_unique<ReverseMap>();
        for (int byte = 0; byte < ByteValues; ++byte) {
            if (const char16_t unit = m_page.units[byte]; unit != Undefined) {
                made->resize(std::max<std::size_t>(made->size(), unit + 1));
                (*made)[unit] = uchar(byte);
            }
        }
        const bool won = m_reverseMap.compare_exchange_strong(published, made.get());
        return won ? *made.release() : *published;
    }

    const CodePage &m_page;
    mutable std::atomic<const ReverseMap *> m_reverseMap = nullptr;
};

} // namespace

bool encodesUnitByUnit(const YTextCodec &codec)
{
    return dynamic_cast<const SingleByteCodec *>(&codec) != nullptr;
}

void addLatinCodecs()
{
    new YLatin15Codec;
    new YLatin1Codec;
}

void addTableCodecs()
{
    for (const CodePage &page : codePages)
        new YSimpleTextCodec(page);
}

} // namespace Tovrane::codecs
