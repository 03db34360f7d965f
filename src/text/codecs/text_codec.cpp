// The forms in which a conversion is asked for, and the choice of a codec for HTML.

#include <tovrane/text/text_codec.h>

#include "core/bytes/byte_view.h"
#include "core/strings/utf8.h"
#include "text/codecs/built_in.h"
#include "text/codecs/mib.h"

#include <tovrane/core/c_text.h>
#include <tovrane/text/locale.h>

#include <algorithm>

namespace Tovrane {
namespace {

// A null pointer or a negative length becomes an empty input, so the converters that take their
// length from here never get a negative one.
int usableLength(const void *in, int length)
{
    return in ? std::max(length, 0) : 0;
}

/// Encodes the first `lenInOut` units of `text` and stores the number of bytes there.
YByteArray encodePrefix(const YTextCodec &codec, const YString &text, int &lenInOut,
                        codecs::State *state)
{
    // The count is capped only from above here. A negative one passes through `std::min` and
    // becomes 0 in `fromUnicode`.
    YByteArray bytes = codec.fromUnicode(text.unicode(), std::min(lenInOut, text.size()), state);
    // The count comes in as text units and goes out as bytes, so a caller that loops must set it
    // anew before each call.
    lenInOut = bytes.size();
    return bytes;
}

/// Returns the value of the "charset=" behind the first "http-equiv=", or nothing.
YByteArray declaredCharset(const YByteArray &html)
{
    constexpr int HeadSize = 512;
    constexpr std::string_view Key = "charset=";

    // Only the first 512 bytes are searched, in lower case so that the keys match however they are
    // written. The views below point into `lowered`.
    const YByteArray lowered = html.left(HeadSize).toLower();
    const std::string_view head = bytes::view(lowered);
    // Without an "http-equiv=", the inner search gives `npos`, and a search from there finds
    // nothing. A "charset=" that stands alone or earlier is therefore ignored.
    const std::size_t key = head.find(Key, head.find("http-equiv="));
    if (key == head.npos)
        return {};
    // The value may open with a quote of its own, which the comparison of names ignores.
    const std::string_view rest = head.substr(key + Key.size());
    // The search for the closing quote starts at 1 to step over an opening one: `utf-8">` gives
    // `utf-8`, and `"utf-8">` gives `"utf-8`. With no closing quote, the value runs to the end of
    // the searched part.
    return {rest.data(), int(std::min(rest.find('"', 1), rest.size()))};
}

} // namespace

YTextCodec *YTextCodec::codecForHtml(const YByteArray &html, YTextCodec *defaultCodec)
{
    const std::string_view start = bytes::view(html);
    YTextCodec *codec = nullptr;
    // A byte-order mark wins over any declaration in the text. Both byte orders lead to the same
    // codec, which settles the order from the mark itself.
    if (start.starts_with("\xfe\xff") || start.starts_with("\xff\xfe"))
        codec = codecForMib(codecs::mib::Utf16);
    else if (start.starts_with(utf8::ByteOrderMark))
        codec = codecForMib(codecs::mib::Utf8);
    else
        codec = codecForName(declaredCharset(html));
    // The default is used when there is neither a mark nor a declared name that leads to a codec.
    // It is returned as given, even if it is null.
    return codec ? codec : defaultCodec;
}

YTextCodec *YTextCodec::codecForHtml(const YByteArray &html)
{
    return codecForHtml(html, codecForMib(codecs::mib::Latin1));
}

const char *YTextCodec::locale()
{
    // The buffer is static so that the returned pointer outlives the call. It has room for five
    // characters and the final zero, and the next call writes to the same place.
    static constinit char name[sizeof "ll_CC"] = {};
    return ystrncpy(name, YLocale::system().name().toLatin1(), sizeof name);
}

YList<YByteArray> YTextCodec::aliases() const
{
    return {};
}

YString YTextCodec::toUnicode(const YByteArray &bytes) const
{
    return toUnicode(bytes, bytes.size());
}

YString YTextCodec::toUnicode(const YByteArray &bytes, int length) const
{
    return toUnicode(bytes.constData(), std::min(length, bytes.size()));
}

YString YTextCodec::toUnicode(const char *text) const
{
    return toUnicode(text, int(ystrlen(text)));
}

YString YTextCodec::toUnicode(const char *in, int length, ConverterState *state) const
{
    // The other forms of `toUnicode` in this class end here, so this is the one place where the
    // input is checked before a codec's own conversion sees it.
    return convertToUnicode(in, usableLength(in, length), state);
}

YByteArray YTextCodec::fromUnicode(const YString &text) const
{
    return fromUnicode(text.unicode(), text.size());
}

YByteArray YTextCodec::fromUnicode(const YChar *in, int length, ConverterState *state) const
{
    return convertFromUnicode(in, usableLength(in, length), state);
}

YByteArray YTextCodec::fromUnicode(const YString &text, int &lenInOut) const
{
    return encodePrefix(*this, text, lenInOut, nullptr);
}

bool YTextCodec::canEncode(YChar ch) const
{
    return canEncode(YString(ch));
}

bool YTextCodec::canEncode(const YString &text) const
{
    // The text is really converted and the bytes are thrown away; only the count of invalid
    // characters in the state matters.
    ConverterState state(InvalidAsNull);
    fromUnicode(text.unicode(), text.size(), &state);
    if (state.pendingCount != 0) {
        // A final high surrogate is judged only when the next unit comes.
        constexpr YChar Space = u' ';
        // A space cannot complete a surrogate pair, so it forces the codec to decide on the
        // waiting unit before `invalidCount` is read.
        fromUnicode(&Space, 1, &state);
    }
    return state.invalidCount == 0;
}

YTextDecoder *YTextCodec::makeDecoder() const
{
    // The decoder works through this codec, which must therefore outlive it. Nothing here keeps
    // the new object, so it is the caller's to delete.
    return new YTextDecoder(this);
}

YTextEncoder *YTextCodec::makeEncoder() const
{
    return new YTextEncoder(this);
}

YString YTextDecoder::toUnicode(const char *chars, int length)
{
    // The state lives as long as the decoder, so a character that is split between two chunks can
    // be finished by the next call.
    return m_codec->toUnicode(chars, length, &m_state);
}

YString YTextDecoder::toUnicode(const YByteArray &bytes)
{
    return toUnicode(bytes.constData(), bytes.size());
}

void YTextDecoder::toUnicode(YString *target, const char *chars, int length)
{
    switch (m_codec->mibEnum()) {
    // Every Latin-1 byte is a complete character, so no state is needed. This path goes around the
    // codec's `toUnicode` and has to make the length usable itself.
    case codecs::mib::Latin1:
        *target = YString::fromLatin1(chars, usableLength(chars, length));
        break;
    case codecs::mib::Utf8:
        *target += codecs::decodeUtf8(chars, length, &m_state);
        break;
    default:
        *target = toUnicode(chars, length);
    }
}

YByteArray YTextEncoder::fromUnicode(const YString &text)
{
    return fromUnicode(text.unicode(), text.size());
}

YByteArray YTextEncoder::fromUnicode(const YChar *units, int length)
{
    return m_codec->fromUnicode(units, length, &m_state);
}

YByteArray YTextEncoder::fromUnicode(const YString &text, int &lenInOut)
{
    // Passing the encoder's state lets the next call go on where this prefix ends, without a
    // second byte-order mark.
    return encodePrefix(*m_codec, text, lenInOut, &m_state);
}

} // namespace Tovrane
