#pragma once

#include <tovrane/core/byte_array.h>
#include <tovrane/core/list.h>

namespace Tovrane {

/// A first-in first-out queue of bytes, kept in chunks so that neither end has to move the rest.
///
/// Writers reserve space at the tail and fill it in place; readers take bytes from the head. A
/// pointer into the buffer lasts until the next change. Copies share their chunks until one of them
/// is written. A negative count or limit counts as 0 unless stated otherwise.
class Y_CORE_EXPORT YRingBuffer {
public:
    static constexpr int DefaultChunkSize = 4096;

    /// Allocates the first chunk. One chunk of `chunkSize` bytes is kept for the buffer's life.
    explicit YRingBuffer(int chunkSize = DefaultChunkSize);
    // Copying is cheap, and unlike a move it leaves the source its chunk.
    YRingBuffer(const YRingBuffer &) = default;
    YRingBuffer &operator=(const YRingBuffer &) = default;

    /// Returns the number of bytes held.
    int size() const { return m_totalSize; }
    bool isEmpty() const { return m_totalSize == 0; }

    /// Return the first byte's address, and how many bytes can be read there in place.
    const char *readPointer() const { return m_chunks.at(0).constData() + m_headOffset; }
    int nextDataBlockSize() const { return endOfChunk(0) - m_headOffset; }

    /// Appends `count` unset bytes and returns their address. Returns null, and changes nothing,
    /// when the count is negative or the buffer cannot grow that far.
    char *reserve(int count);
    /// Appends a byte, unless memory runs out.
    void putChar(char byte);

    /// Puts `count` bytes in front of the first one. Returns false, and changes nothing, when the
    /// buffer cannot grow that far.
    bool unget(const char *data, int count);
    void ungetChar(char byte) { unget(&byte, 1); }

    /// Drop up to `count` bytes from the head, and from the tail.
    void free(int count);
    void chop(int count);
    /// Drops the bytes from `size` on.
    void truncate(int size);
    /// Drops all bytes.
    void clear();

    /// Takes the first byte and returns it as 0 to 255, or returns -1.
    int getChar();
    /// Takes up to `limit` bytes, stores them unless `data` is null, and returns their number.
    int read(char *data, int limit);
    int skip(int limit) { return read(nullptr, limit); }
    /// Take and return up to `limit` bytes, and all bytes.
    YByteArray read(int limit);
    YByteArray readAll() { return read(m_totalSize); }
    /// Returns up to `limit` bytes without taking them; null for a limit below 1.
    YByteArray peek(int limit) const;

    /// Returns the offset of the first `byte` from the head, or -1.
    int indexOf(char byte) const;
    bool canReadLine() const { return indexOf('\n') != -1; }
    /// Takes the first line with its LF, or its first `limit - 1` bytes, stores them with a closing
    /// 0 and returns their number; -1 for a limit below 1. Without any LF it is `read`.
    int readLine(char *data, int limit);

private:
    int endOfChunk(int index) const
    {
        return index == m_tailChunk ? m_tailOffset : m_chunks.at(index).size();
    }
    std::string_view bytesOfChunk(int index) const;
    bool makeRoomAtTail(int count);

    /// Never empty. The bytes run from `m_headOffset` in the first chunk to `m_tailOffset` in the
    /// last, and only the last one may hold none.
    YList<YByteArray> m_chunks;
    int m_headOffset = 0;
    int m_tailOffset = 0;
    int m_tailChunk = 0;
    int m_chunkSize;
    int m_totalSize = 0;
};

} // namespace Tovrane
