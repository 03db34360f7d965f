#pragma once

#include <tovrane/io/io_device.h>
#include <tovrane/io/private/ring_buffer.h>
#include <tovrane/object/private/object_private.h>

namespace Tovrane {

/// The private part of YIODevice, and the base of those of its subclasses.
class Y_CORE_EXPORT YIODevicePrivate : public YObjectPrivate {
public:
    Y_PUBLIC_PART(YIODevice)

    /// How many bytes the device is asked for when the read buffer is filled.
    static constexpr int BufferSize = 16384;
    static constexpr yint64 UnknownPosition = -1;

    enum AccessKind { UnknownAccess, SequentialAccess, RandomAccess };

    YIODevicePrivate();
    ~YIODevicePrivate() override;

    /// Does the work of putChar(), through write(). A subclass may know a shorter way.
    virtual bool putCharHelper(char byte);

    /// What the device's isSequential() said first since it was opened.
    bool isSequential() const
    {
        if (accessKind == UnknownAccess)
            accessKind = y_func()->isSequential() ? SequentialAccess : RandomAccess;
        return accessKind == SequentialAccess;
    }

    /// Brings a random-access device to `position` if it stands elsewhere. Returns whether it
    /// could.
    bool syncDevicePosition()
    {
        return position == devicePosition || isSequential() || y_func()->seek(position);
    }

    /// Accounts for `count` bytes written at `position`, which replace any that were read ahead.
    void noteWritten(yint64 count);

    YIODevice::OpenMode openMode;
    YString errorString;
    /// The bytes from `position` on that the device has delivered and the caller has not taken.
    YRingBuffer readBuffer{BufferSize};
    /// Where the caller stands in a random-access device, and where the device itself stands.
    yint64 position = 0;
    yint64 devicePosition = 0;
    /// Set by YIODevice::readLineData(), which keeps the positions right by itself.
    bool lineReadByBase = false;
    mutable AccessKind accessKind = UnknownAccess;

private:
    friend class YIODevice;

    bool isText() const { return openMode & YIODevice::Text; }
    bool checkReadable() const;
    bool checkRead(yint64 maxSize) const;

    void advance(yint64 count);
    void dropBuffered(yuint64 count);
    int takeBuffered(char *data, yint64 maxSize);
    bool takeBufferedByte(char *byte);
    void putBack(const char *data, int count);

    void fillReadBuffer();
    yint64 readUntranslated(char *data, yint64 maxSize, bool mayFillBuffer);
    yint64 read(char *data, yint64 maxSize, YByteArray *taken);
    YByteArray read(yint64 maxSize, YByteArray *taken);
    yint64 readUntranslatedLine(char *data, yint64 maxSize);

    yint64 writeUntranslated(const char *data, yint64 size);
    yint64 writeText(const char *data, yint64 size);
};

} // namespace Tovrane
