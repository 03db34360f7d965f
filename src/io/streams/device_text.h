#pragma once

#include "core/strings/text.h"
#include "core/strings/unit_copy.h"

#include <tovrane/io/io_device.h>
#include <tovrane/text/text_codec.h>

#include <memory>
#include <vector>

namespace Tovrane::io {

/// The text of a device: what has been decoded ahead of the reader, and what waits to be encoded.
/// The members that touch the device need one.
class DeviceText {
public:
    explicit DeviceText(YIODevice *device = nullptr);

    YIODevice *device() const { return m_device; }

    YTextCodec *codec() const { return m_codec; }
    /// Changes the codec. A random-access device decodes its unread text and bytes again.
    void setCodec(YTextCodec *codec);
    /// Starts both conversions afresh, each with or without a byte-order mark.
    void restartConversions(bool readsMark, bool writesMark);

    bool detectsUnicode() const { return m_detectsUnicode; }
    void setDetectsUnicode(bool detects) { m_detectsUnicode = detects; }
    bool writesMark() const { return !(m_writeState.flags & YTextCodec::NoHeader); }
    /// Does nothing while text waits to be written.
    void setWritesMark(bool writes);

    /// The text that is decoded and not consumed. It lasts until the next fill.
    strings::View unread() const { return strings::view(m_decoded).substr(m_readOffset); }
    void consume(int count) { m_readOffset += count; }
    /// Decodes further bytes, which need not complete a character. Returns whether any came.
    bool fill() { return fill(BufferSize); }

    /// Adds text to what waits, and flushes when that is much.
    void write(strings::View text)
    {
        if (m_pendingSize + text.size() > std::size_t(std::min(m_pendingRoom, BufferSize)))
            return writeBeyondRoom(text);
        appendPending(text);
    }
    /// Writes what waits, and `tail` behind it, to the device in one piece.
    void flush(strings::View tail = {});

    /// Brings the device to the first byte of the unread text and returns that position, or -1.
    yint64 pos();
    bool seek(yint64 position);

private:
    using State = YTextCodec::ConverterState;

    /// The most bytes that one fill reads, and the most units that wait to be written.
    static constexpr int BufferSize = 16384;

    /// A place from which decoding can be repeated, to find the position of a character.
    struct Checkpoint {
        yint64 position;
        yint64 unitsBefore;
        State state;
    };

    yint64 unitsConsumed() const { return m_unitsDiscarded + m_readOffset; }
    bool fill(int maxBytes);
    void discardConsumed();
    void addCheckpoint(yint64 position);
    std::vector<Checkpoint>::iterator nearestCheckpoint();
    void restartAt(Checkpoint checkpoint);
    int readRestOfMark(char *bytes, int count, int maxBytes);
    void chooseCodec(std::string_view firstBytes);
    void replaceCodec(YTextCodec *codec);
    void noteByteOrder();
    strings::View pending() const { return {m_pending.get(), std::size_t(m_pendingSize)}; }
    /// Adds to what waits, which has room for it.
    void appendPending(strings::View text)
    {
        m_pendingSize =
            int(strings::copyUnits(m_pending.get() + m_pendingSize, text) - m_pending.get());
    }
    /// Makes room for `size` units to wait.
    void reservePending(std::size_t size);
    /// Makes room for `text` and adds it, or flushes when that would be too much.
    void writeBeyondRoom(strings::View text);
    /// Returns the bytes of `text` in the codec, continuing the conversion that writes.
    YByteArray encoded(strings::View text);

    YIODevice *m_device;
    YTextCodec *m_codec;
    bool m_detectsUnicode = true;

    YString m_decoded;
    int m_readOffset = 0;
    yint64 m_unitsDiscarded = 0; ///< How many were decoded before those of `m_decoded`.
    State m_readState;
    std::vector<Checkpoint> m_checkpoints; ///< Oldest first.
    uint m_byteOrder = 0; ///< What a UTF-16 or UTF-32 codec has found, as its state holds it.

    /// What waits to be written: at most BufferSize units, and on a flush a tail as long that joins
    /// them.
    std::unique_ptr<char16_t[]> m_pending;
    int m_pendingSize = 0;
    int m_pendingRoom = 0;
    State m_writeState{YTextCodec::NoHeader};
    bool m_writesMarkOnlyAtStart = false;
};

} // namespace Tovrane::io
