#pragma once

#include <tovrane/io/io_device.h>

namespace Tovrane {

/// Writes values to a device in a portable binary form, and reads them back.
///
/// A value that cannot be read becomes 0 (null, for a class) and sets the status, whose first error
/// stays until resetStatus(); reading goes on regardless. Failed writes are not reported. Without a
/// device every value reads as 0 and nothing is written. Lengths in the data are not trusted:
/// memory grows only with the bytes that arrive.
///
/// A caller's device or array must outlive the stream. One thread at a time uses a stream. The
/// forms of the library's classes are in data_stream_forms.h, which this header includes.
class Y_CORE_EXPORT YDataStream {
public:
    enum ByteOrder { BigEndian, LittleEndian };
    enum Status { Ok, ReadPastEnd, ReadCorruptData };

    /// The versions at which a form changed. Any int is accepted as a version.
    enum Version {
        FirstVersion = 1,         ///< Only here: Latin-1 strings and 16-bit coordinates.
        NullStringVersion = 3,    ///< From here on, a null string differs from an empty one.
        NullByteArrayVersion = 6, ///< Likewise for a byte array.
        Whole64BitVersion = 6,  ///< Before it, a 64-bit integer is two halves, the high one first.
        TimeSpecVersion = 7,    ///< From here on, a date-time says which clock it is from.
        VariantTypeVersion = 7, ///< From here on, a variant has the current type ids.
        NullVariantVersion = 8, ///< From here on, a variant has its null flag.
        CurrentVersion = 11,
    };

    /// Makes a stream without a device.
    YDataStream();
    explicit YDataStream(YIODevice *device);
    /// Work on `array` through a buffer of the stream's own, opened with `mode`.
    YDataStream(YByteArray *array, YIODevice::OpenMode mode);
    YDataStream(YByteArray *array, int mode);
    YDataStream(YByteArray *array, YIODevice::OpenModeFlag mode) : YDataStream(array, int(mode)) {}
    /// Reads from a copy of `bytes`.
    explicit YDataStream(const YByteArray &bytes);
    YDataStream(const YDataStream &) = delete;
    YDataStream &operator=(const YDataStream &) = delete;
    virtual ~YDataStream();

    /// Returns the device the stream works on; null when it has none.
    YIODevice *device() const { return m_device; }
    /// Works on `device` from now on. A device that the stream made is deleted.
    void setDevice(YIODevice *device);
    void unsetDevice() { setDevice(nullptr); }
    /// Whether there is no device, or it is at its end.
    bool atEnd() const;

    /// Returns the first error since the last resetStatus(); Ok when there was none.
    Status status() const { return m_status; }
    /// Records `status` unless there is an error already.
    void setStatus(Status status);
    void resetStatus() { m_status = Ok; }

    /// The order of the bytes of every number; big-endian at first.
    ByteOrder byteOrder() const { return m_byteOrder; }
    void setByteOrder(ByteOrder order) { m_byteOrder = order; }

    /// The version of the forms; `CurrentVersion` at first.
    int version() const { return m_version; }
    void setVersion(int version) { m_version = version; }

    /// Write a number in its own width: a bool as one byte, a float or double as its IEEE 754 bits.
    YDataStream &operator<<(bool value) { return *this << yint8(value); }
    YDataStream &operator<<(yint8 value);
    YDataStream &operator<<(yuint8 value) { return *this << yint8(value); }
    YDataStream &operator<<(yint16 value);
    YDataStream &operator<<(yuint16 value) { return *this << yint16(value); }
    YDataStream &operator<<(yint32 value);
    YDataStream &operator<<(yuint32 value) { return *this << yint32(value); }
    YDataStream &operator<<(yint64 value);
    YDataStream &operator<<(yuint64 value) { return *this << yint64(value); }
    YDataStream &operator<<(float value);
    YDataStream &operator<<(double value);
    /// Writes `text` with its closing 0 as a block; a null pointer as an empty block.
    YDataStream &operator<<(const char *text);

    /// Read a number. Any byte but 0 is true.
    YDataStream &operator>>(bool &value);
    YDataStream &operator>>(yint8 &value);
    YDataStream &operator>>(yuint8 &value);
    YDataStream &operator>>(yint16 &value);
    YDataStream &operator>>(yuint16 &value);
    YDataStream &operator>>(yint32 &value);
    YDataStream &operator>>(yuint32 &value);
    YDataStream &operator>>(yint64 &value);
    YDataStream &operator>>(yuint64 &value);
    YDataStream &operator>>(float &value);
    YDataStream &operator>>(double &value);
    /// Does readBytes() and drops the size.
    YDataStream &operator>>(char *&text);

    /// Writes a block: `size` in 32 bits, then the bytes.
    YDataStream &writeBytes(const char *data, uint size);
    /// Reads a block into new memory with a 0 behind it, which the caller frees with `delete[]`.
    /// An empty block, or a failure, gives null and 0.
    YDataStream &readBytes(char *&data, uint &size);

    /// Write, read and skip bare bytes. Return their number or -1, and leave the status alone.
    int writeRawData(const char *data, int size);
    int readRawData(char *data, int size);
    int skipRawData(int size);

    // The earlier interface.

    bool eof() const { return atEnd(); }
    YDataStream &writeRawBytes(const char *data, uint size);
    YDataStream &readRawBytes(char *data, uint size);
    bool isPrintableData() const { return false; }
    void setPrintableData(bool) {}

private:
    friend class YVariant;

    YIODevice *m_device = nullptr;
    bool m_ownsDevice = false;
    ByteOrder m_byteOrder = BigEndian;
    int m_version = CurrentVersion;
    Status m_status = Ok;
    int m_variantDepth = 0; ///< how many variants are being read or written, one inside the other
};

} // namespace Tovrane

#include <tovrane/io/data_stream_forms.h>
