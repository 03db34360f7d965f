/*
 * Queues bytes in a list of chunks that grows and shrinks at both ends. Bytes enter through
 * reserve() at the tail or unget() at the head; the read methods copy from the head and let free()
 * drop what they copied, while chop() drops from the tail. Data begins at `m_headOffset` in the
 * first chunk and ends at `m_tailOffset` in the last, whose index is `m_tailChunk`. One chunk
 * stays even when the buffer is empty.
 */
#include <tovrane/io/private/ring_buffer.h>

#include "io/devices/resizing.h"

#include <algorithm>

namespace Tovrane {

YRingBuffer::YRingBuffer(int chunkSize)
    : m_chunks{YByteArray()}, m_chunkSize(std::max(chunkSize, 1))
{
    clear();
}

char *YRingBuffer::reserve(int count)
{
    if (!YxPrivate::checkedSize(count, 1, m_totalSize) || !makeRoomAtTail(count))
        return nullptr;
    char *const space = m_chunks.last().data() + m_tailOffset;
    m_tailOffset += count;
    m_totalSize += count;
    return space;
}

/// Leaves the last chunk writable, with room for `count` bytes behind `m_tailOffset`.
bool YRingBuffer::makeRoomAtTail(int count)
{
    YByteArray &tail = m_chunks.last();
    if (count <= tail.size() - m_tailOffset)
        return tail.data() != nullptr;
    // A tail filled to less than half grows in place; otherwise it is cut to its used part,
    // because data in chunks before the last must reach their end. With chunks of 16, offset 4 and
    // 14 more bytes give one chunk of 18, while offset 10 and 8 more bytes leave a chunk of 10 and
    // start a new one.
    if (m_tailOffset == 0 || m_tailOffset < tail.size() / 2)
        return io::tryResize(tail, yint64(m_tailOffset) + count);

    YByteArray chunk;
    if (!io::tryResize(chunk, std::max(m_chunkSize, count)) || !io::tryResize(tail, m_tailOffset))
        return false;
    m_chunks.append(chunk);
    ++m_tailChunk;
    m_tailOffset = 0;
    return true;
}

void YRingBuffer::putChar(char byte)
{
    if (char *space = reserve(1))
        *space = byte;
}

bool YRingBuffer::unget(const char *data, int count)
{
    if (count <= 0)
        return true;
    char *const head = m_chunks.first().data();
    if (!head || !YxPrivate::checkedSize(count, 1, m_totalSize))
        return false;

    // The end of the data fills the gap before the first byte; the rest goes into a new chunk.
    const int gapEnd = isEmpty() ? m_chunks.at(0).size() : m_headOffset;
    // With a gap of 3, a count of 5 and chunks of 16, `rest` is 2: the last 3 bytes fill the gap
    // and the first 2 take offsets 14 and 15 of a new chunk. That chunk is made before anything
    // changes, so a failure leaves the buffer as it was.
    const int rest = std::max(count - gapEnd, 0);
    YByteArray chunk;
    if (rest > 0 && !io::tryResize(chunk, std::max(m_chunkSize, rest)))
        return false;

    std::copy_backward(data + rest, data + count, head + gapEnd);
    if (isEmpty())
        m_tailOffset = gapEnd;
    m_headOffset = gapEnd - (count - rest);
    m_totalSize += count;
    if (rest > 0) {
        std::copy_backward(data, data + rest, chunk.end());
        m_headOffset = chunk.size() - rest;
        m_chunks.prepend(chunk);
        ++m_tailChunk;
    }
    return true;
}

void YRingBuffer::free(int count)
{
    if (count <= 0)
        return;
    if (count >= m_totalSize)
        return clear();

    m_totalSize -= count;
    // A chunk that is used up exactly goes too. With 10 and 6 bytes stored, freeing 12 removes the
    // first chunk and moves the head to offset 2 of the second.
    while (count >= nextDataBlockSize()) {
        count -= nextDataBlockSize();
        m_chunks.removeFirst();
        --m_tailChunk;
        m_headOffset = 0;
    }
    m_headOffset += count;
}

void YRingBuffer::chop(int count)
{
    if (count <= 0)
        return;
    if (count >= m_totalSize)
        return clear();

    m_totalSize -= count;
    // An equal count ends the loop and leaves an empty last chunk for reserve() to fill. As
    // `count` is below the total, the tail cannot pass the head.
    while (count > m_tailOffset) {
        count -= m_tailOffset;
        m_chunks.removeLast();
        m_tailOffset = m_chunks.at(--m_tailChunk).size();
    }
    m_tailOffset -= count;
}

void YRingBuffer::truncate(int size)
{
    // A size beyond the total gives a negative count, which chop() ignores; a negative size
    // empties the buffer.
    chop(m_totalSize - std::max(size, 0));
}

void YRingBuffer::clear()
{
    for (; m_tailChunk > 0; --m_tailChunk)
        m_chunks.removeLast();
    if (m_chunks.at(0).size() != m_chunkSize)
        m_chunks.first().resize(m_chunkSize);
    m_headOffset = m_tailOffset = m_totalSize = 0;
}

int YRingBuffer::getChar()
{
    if (isEmpty())
        return -1;
    // The unsigned type keeps a byte of 0xFF apart from the -1 that means empty.
    const uchar byte = *readPointer();
    free(1);
    return byte;
}

int YRingBuffer::read(char *data, int limit)
{
    const int count = std::clamp(limit, 0, m_totalSize);
    for (int left = count; left > 0;) {
        const int step = std::min(left, nextDataBlockSize());
        // Without a target the bytes are just discarded.
        if (data)
            data = std::copy_n(readPointer(), step, data);
        free(step);
        left -= step;
    }
    return count;
}

YByteArray YRingBuffer::read(int limit)
{
    YByteArray bytes;
    // If the array cannot be made, the bytes stay in the buffer.
    if (io::tryResize(bytes, std::clamp(limit, 0, m_totalSize)) && !bytes.isEmpty())
        read(bytes.data(), bytes.size());
    return bytes;
}

YByteArray YRingBuffer::peek(int limit) const
{
    YByteArray bytes;
    if (limit < 1 || !io::tryResize(bytes, std::min(limit, m_totalSize)))
        return {};
    for (int index = 0, copied = 0; copied < bytes.size(); ++index)
        copied += int(bytesOfChunk(index).copy(bytes.data() + copied, bytes.size() - copied));
    return bytes;
}

int YRingBuffer::indexOf(char byte) const
{
    for (int index = 0, passed = 0; index <= m_tailChunk; ++index) {
        const std::string_view bytes = bytesOfChunk(index);
        if (const std::size_t offset = bytes.find(byte); offset != bytes.npos)
            return passed + int(offset);
        passed += int(bytes.size());
    }
    return -1;
}

int YRingBuffer::readLine(char *data, int limit)
{
    const int lineFeed = indexOf('\n');
    if (lineFeed == -1)
        return read(data, limit);
    if (limit <= 0)
        return -1;
    // One byte of `limit` is kept for the terminator: "ab\n" with a limit of 3 yields 2 bytes, and
    // the line feed stays for the next call.
    const int count = read(data, std::min(lineFeed + 1, limit - 1));
    data[count] = '\0';
    return count;
}

std::string_view YRingBuffer::bytesOfChunk(int index) const
{
    const char *const chunk = m_chunks.at(index).constData();
    return {chunk + (index == 0 ? m_headOffset : 0), chunk + endOfChunk(index)};
}

} // namespace Tovrane
