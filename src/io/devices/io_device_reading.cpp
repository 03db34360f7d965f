// Reading from a device: through the read buffer, by lines and by single bytes.

#include <tovrane/core/messages.h>
#include <tovrane/io/private/io_device_private.h>

#include "io/devices/resizing.h"

#include <algorithm>
#include <limits>

namespace Tovrane {
namespace {

/// How many bytes an array grows by while the size of what is coming is unknown.
constexpr int ArrayStep = 4096;

/// Lets `read` store up to `room` bytes behind those of `bytes`, and returns its result. Returns
/// -1, with nothing read, when the array cannot grow.
template <typename Read>
yint64 readBehind(YByteArray &bytes, yint64 room, Read read)
{
    const int size = bytes.size();
    const std::optional<int> grownSize = YxPrivate::checkedSize(room, 1, size);
    if (!grownSize || !io::tryResize(bytes, *grownSize))
        return -1;
    const yint64 count = read(bytes.data() + size, room);
    bytes.resize(size + int(std::max<yint64>(count, 0)));
    return count;
}

/// Returns the count of a read that has `done` bytes and then got `more` from the device. An error
/// must not hide bytes that have been taken; the next read meets it again.
yint64 totalRead(yint64 done, yint64 more)
{
    if (more >= 0)
        return done + more;
    return done > 0 ? done : -1;
}

} // namespace

bool YIODevicePrivate::checkReadable() const
{
    if (openMode & YIODevice::ReadOnly)
        return true;
    if (openMode != YIODevice::NotOpen)
        yWarning("YIODevice::read: WriteOnly device");
    return false;
}

bool YIODevicePrivate::checkRead(yint64 maxSize) const
{
    if (!checkReadable())
        return false;
    if (maxSize < 0)
        yWarning("YIODevice::read: Called with maxSize < 0");
    return maxSize >= 0;
}

// The read buffer

void YIODevicePrivate::advance(yint64 count)
{
    if (!isSequential())
        position += count;
}

int YIODevicePrivate::takeBuffered(char *data, yint64 maxSize)
{
    const int count = readBuffer.read(data, int(std::min<yint64>(maxSize, readBuffer.size())));
    advance(count);
    return count;
}

/// The short way to one byte. Returns false when the general way is needed.
bool YIODevicePrivate::takeBufferedByte(char *byte)
{
    if (readBuffer.isEmpty() || (isText() && *readBuffer.readPointer() == '\r'))
        return false;
    *byte = char(readBuffer.getChar());
    advance(1);
    return true;
}

void YIODevicePrivate::putBack(const char *data, int count)
{
    if (readBuffer.unget(data, count))
        advance(-count);
}

void YIODevicePrivate::fillReadBuffer()
{
    char *const space = readBuffer.reserve(BufferSize);
    if (!space)
        return;
    const yint64 count = std::clamp<yint64>(y_func()->readData(space, BufferSize), 0, BufferSize);
    readBuffer.chop(BufferSize - int(count));
    if (!isSequential())
        devicePosition += count;
}

// Blocks

/// Reads from the buffer, and what that lacks straight from the device.
yint64 YIODevicePrivate::readUntranslated(char *data, yint64 maxSize, bool mayFillBuffer)
{
    if (mayFillBuffer && readBuffer.isEmpty()) {
        if (!syncDevicePosition())
            return -1;
        fillReadBuffer();
    }
    const int buffered = takeBuffered(data, maxSize);
    if (buffered == maxSize)
        return buffered;

    const yint64 direct =
        syncDevicePosition() ? y_func()->readData(data + buffered, maxSize - buffered) : -1;
    if (direct > 0 && !isSequential()) {
        position += direct;
        devicePosition += direct;
    }
    return totalRead(buffered, direct);
}

/// Reads after the checks. `taken`, unless null, is given the bytes as the device delivered them.
yint64 YIODevicePrivate::read(char *data, yint64 maxSize, YByteArray *taken)
{
    const bool mayFillBuffer = !(openMode & YIODevice::Unbuffered) && maxSize < BufferSize;
    yint64 done = 0;
    while (true) {
        char *const first = data + done;
        const yint64 count = readUntranslated(first, maxSize - done, mayFillBuffer);
        if (taken && count > 0)
            taken->append(first, int(count));
        if (count <= 0 || !isText())
            return totalRead(done, count);

        // The room that the CRs leave is filled in a further pass.
        char *const end = std::remove(first, first + count, '\r');
        done = end - data;
        if (end == first + count)
            return done;
    }
}

YByteArray YIODevicePrivate::read(yint64 maxSize, YByteArray *taken)
{
    if (maxSize < 0) {
        yWarning("YIODevice::read: Called with maxSize < 0");
        return {};
    }
    if (!checkReadable())
        return {};

    YByteArray bytes;
    yint64 count = 0;
    do {
        count = readBehind(bytes, std::min<yint64>(maxSize - bytes.size(), ArrayStep),
                           [&](char *data, yint64 room) { return read(data, room, taken); });
    } while (count > 0 && bytes.size() < maxSize && y_func()->bytesAvailable() > 0);
    return bytes.isEmpty() ? YByteArray() : bytes;
}

yint64 YIODevice::read(char *data, yint64 maxSize)
{
    YIODevicePrivate *const d = d_func();
    if (!d->checkRead(maxSize))
        return -1;
    if (maxSize != 1)
        return d->read(data, maxSize, nullptr);

    char byte = '\0';
    const yint64 count = d->takeBufferedByte(&byte) ? 1 : d->read(&byte, 1, nullptr);
    if (count == 1 && data)
        *data = byte;
    return count;
}

YByteArray YIODevice::read(yint64 maxSize)
{
    return d_func()->read(maxSize, nullptr);
}

YByteArray YIODevice::readAll()
{
    const auto readBlock = [this](char *data, yint64 room) { return read(data, room); };
    YByteArray bytes;
    if (!d_func()->isSequential() && size() != 0) {
        readBehind(bytes, bytesAvailable(), readBlock);
        return bytes;
    }
    while (readBehind(bytes, std::max<yint64>(bytesAvailable(), ArrayStep), readBlock) > 0) {
    }
    return bytes;
}

yint64 YIODevice::peek(char *data, yint64 maxSize)
{
    YIODevicePrivate *const d = d_func();
    if (!d->checkRead(maxSize))
        return -1;
    YByteArray taken;
    const yint64 count = d->read(data, maxSize, &taken);
    d->putBack(taken.constData(), taken.size());
    return count;
}

YByteArray YIODevice::peek(yint64 maxSize)
{
    YByteArray taken;
    YByteArray bytes = d_func()->read(maxSize, &taken);
    d_func()->putBack(taken.constData(), taken.size());
    return bytes;
}

// Lines

bool YIODevice::canReadLine() const
{
    return d_func()->readBuffer.canReadLine();
}

yint64 YIODevice::readLineData(char *data, yint64 maxSize)
{
    d_func()->lineReadByBase = true;
    yint64 count = 0;
    yint64 result = 0;
    while (count < maxSize && (result = read(data + count, 1)) == 1) {
        if (data[count++] == '\n')
            break;
    }
    if (count > 0)
        return count;
    return d_func()->isSequential() ? result : -1;
}

/// Reads a line from the buffer, and only when that is used up the rest from the device.
yint64 YIODevicePrivate::readUntranslatedLine(char *data, yint64 maxSize)
{
    const int lineFeed = readBuffer.indexOf('\n');
    const int buffered =
        takeBuffered(data, lineFeed == -1 ? maxSize : std::min<yint64>(lineFeed + 1, maxSize));
    if (lineFeed != -1 || buffered == maxSize)
        return buffered;
    if (!syncDevicePosition())
        return totalRead(buffered, -1);

    lineReadByBase = false;
    const yint64 direct = y_func()->readLineData(data + buffered, maxSize - buffered);
    if (direct >= 0 && !lineReadByBase && !isSequential()) {
        position += direct;
        devicePosition = UnknownPosition;
    }
    return totalRead(buffered, direct);
}

yint64 YIODevice::readLine(char *data, yint64 maxSize)
{
    if (maxSize < 2) {
        yWarning("YIODevice::readLine: Called with maxSize < 2");
        return -1;
    }

    const yint64 room = maxSize - 1;
    yint64 count = d_func()->readUntranslatedLine(data, room);
    if (isTextModeEnabled()) {
        // A CR in the last place gives way to the byte behind it, which may be its LF.
        if (count == room && data[count - 1] == '\r')
            count = totalRead(count - 1, read(data + count - 1, 1));
        if (count >= 2 && data[count - 2] == '\r' && data[count - 1] == '\n')
            data[--count - 1] = '\n';
    }
    data[std::max<yint64>(count, 0)] = '\0';
    return count;
}

YByteArray YIODevice::readLine(yint64 maxSize)
{
    if (maxSize < 0) {
        yWarning("YIODevice::readLine: Called with maxSize < 0");
        return {};
    }

    const yint64 limit = maxSize == 0 ? std::numeric_limits<yint64>::max() : maxSize;
    YByteArray line;
    while (true) {
        char piece[ArrayStep];
        const yint64 room = std::min<yint64>(limit - line.size(), ArrayStep - 1);
        const yint64 count = readLine(piece, room + 1);
        if (count <= 0)
            return count == 0 && line.isNull() ? YByteArray("") : line;

        const yint64 grownSize = line.size() + count;
        line.append(piece, int(count));
        if (count < room || line.size() != grownSize || grownSize == limit || line.endsWith('\n'))
            return line;
    }
}

// Single bytes

bool YIODevice::getChar(char *byte)
{
    if (isReadable())
        return read(byte, 1) == 1;
    yWarning(isOpen() ? "YIODevice::getChar: WriteOnly device"
                      : "YIODevice::getChar: Closed device");
    return false;
}

void YIODevice::ungetChar(char byte)
{
    if (d_func()->checkReadable())
        d_func()->putBack(&byte, 1);
}

int YIODevice::getch()
{
    char byte = '\0';
    return getChar(&byte) ? uchar(byte) : -1;
}

int YIODevice::ungetch(int byte)
{
    ungetChar(char(byte));
    return byte;
}

} // namespace Tovrane
