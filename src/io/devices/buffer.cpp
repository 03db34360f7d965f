#include <tovrane/io/buffer.h>

#include "io/devices/resizing.h"

#include <tovrane/core/messages.h>
#include <tovrane/io/private/io_device_private.h>

#include <algorithm>
#include <functional>

namespace Tovrane {

class YBufferPrivate : public YIODevicePrivate {
public:
    Y_PUBLIC_PART(YBuffer)

    bool growTo(yint64 position);
    /// Copies the bytes to `index`, growing the array as needed.
    bool store(const char *data, yint64 size)
    {
        // What a stream does most: add a few bytes to an array of its own that has room for them.
        if (size <= 0 || index != array->size() || size > array->capacity() - index
            || !array->isDetached())
            return resizeAndStore(data, size);
        array->append(data, int(size));
        index += int(size);
        return true;
    }
    bool resizeAndStore(const char *data, yint64 size);
    void countListeners();
    void announce(yint64 written)
    {
        unannouncedBytes += written;
        if (listeners != 0 && !isAnnouncementQueued && !signalsBlocked)
            queueAnnouncement();
    }
    void queueAnnouncement();

    YByteArray *array = &ownArray;
    YByteArray ownArray;
    /// Where readData() and writeData() go on.
    int index = 0;
    yint64 unannouncedBytes = 0;
    /// The connections to readyRead() and bytesWritten(), which any thread may change.
    std::atomic<int> listeners = 0;
    bool isAnnouncementQueued = false;
};

/// Writes 0 bytes from the end of the array up to `position`.
bool YBufferPrivate::growTo(yint64 position)
{
    YBuffer *const buffer = y_func();
    if (YxPrivate::checkedSize(position)) {
        if (!buffer->seek(array->size()))
            return false;
        const int gap = int(position) - array->size();
        if (buffer->write(YByteArray(gap, '\0')) == gap)
            return true;
    }
    yWarning("YBuffer::seek: Unable to fill gap");
    return false;
}

/// The way of every write: grows the array when the bytes end beyond it, then copies them.
bool YBufferPrivate::resizeAndStore(const char *data, yint64 size)
{
    const std::optional<int> end = YxPrivate::checkedSize(size, 1, index);
    if (!end)
        return false;

    // A second owner keeps the bytes in their place when they are the array's own.
    std::optional<YByteArray> source;
    if (!std::less()(data, array->constBegin()) && std::less()(data, array->constEnd()))
        source = *array;

    const int oldSize = array->size();
    if (*end > oldSize && !io::tryResize(*array, *end))
        return false;
    char *const bytes = array->data();
    if (!bytes)
        return false;
    // The owner of the array may have cut it short of the index.
    if (index > oldSize)
        std::fill(bytes + oldSize, bytes + index, '\0');
    std::copy_n(data, size, bytes + index);
    index = *end;
    return true;
}

/// Counts afresh: one disconnection may cut any number of connections.
void YBufferPrivate::countListeners()
{
    listeners = y_func()->receivers(SIGNAL(readyRead()))
                                    + y_func()->receivers(SIGNAL(bytesWritten(yint64)));
}

void YBufferPrivate::queueAnnouncement()
{
    isAnnouncementQueued =
        YMetaObject::invokeMethod(y_func(), "_y_emitSignals", Yx::QueuedConnection);
}

YBuffer::YBuffer(YObject *parent) : YIODevice(*new YBufferPrivate, parent) {}

YBuffer::YBuffer(YByteArray *array, YObject *parent) : YBuffer(parent)
{
    setBuffer(array);
}

YBuffer::~YBuffer() = default;

YByteArray &YBuffer::buffer()
{
    return *d_func()->array;
}

const YByteArray &YBuffer::buffer() const
{
    return *d_func()->array;
}

void YBuffer::setBuffer(YByteArray *array)
{
    if (isOpen())
        return yWarning("YBuffer::setBuffer: Buffer is open");
    YBufferPrivate *const d = d_func();
    d->array = array ? array : &d->ownArray;
    d->ownArray.clear();
    d->index = 0;
}

void YBuffer::setData(const YByteArray &bytes)
{
    if (isOpen())
        return yWarning("YBuffer::setData: Buffer is open");
    buffer() = bytes;
    d_func()->index = 0;
}

bool YBuffer::open(OpenMode mode)
{
    if (mode & Append)
        mode |= WriteOnly;
    if (!(mode & ReadWrite)) {
        yWarning("YFile::open: File access not specified");
        close();
        return false;
    }

    YIODevice::open(mode);
    if (mode & Truncate)
        buffer().resize(0);
    seek(mode & Append ? buffer().size() : 0);
    return true;
}

yint64 YBuffer::size() const
{
    return buffer().size();
}

bool YBuffer::seek(yint64 position)
{
    if (position > buffer().size() && isWritable()) {
        if (!d_func()->growTo(position))
            return false;
    } else if (position > buffer().size() || position < 0) {
        yWarning("YBuffer::seek: Invalid pos: %d", int(position));
        return false;
    }
    d_func()->index = int(position);
    return YIODevice::seek(position);
}

bool YBuffer::canReadLine() const
{
    return isOpen()
           && (buffer().indexOf('\n', int(std::max<yint64>(pos(), 0))) != -1
               || YIODevice::canReadLine());
}

yint64 YBuffer::readData(char *data, yint64 maxSize)
{
    YBufferPrivate *const d = d_func();
    const yint64 count = std::min<yint64>(maxSize, d->array->size() - d->index);
    if (count <= 0)
        return 0;
    std::copy_n(d->array->constData() + d->index, count, data);
    d->index += int(count);
    return count;
}

yint64 YBuffer::writeData(const char *data, yint64 size)
{
    // Storing nothing would still detach the array, and make a null one empty.
    if (size != 0 && !d_func()->store(data, size)) {
        yWarning("YBuffer::writeData: Memory allocation error");
        return -1;
    }
    d_func()->announce(size);
    return size;
}

void YBuffer::connectNotify(const char *)
{
    d_func()->countListeners();
}

void YBuffer::disconnectNotify(const char *)
{
    d_func()->countListeners();
}

void YBuffer::_y_emitSignals()
{
    // The state is settled first, because a slot may write again or delete the buffer. A listener
    // that was destroyed has left without notice.
    YBufferPrivate *const d = d_func();
    d->isAnnouncementQueued = false;
    d->countListeners();
    const YGuardedPointer<YBuffer> alive(this);
    bytesWritten(std::exchange(d->unannouncedBytes, 0));
    if (alive)
        readyRead();
}

} // namespace Tovrane
