#pragma once

#include <tovrane/core/byte_array.h>
#include <tovrane/text/text_codec.h>

#include <optional>
#include <string_view>

namespace Tovrane {

class YIODevice;

namespace xml {

/// Turns the bytes of a document, from a device or from added data, into text.
///
/// The first four bytes choose the encoding. The XML declaration may name another until the
/// encoding is locked, and only from then on do bytes that cannot be decoded count as a failure.
/// A character that the input cuts short fails once the input is known to be whole: added data
/// that was marked so, or a device at its end that is not sequential.
class Source {
public:
    explicit Source(YIODevice *device) : m_device(device) {}

    YIODevice *device() const { return m_device; }
    /// Returns whether no bytes are waiting.
    bool atEnd() const;
    bool hasFailed() const;
    /// Returns whether the bytes that were read end inside a character, which more input may
    /// complete.
    bool endsInCharacter() const;

    /// Adds bytes to the input, which then is not whole any more.
    void add(const YByteArray &bytes);
    /// Records that the added bytes are all the input, until more are added.
    void markWhole() { m_isWhole = true; }
    /// Returns the bytes that stand for `text` in the current encoding.
    YByteArray encode(const YString &text);

    /// Settles on UTF-8 without a look at the bytes.
    void assumeUtf8();
    void lockEncoding();
    /// Obeys the XML declaration. Returns all that has been read, decoded again, or nothing when
    /// the encoding stays.
    std::optional<YString> switchTo(const YTextCodec *codec);
    /// Records that the bytes are not in the encoding that the declaration names.
    void contradictEncoding() { m_isContradicted = true; }

    /// Returns the next piece of text; an empty one when there is none for now, or on failure.
    YString read();

private:
    std::string_view readBytes();
    bool isWhole() const;
    YString withWholeCharacters(YString text);
    void use(const YTextCodec *codec);

    YIODevice *m_device;
    YByteArray m_added; ///< waits until `m_bytes` is used up
    YByteArray m_bytes; ///< the device's last answer, or added data that is being handed out
    int m_position = 0; ///< of the first byte of added data in `m_bytes` that was not handed out
    YByteArray m_head;  ///< all that was read, for as long as the encoding may change

    const YTextCodec *m_codec = nullptr;
    std::optional<YTextCodec::ConverterState> m_decoder; ///< from the first four bytes on
    YTextCodec::ConverterState m_encoderState{YTextCodec::NoHeader};
    bool m_isLocked = false;
    bool m_isContradicted = false;
    std::optional<YChar> m_highSurrogate; ///< that ended the text, and waits for its partner
    bool m_isWhole = false;
    bool m_isCut = false; ///< the whole input ends inside a character
};

} // namespace xml
} // namespace Tovrane
