#include <tovrane/io/data_stream.h>

#include "io/streams/wire.h"

#include <tovrane/io/buffer.h>

#include <new>

namespace Tovrane {
namespace {

constexpr int HalfBits = 32;

template <typename Integer>
YDataStream &readOrZero(YDataStream &stream, Integer &value)
{
    value = wire::read<Integer>(stream).value_or(0);
    return stream;
}

/// Reads and drops bytes. A step that comes up short still counts in full towards `size`.
int skipByReading(YIODevice &device, int size)
{
    constexpr int stepSize = 4096;
    char scratch[stepSize];
    int total = 0;
    for (int left = size; left > 0; left -= stepSize) {
        const yint64 count = device.read(scratch, std::min(left, stepSize));
        if (count <= 0)
            return count < 0 ? -1 : total;
        total += int(count);
    }
    return total;
}

} // namespace

YDataStream::YDataStream() = default;

YDataStream::YDataStream(YIODevice *device) : m_device(device) {}

YDataStream::YDataStream(YByteArray *array, YIODevice::OpenMode mode)
    : m_device(new YBuffer(array)), m_ownsDevice(true)
{
    m_device->blockSignals(true);
    m_device->open(mode);
}

YDataStream::YDataStream(YByteArray *array, int mode)
    : YDataStream(array, YIODevice::OpenMode(YFlag(mode)))
{}

YDataStream::YDataStream(const YByteArray &bytes) : YDataStream(nullptr, YIODevice::ReadOnly)
{
    static_cast<YBuffer *>(m_device)->buffer() = bytes;
}

YDataStream::~YDataStream()
{
    unsetDevice();
}

void YDataStream::setDevice(YIODevice *device)
{
    if (device == m_device)
        return;
    if (std::exchange(m_ownsDevice, false))
        delete m_device;
    m_device = device;
}

bool YDataStream::atEnd() const
{
    return !m_device || m_device->atEnd();
}

void YDataStream::setStatus(Status status)
{
    if (m_status == Ok)
        m_status = status;
}

// Writing numbers

YDataStream &YDataStream::operator<<(yint8 value)
{
    wire::write(*this, value);
    return *this;
}

YDataStream &YDataStream::operator<<(yint16 value)
{
    wire::write(*this, value);
    return *this;
}

YDataStream &YDataStream::operator<<(yint32 value)
{
    wire::write(*this, value);
    return *this;
}

YDataStream &YDataStream::operator<<(yint64 value)
{
    if (m_version < Whole64BitVersion)
        return *this << yint32(value >> HalfBits) << yint32(value);
    wire::write(*this, value);
    return *this;
}

YDataStream &YDataStream::operator<<(float value)
{
    wire::writeReal(*this, value);
    return *this;
}

YDataStream &YDataStream::operator<<(double value)
{
    wire::writeReal(*this, value);
    return *this;
}

// Reading numbers

YDataStream &YDataStream::operator>>(bool &value)
{
    value = wire::read<yint8>(*this).value_or(0) != 0;
    return *this;
}

YDataStream &YDataStream::operator>>(yint8 &value)
{
    return readOrZero(*this, value);
}

YDataStream &YDataStream::operator>>(yuint8 &value)
{
    return readOrZero(*this, value);
}

YDataStream &YDataStream::operator>>(yint16 &value)
{
    return readOrZero(*this, value);
}

YDataStream &YDataStream::operator>>(yuint16 &value)
{
    return readOrZero(*this, value);
}

YDataStream &YDataStream::operator>>(yint32 &value)
{
    return readOrZero(*this, value);
}

YDataStream &YDataStream::operator>>(yuint32 &value)
{
    return readOrZero(*this, value);
}

YDataStream &YDataStream::operator>>(yint64 &value)
{
    yuint64 bits = 0;
    *this >> bits;
    value = yint64(bits);
    return *this;
}

YDataStream &YDataStream::operator>>(yuint64 &value)
{
    if (m_version >= Whole64BitVersion)
        return readOrZero(*this, value);
    const std::optional<yuint32> high = wire::read<yuint32>(*this);
    const std::optional<yuint32> low = wire::read<yuint32>(*this);
    value = high && low ? yuint64(*high) << HalfBits | *low : 0;
    return *this;
}

YDataStream &YDataStream::operator>>(float &value)
{
    wire::readReal(*this, value);
    return *this;
}

YDataStream &YDataStream::operator>>(double &value)
{
    wire::readReal(*this, value);
    return *this;
}

// Blocks

YDataStream &YDataStream::operator<<(const char *text)
{
    return writeBytes(text, text ? ystrlen(text) + 1 : 0);
}

YDataStream &YDataStream::operator>>(char *&text)
{
    uint size = 0;
    return readBytes(text, size);
}

YDataStream &YDataStream::writeBytes(const char *data, uint size)
{
    *this << size;
    if (m_device && size > 0)
        m_device->write(data, size);
    return *this;
}

YDataStream &YDataStream::readBytes(char *&data, uint &size)
{
    data = nullptr;
    size = 0;
    YByteArray block;
    const yuint32 length = wire::read<yuint32>(*this).value_or(0);
    if (length == 0 || !wire::appendUnits(*this, block, length))
        return *this;

    data = new (std::nothrow) char[length + 1];
    if (!data) {
        setStatus(ReadCorruptData);
        return *this;
    }
    std::copy_n(block.constData(), length + 1, data);
    size = length;
    return *this;
}

// Bare bytes

int YDataStream::writeRawData(const char *data, int size)
{
    return m_device ? int(m_device->write(data, size)) : -1;
}

int YDataStream::readRawData(char *data, int size)
{
    return m_device ? int(m_device->read(data, size)) : -1;
}

int YDataStream::skipRawData(int size)
{
    if (!m_device)
        return -1;
    if (m_device->isSequential())
        return skipByReading(*m_device, size);
    const yint64 position = m_device->pos();
    const yint64 count = std::min<yint64>(size, m_device->size() - position);
    return m_device->seek(position + count) ? int(count) : -1;
}

YDataStream &YDataStream::writeRawBytes(const char *data, uint size)
{
    writeRawData(data, int(size));
    return *this;
}

YDataStream &YDataStream::readRawBytes(char *data, uint size)
{
    readRawData(data, int(size));
    return *this;
}

} // namespace Tovrane
