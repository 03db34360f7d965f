#pragma once

#include <tovrane/io/io_device.h>

namespace Tovrane {

class YBufferPrivate;

/// A random-access device over a byte array: its own, or the caller's, which it reads and writes in
/// place and which must outlive that use.
///
/// Writing past the end grows the array. Each burst of writes is announced from the event loop by
/// one bytesWritten() and one readyRead().
class Y_CORE_EXPORT YBuffer : public YIODevice {
    Y_META_OBJECT

public:
    explicit YBuffer(YObject *parent = nullptr);
    /// Works on `array`, or for null on an array of its own.
    explicit YBuffer(YByteArray *array, YObject *parent = nullptr);
    ~YBuffer() override;

    /// Return the array in use.
    YByteArray &buffer();
    const YByteArray &buffer() const;
    const YByteArray &data() const { return buffer(); }

    /// Works on `array`, or for null on an empty array of its own. Refused while open.
    void setBuffer(YByteArray *array);
    /// Assign the bytes to the array in use. Refused while open.
    void setData(const YByteArray &bytes);
    void setData(const char *data, int size) { setData(YByteArray(data, size)); }

    /// `Append` implies `WriteOnly`. A mode without access is refused and leaves the buffer closed.
    bool open(OpenMode mode) override;
    yint64 size() const override;
    /// Seeking past the end of a writable buffer fills the gap with 0 bytes.
    bool seek(yint64 position) override;
    bool canReadLine() const override;

protected:
    void connectNotify(const char *signal) override;
    void disconnectNotify(const char *signal) override;
    yint64 readData(char *data, yint64 maxSize) override;
    yint64 writeData(const char *data, yint64 size) override;

private:
    Y_PRIVATE_PART(YBufferPrivate)

    Y_SLOT void _y_emitSignals();
};

} // namespace Tovrane
