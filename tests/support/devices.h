#pragma once

#include <tovrane/io/io_device.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace Tovrane::test {

/// A device over a standard string that records the calls it gets and can be made to fall short.
class RecordingDevice : public YIODevice {
public:
    enum Access { RandomAccess, Sequential };

    RecordingDevice(std::string bytes, OpenMode mode, Access access = RandomAccess)
        : contents(std::move(bytes)), m_access(access)
    {
        open(mode);
    }

    bool isSequential() const override { return m_access == Sequential; }

    yint64 size() const override { return claimedSize.value_or(contents.size()); }

    yint64 bytesAvailable() const override
    {
        return YIODevice::bytesAvailable() + (isSequential() ? size() - yint64(m_index) : 0);
    }

    bool seek(yint64 position) override
    {
        if (refusesSeeks || !YIODevice::seek(position))
            return false;
        m_index = std::size_t(position);
        return true;
    }

    std::string contents;
    std::vector<yint64> readSizes;   ///< What each readData() asked for.
    std::vector<std::string> writes; ///< What each writeData() offered.

    int maxPerRead = INT_MAX;
    int writableBytes = INT_MAX; ///< In all; then writeData() fails.
    bool refusesSeeks = false;
    bool readsLinesItself = false;
    std::optional<yint64> claimedSize;

protected:
    yint64 readData(char *data, yint64 maxSize) override
    {
        readSizes.push_back(maxSize);
        if (m_index >= contents.size())
            return 0;
        const std::size_t count =
            contents.copy(data, std::size_t(std::min<yint64>(maxSize, maxPerRead)), m_index);
        m_index += count;
        return count;
    }

    yint64 readLineData(char *data, yint64 maxSize) override
    {
        if (!readsLinesItself)
            return YIODevice::readLineData(data, maxSize);
        if (m_index >= contents.size())
            return -1;
        const std::size_t last = std::min(contents.find('\n', m_index), contents.size() - 1);
        return readData(data, std::min<yint64>(maxSize, last + 1 - m_index));
    }

    yint64 writeData(const char *data, yint64 size) override
    {
        writes.emplace_back(data, std::size_t(size));
        if (writableBytes == 0)
            return -1;
        const int count = std::min(int(size), writableBytes);
        writableBytes -= count;
        contents.replace(m_index, count, data, count);
        m_index += count;
        return count;
    }

private:
    Access m_access;
    std::size_t m_index = 0;
};

} // namespace Tovrane::test
