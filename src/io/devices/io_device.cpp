// A device's mode and position, and writing.

#include <tovrane/core/messages.h>
#include <tovrane/io/private/io_device_private.h>

#include <algorithm>

namespace Tovrane {

YIODevicePrivate::YIODevicePrivate() = default;
YIODevicePrivate::~YIODevicePrivate() = default;

YIODevice::YIODevice() : YIODevice(nullptr) {}
YIODevice::YIODevice(YObject *parent) : YIODevice(*new YIODevicePrivate, parent) {}
YIODevice::YIODevice(YIODevicePrivate &privatePart, YObject *parent) : YObject(privatePart, parent)
{}
YIODevice::~YIODevice() = default;

// The mode

bool YIODevice::isSequential() const
{
    return false;
}

bool YIODevice::open(OpenMode mode)
{
    YIODevicePrivate *const d = d_func();
    setOpenMode(mode);
    d->readBuffer.clear();
    d->position = mode & Append ? size() : 0;
    return true;
}

void YIODevice::close()
{
    if (!isOpen())
        return;
    aboutToClose();

    YIODevicePrivate *const d = d_func();
    d->openMode = NotOpen;
    d->errorString.clear();
    d->position = 0;
    d->readBuffer.clear();
}

YIODevice::OpenMode YIODevice::openMode() const
{
    return d_func()->openMode;
}

void YIODevice::setOpenMode(OpenMode mode)
{
    d_func()->openMode = mode;
    d_func()->accessKind = YIODevicePrivate::UnknownAccess;
}

bool YIODevice::isOpen() const
{
    return openMode() != NotOpen;
}

bool YIODevice::isReadable() const
{
    return openMode() & ReadOnly;
}

bool YIODevice::isWritable() const
{
    return openMode() & WriteOnly;
}

bool YIODevice::isTextModeEnabled() const
{
    return d_func()->isText();
}

void YIODevice::setTextModeEnabled(bool enabled)
{
    d_func()->openMode = enabled ? openMode() | Text : openMode() & ~Text;
}

// Errors

YString YIODevice::errorString() const
{
    const YString &text = d_func()->errorString;
    return text.isEmpty() ? tr("Unknown error") : text;
}

void YIODevice::setErrorString(const YString &text)
{
    d_func()->errorString = text;
}

// The position

yint64 YIODevice::pos() const
{
    return d_func()->position;
}

yint64 YIODevice::size() const
{
    return d_func()->isSequential() ? bytesAvailable() : 0;
}

bool YIODevice::seek(yint64 position)
{
    if (!isOpen()) {
        yWarning("YIODevice::seek: The device is not open");
        return false;
    }
    if (position < 0) {
        yWarning("YIODevice::seek: Invalid pos: %d", int(position));
        return false;
    }

    YIODevicePrivate *const d = d_func();
    if (position < d->position)
        d->readBuffer.clear();
    else
        d->dropBuffered(yuint64(position) - d->position);
    if (!d->isSequential())
        d->position = d->devicePosition = position;
    return true;
}

bool YIODevice::reset()
{
    return seek(0);
}

bool YIODevice::atEnd() const
{
    return !isOpen() || (d_func()->readBuffer.isEmpty() && bytesAvailable() == 0);
}

yint64 YIODevice::bytesAvailable() const
{
    const YIODevicePrivate *const d = d_func();
    return d->isSequential() ? d->readBuffer.size() : std::max<yint64>(size() - d->position, 0);
}

yint64 YIODevice::bytesToWrite() const
{
    return 0;
}

bool YIODevice::waitForReadyRead(int)
{
    return false;
}

bool YIODevice::waitForBytesWritten(int)
{
    return false;
}

void YIODevicePrivate::dropBuffered(yuint64 count)
{
    if (!readBuffer.isEmpty())
        readBuffer.free(int(std::min<yuint64>(count, readBuffer.size())));
}

// Writing

yint64 YIODevice::write(const char *data, yint64 size)
{
    if (!isWritable()) {
        if (isOpen())
            yWarning("YIODevice::write: ReadOnly device");
        return -1;
    }
    if (size < 0) {
        yWarning("YIODevice::write: Called with maxSize < 0");
        return -1;
    }

    YIODevicePrivate *const d = d_func();
    if (!d->syncDevicePosition())
        return -1;
    return d->isText() ? d->writeText(data, size) : d->writeUntranslated(data, size);
}

yint64 YIODevice::write(const char *text)
{
    return write(text, ystrlen(text));
}

bool YIODevice::putChar(char byte)
{
    return d_func()->putCharHelper(byte);
}

bool YIODevicePrivate::putCharHelper(char byte)
{
    return y_func()->write(&byte, 1) == 1;
}

void YIODevicePrivate::noteWritten(yint64 count)
{
    if (count <= 0 || isSequential())
        return;
    position += count;
    devicePosition += count;
    dropBuffered(count);
}

yint64 YIODevicePrivate::writeUntranslated(const char *data, yint64 size)
{
    const yint64 written = y_func()->writeData(data, size);
    noteWritten(written);
    return written;
}

/// Writes CR LF for each LF. Returns how many of the caller's bytes were written in full.
yint64 YIODevicePrivate::writeText(const char *data, yint64 size)
{
    constexpr std::string_view lineEnd = "\r\n";
    const char *const end = data + size;
    const char *next = data;
    while (next != end) {
        const bool isLineEnd = *next == '\n';
        const std::string_view piece =
            isLineEnd ? lineEnd : std::string_view(next, std::find(next, end, '\n'));
        const yint64 written = writeUntranslated(piece.data(), piece.size());
        if (written <= 0)
            return next == data ? written : next - data;

        const bool isWhole = written >= std::ssize(piece);
        next += isLineEnd ? int(isWhole) : written;
        if (!isWhole)
            break;
    }
    return next - data;
}

} // namespace Tovrane
