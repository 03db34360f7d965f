#pragma once

#include <tovrane/io/fs_file_engine.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace Tovrane::test {

/// While it lives, serves the names that contain "faulty" with native engines that misbehave: they
/// can neither rename nor copy by themselves, are not on a local disk, and may run out of room.
class FaultyDisk : public YAbstractFileEngineHandler {
public:
    static constexpr yint64 Unlimited = std::numeric_limits<yint64>::max();

    /// How many more bytes can be written, and read.
    mutable yint64 room = Unlimited;
    mutable yint64 readable = Unlimited;
    bool canRemove = true;
    bool canResize = true;
    /// The sizes of the writes that have reached an engine.
    mutable std::vector<yint64> writes;

    YAbstractFileEngine *create(const YString &name) const override
    {
        return name.contains("faulty") ? new Engine(name, *this) : nullptr;
    }

private:
    class Engine : public YFSFileEngine {
    public:
        Engine(const YString &name, const FaultyDisk &disk) : YFSFileEngine(name), m_disk(disk) {}

        bool rename(const YString &) override { return false; }
        bool copy(const YString &) override { return false; }

        /// Unlike Windows, this removes a read-only file.
        bool remove() override
        {
            return m_disk.canRemove && setPermissions(UserCanWrite) && YFSFileEngine::remove();
        }

        bool setSize(yint64 size) override
        {
            return m_disk.canResize && YFSFileEngine::setSize(size);
        }

        FileFlags fileFlags(FileFlags mask) const override
        {
            return YFSFileEngine::fileFlags(mask) & ~IsOnLocalDisk;
        }

        yint64 write(const char *data, yint64 size) override
        {
            m_disk.writes.push_back(size);
            if (size > m_disk.room)
                setError(YFile::ResourceShortage, "Disk full");
            size = std::min(size, m_disk.room);
            m_disk.room -= size;
            return size > 0 ? YFSFileEngine::write(data, size) : -1;
        }

        yint64 read(char *data, yint64 maxSize) override
        {
            if (m_disk.readable == 0) {
                setError(YFile::UnspecifiedFailure, "Bad sector");
                return -1;
            }
            const yint64 count = YFSFileEngine::read(data, std::min(maxSize, m_disk.readable));
            m_disk.readable -= count;
            return count;
        }

    private:
        const FaultyDisk &m_disk;
    };
};

} // namespace Tovrane::test
