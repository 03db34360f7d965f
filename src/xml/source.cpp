/*
 * Turns a document's bytes, pulled from a device or added piecemeal, into text. read() fetches a
 * chunk, picks a codec from the first four bytes unless one is set, decodes, and holds back a high
 * surrogate that ends the text. Until lockEncoding(), the raw bytes also pile up in m_head, so
 * that switchTo() can decode the document again from its start.
 */
#include "xml/source.h"

#include "core/bytes/byte_view.h"
#include "text/codecs/mib.h"

#include <tovrane/io/io_device.h>

#include <algorithm>
#include <utility>

namespace Tovrane::xml {
namespace {

using namespace std::string_view_literals;
namespace mib = codecs::mib;

constexpr int ChunkSize = 8192;
constexpr int SignatureSize = 4;

/// A document begins with a byte-order mark or with "<". The first match counts.
constexpr std::pair<std::string_view, int> Signatures[] = {
    {"\0\0\xfe\xff"sv, mib::Utf32}, {"\xff\xfe\0\0"sv, mib::Utf32}, {"<\0\0\0"sv, mib::Utf32LE},
    {"\0\0\0<"sv, mib::Utf32BE},    {"\xfe\xff"sv, mib::Utf16},     {"\xff\xfe"sv, mib::Utf16},
    {"<\0"sv, mib::Utf16LE},        {"\0<"sv, mib::Utf16BE},
};

int detectEncoding(std::string_view start)
{
    // FF FE 00 00 also begins with the UTF-16 mark FF FE, so the longer marks have to be tried
    // first.
    for (const auto &[signature, encoding] : Signatures) {
        if (start.starts_with(signature))
            return encoding;
    }
    return mib::Utf8;
}

/// Returns whether `declared` is the encoding `detected` without its byte order.
bool leavesOutByteOrder(int declared, int detected)
{
    return (declared == mib::Utf16 && (detected == mib::Utf16BE || detected == mib::Utf16LE))
           || (declared == mib::Utf32 && (detected == mib::Utf32BE || detected == mib::Utf32LE));
}

} // namespace

bool Source::atEnd() const
{
    return m_device ? m_device->atEnd() : m_added.isEmpty() && m_position == m_bytes.size();
}

bool Source::hasFailed() const
{
    // Before the lock, invalid bytes may only mean that the encoding was guessed wrong, so they do
    // not count yet.
    return m_isCut
           || (m_isLocked && m_decoder && (m_isContradicted || m_decoder->invalidCount != 0));
}

bool Source::endsInCharacter() const
{
    // A string's high surrogate waits for its partner before it becomes bytes.
    return (m_decoder && m_decoder->pendingCount != 0) || m_highSurrogate
           || m_encoderState.pendingCount != 0;
}

void Source::add(const YByteArray &bytes)
{
    m_added += bytes;
    m_isWhole = false;
}

YByteArray Source::encode(const YString &text)
{
    const YTextCodec *const codec = m_codec ? m_codec : YTextCodec::codecForMib(mib::Utf8);
    return codec->fromUnicode(text.unicode(), text.size(), &m_encoderState);
}

void Source::assumeUtf8()
{
    use(YTextCodec::codecForMib(mib::Utf8));
}

void Source::lockEncoding()
{
    m_isLocked = true;
    // Without a decoder, the head still holds bytes that read() needs for detection.
    if (m_decoder)
        m_head.clear();
}

std::optional<YString> Source::switchTo(const YTextCodec *codec)
{
    // If UTF-16 is declared where UTF-16LE was detected, the detected codec stays, since it also
    // fixes the byte order.
    if (m_isLocked || codec == m_codec || leavesOutByteOrder(codec->mibEnum(), m_codec->mibEnum()))
        return std::nullopt;
    use(codec);
    // This surrogate came from the old decoding and would otherwise be put before the new text.
    m_highSurrogate.reset();
    return withWholeCharacters(codec->toUnicode(m_head.constData(), m_head.size(), &*m_decoder));
}

YString Source::read()
{
    YString text;
    while (text.isEmpty() && !hasFailed()) {
        std::string_view bytes = readBytes();
        if (bytes.empty()) {
            // Half a character is an error only once no more bytes can follow; until then it waits
            // for the rest.
            m_isCut = endsInCharacter() && isWhole();
            break;
        }
        if (!m_isLocked || !m_decoder)
            m_head += YByteArray(bytes.data(), int(bytes.size()));
        if (!m_decoder) {
            if (m_head.size() < SignatureSize)
                continue;
            // Pieces of one and three bytes reach detection together, so decoding starts from the
            // head and not from the last piece.
            bytes = bytes::view(m_head);
            use(YTextCodec::codecForMib(detectEncoding(bytes)));
        }
        text =
            withWholeCharacters(m_codec->toUnicode(bytes.data(), int(bytes.size()), &*m_decoder));
    }
    return hasFailed() ? YString() : text;
}

std::string_view Source::readBytes()
{
    if (m_device) {
        m_bytes.resize(ChunkSize);
        const yint64 count = m_device->read(m_bytes.data(), m_bytes.size());
        return bytes::view(m_bytes.constData(), int(count));
    }
    if (m_position == m_bytes.size()) {
        m_bytes = std::exchange(m_added, {});
        m_position = 0;
    }
    const std::string_view chunk = bytes::view(m_bytes).substr(m_position, ChunkSize);
    m_position += int(chunk.size());
    return chunk;
}

bool Source::isWhole() const
{
    // A sequential device at its end may still receive more, so its data never counts as whole.
    if (m_device)
        return !m_device->isSequential() && m_device->atEnd();
    return m_isWhole && atEnd();
}

/// Returns `text` behind the high surrogate that waited, and keeps a final one for the next text.
YString Source::withWholeCharacters(YString text)
{
    if (m_highSurrogate)
        text.prepend(*std::exchange(m_highSurrogate, std::nullopt));
    if (!text.isEmpty() && text.at(text.size() - 1).isHighSurrogate()) {
        m_highSurrogate = text.at(text.size() - 1);
        text.chop(1);
    }
    return text;
}

void Source::use(const YTextCodec *codec)
{
    m_codec = codec;
    // A fresh state drops the pending bytes and the invalid count that the previous codec left.
    m_decoder.emplace();
}

} // namespace Tovrane::xml
