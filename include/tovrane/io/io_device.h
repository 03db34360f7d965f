#pragma once

#include <tovrane/core/byte_array.h>
#include <tovrane/core/flags.h>
#include <tovrane/core/string.h>
#include <tovrane/object/object.h>

namespace Tovrane {

class YIODevicePrivate;

/// The base of every source and sink of bytes.
///
/// It keeps the open mode, a read buffer that turns small reads into large ones, the position of a
/// random-access device, and it translates line ends in text mode. A subclass supplies readData()
/// and writeData(), and closes the device in its destructor. One thread at a time uses a device.
///
/// Reading or writing without the right to fails, with a warning unless the device is closed.
class Y_CORE_EXPORT YIODevice : public YObject {
    Y_META_OBJECT

public:
    enum OpenModeFlag {
        NotOpen = 0x00,
        ReadOnly = 0x01,
        WriteOnly = 0x02,
        ReadWrite = ReadOnly | WriteOnly,
        Append = 0x04,     ///< The position starts at the end.
        Truncate = 0x08,   ///< Opening empties the device.
        Text = 0x10,       ///< Reading drops CRs; writing turns LF into CR LF.
        Unbuffered = 0x20, ///< Reads do not fill the read buffer.
    };
    using OpenMode = YFlags<OpenModeFlag>;

    YIODevice();
    explicit YIODevice(YObject *parent);
    ~YIODevice() override;

    /// Whether the device is a stream of bytes without positions. Asked once for each opening.
    virtual bool isSequential() const;

    /// Records the mode and starts at position 0, or at size() with `Append`. A subclass opens its
    /// device and then calls this.
    virtual bool open(OpenMode mode);
    /// Emits aboutToClose(), then forgets the mode, the error and the buffered bytes.
    virtual void close();

    /// The offset of the next byte that is read or written. It counts the device's bytes, also
    /// those that text mode drops or adds, and stays 0 on a sequential device.
    virtual yint64 pos() const;
    /// The size of a random-access device; bytesAvailable() on a sequential one.
    virtual yint64 size() const;
    /// Sets the position; warns and returns false when the device is closed or `position` is
    /// negative. A subclass moves its device and then calls this.
    virtual bool seek(yint64 position);
    /// Whether the device is closed or has nothing to read now.
    virtual bool atEnd() const;
    /// Seeks to the start.
    virtual bool reset();

    /// The number of bytes that can be read now, and that wait to be written.
    virtual yint64 bytesAvailable() const;
    virtual yint64 bytesToWrite() const;
    /// Whether a whole line can be read now.
    virtual bool canReadLine() const;

    /// Block for up to `msecs` until bytes have arrived, or have been written, and return whether
    /// that happened. A device that cannot wait returns false.
    virtual bool waitForReadyRead(int msecs);
    virtual bool waitForBytesWritten(int msecs);

    /// Return the mode of the last open(), NotOpen after close(), and the parts of it.
    OpenMode openMode() const;
    bool isOpen() const;
    bool isReadable() const;
    bool isWritable() const;
    /// Return or set whether reads and writes are in text mode, a part of the mode.
    bool isTextModeEnabled() const;
    void setTextModeEnabled(bool enabled);

    /// Describes the last error; "Unknown error" when there was none.
    YString errorString() const;

    /// Reads up to `maxSize` bytes and returns their number, or -1 on an error.
    yint64 read(char *data, yint64 maxSize);
    /// Reads up to `maxSize` of the bytes that are available; null when there are none.
    YByteArray read(yint64 maxSize);
    /// Reads everything up to the end. What no array can hold stays unread.
    YByteArray readAll();

    /// Reads a line with its LF, or its first `maxSize - 1` bytes, and closes it with a 0. Returns
    /// the number of bytes, or -1 on an error or at the end of a random-access device.
    yint64 readLine(char *data, yint64 maxSize);
    /// Reads a line with its LF, or its first `maxSize` bytes (0: no limit); null where the other
    /// form gives -1.
    YByteArray readLine(yint64 maxSize = 0);

    /// Return what read() would, but leave the bytes to be read again.
    yint64 peek(char *data, yint64 maxSize);
    YByteArray peek(yint64 maxSize);

    /// Reads one byte and stores it unless `byte` is null. Returns whether there was one.
    bool getChar(char *byte);
    /// Makes `byte` the next one to be read and steps the position back.
    void ungetChar(char byte);

    /// Write the bytes and return how many of them were written, or -1 on an error.
    yint64 write(const char *data, yint64 size);
    yint64 write(const char *text);
    yint64 write(const YByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    /// Writes one byte and returns whether it could.
    bool putChar(char byte);

    // The earlier interface.

    enum State { ClosedState = 0, OpenState = 0x1000 };
    enum Status { OkStatus = 0, UnspecifiedErrorStatus = 8 };

    int flags() const { return openMode(); }
    int mode() const { return openMode(); }
    int state() const { return isOpen() ? OpenState : ClosedState; }
    /// The error code of a file; for any other device, a `Status` that tells whether it is open.
    int status() const;
    /// Clears the error of a file.
    void resetStatus();

    bool isTranslated() const { return isTextModeEnabled(); }
    bool isInactive() const { return !isOpen(); }
    bool isDirectAccess() const { return !isSequential(); }
    bool isSequentialAccess() const { return isSequential(); }
    bool isCombinedAccess() const { return false; }
    bool isRaw() const { return false; }
    bool isAsynchronous() const { return false; }
    bool isBuffered() const { return true; }
    bool isSynchronous() const { return true; }

    yint64 at() const { return pos(); }
    bool at(yint64 position) { return seek(position); }
    yint64 readBlock(char *data, yuint64 maxSize) { return read(data, yint64(maxSize)); }
    yint64 writeBlock(const char *data, yuint64 size) { return write(data, yint64(size)); }
    yint64 writeBlock(const YByteArray &bytes) { return write(bytes); }
    /// Return the byte that was read or written as 0 to 255, or -1.
    int getch();
    int putch(int byte) { return putChar(char(byte)) ? uchar(byte) : -1; }
    /// Calls ungetChar() and returns `byte`.
    int ungetch(int byte);

protected:
    YIODevice(YIODevicePrivate &privatePart, YObject *parent = nullptr);

    /// Emitted by subclasses when new bytes can be read, and when bytes have been written.
    Y_SIGNAL void readyRead();
    Y_SIGNAL void bytesWritten(yint64 bytes);
    /// Emitted by close() while the device can still be written.
    Y_SIGNAL void aboutToClose();
    /// Emitted by subclasses when no further bytes will arrive.
    Y_SIGNAL void readChannelFinished();

    /// Reads up to `maxSize` bytes from the device. Returns their number, 0 at the end, or -1.
    virtual yint64 readData(char *data, yint64 maxSize) = 0;
    /// Like readData(), but stops after a LF. This version reads byte by byte.
    virtual yint64 readLineData(char *data, yint64 maxSize);
    /// Writes up to `size` bytes to the device. Returns their number, or -1.
    virtual yint64 writeData(const char *data, yint64 size) = 0;

    /// Records the mode and does nothing else, for subclasses that open in their own way.
    void setOpenMode(OpenMode mode);
    void setErrorString(const YString &text);

private:
    Y_PRIVATE_PART(YIODevicePrivate)
};

Y_DECLARE_FLAG_OPERATORS(YIODevice::OpenMode)

} // namespace Tovrane
