// Resources as files: the engine behind the names that begin with ":".

#include <tovrane/io/resource.h>

#include "core/bytes/byte_order.h"

#include <tovrane/core/compression.h>
#include <tovrane/core/global_static.h>
#include <tovrane/core/messages.h>
#include <tovrane/io/abstract_file_engine.h>

#include <algorithm>
#include <optional>
#include <span>

namespace Tovrane {

/// Yields the entries and then a null path, which YDirIterator passes over.
class YResourceFileEngineIterator : public YAbstractFileEngineIterator {
public:
    using YAbstractFileEngineIterator::YAbstractFileEngineIterator;

    YString next() override
    {
        if (!hasNext())
            return {};
        ++m_taken;
        return currentFilePath();
    }

    bool hasNext() const override
    {
        if (m_taken == NotListed) {
            const YResource directory(path());
            if (!directory.isValid())
                return false;
            m_entries = directory.children();
            m_taken = m_entries.isEmpty() ? NotListed : 0;
        }
        return m_taken <= m_entries.size();
    }

    YString currentEntryName() const override { return m_entries.value(m_taken - 1); }

private:
    static constexpr int NotListed = -1;

    mutable YStringList m_entries;
    mutable int m_taken = NotListed;
};

class YResourceFileEngine : public YAbstractFileEngine {
public:
    explicit YResourceFileEngine(const YString &fileName) : m_resource(fileName)
    {
        // The lookup keeps the resource readable for as long as the engine lives.
        m_resource.isValid();
    }

    bool open(YIODevice::OpenMode mode) override;
    bool close() override;
    yint64 size() const override { return contents().size(); }
    yint64 pos() const override { return m_position; }
    bool seek(yint64 position) override;
    yint64 read(char *data, yint64 maxSize) override;

    bool caseSensitive() const override { return true; }
    FileFlags fileFlags(FileFlags mask) const override;
    YString fileName(FileName form) const override;
    void setFileName(const YString &fileName) override;
    uint ownerId(FileOwner) const override { return NoOwner; }

    YAbstractFileEngineIterator *beginEntryList(YDir::Filters filters,
                                                const YStringList &nameFilters) override
    {
        return new YResourceFileEngineIterator(filters, nameFilters);
    }

    bool extension(Extension kind, const ExtensionOption *option, ExtensionReturn *result) override;
    bool supportsExtension(Extension kind) const override
    {
        return kind == MappingExtension || kind == UnmappingExtension;
    }

private:
    static constexpr uint NoOwner = 0xFFFFFFFE;

    std::span<const char> contents() const;
    bool isCorrupt() const;
    uchar *mapStoredBytes(const MappingOption &range);

    YResource m_resource;
    yint64 m_position = 0;
    mutable std::optional<YByteArray> m_expanded;
};

/// The bytes that a reader sees. Compressed ones are expanded at the first need.
std::span<const char> YResourceFileEngine::contents() const
{
    if (!m_resource.isCompressed() || m_resource.size() == 0)
        return {reinterpret_cast<const char *>(m_resource.data()), std::size_t(m_resource.size())};
    if (!m_expanded)
        m_expanded = yUncompress(m_resource.data(), int(m_resource.size()));
    return {m_expanded->constData(), std::size_t(m_expanded->size())};
}

/// Returns whether compressed bytes yield nothing although they do not announce a length of 0.
bool YResourceFileEngine::isCorrupt() const
{
    if (!m_resource.isCompressed() || m_resource.size() == 0 || !contents().empty())
        return false;
    return std::size_t(m_resource.size()) < sizeof(yuint32)
           || bytes::load<yuint32>(m_resource.data(), std::endian::big) != 0;
}

bool YResourceFileEngine::open(YIODevice::OpenMode mode)
{
    if (m_resource.fileName().isEmpty()) {
        yWarning("YResourceFileEngine::open: Missing file name");
        return false;
    }
    return !(mode & YIODevice::WriteOnly) && m_resource.isValid() && !isCorrupt();
}

bool YResourceFileEngine::close()
{
    m_position = 0;
    m_expanded.reset();
    return true;
}

bool YResourceFileEngine::seek(yint64 position)
{
    if (!m_resource.isValid() || position < 0 || position > size())
        return false;
    m_position = position;
    return true;
}

yint64 YResourceFileEngine::read(char *data, yint64 maxSize)
{
    const yint64 count = std::min(maxSize, size() - m_position);
    if (count <= 0)
        return 0;
    std::copy_n(contents().data() + m_position, count, data);
    m_position += count;
    return count;
}

YAbstractFileEngine::FileFlags YResourceFileEngine::fileFlags(FileFlags mask) const
{
    FileFlags flags;
    if (!m_resource.isValid())
        return flags;
    if (mask & PermissionBits)
        flags |= OwnerCanRead | UserCanRead | GroupCanRead | OthersCanRead;
    if (mask & KindBits)
        flags |= m_resource.isDir() ? IsDirectory : IsFile;
    if (mask & StateBits)
        flags |= m_resource.absoluteFilePath() == YLatin1String(":/") ? DoesExist | IsRoot
                                                                      : FileFlags(DoesExist);
    return flags;
}

YString YResourceFileEngine::fileName(FileName form) const
{
    const YString name = m_resource.fileName();
    const YString absolute = m_resource.absoluteFilePath();
    const auto directoryOf = [](const YString &path, const YString &fallback) {
        const int slash = path.lastIndexOf(u'/');
        return slash < 0 ? fallback : path.left(slash);
    };
    switch (form) {
    case AsFileName:
        return name.mid(name.lastIndexOf(u'/') + 1);
    case AsPath:
        return directoryOf(name, name);
    case AsAbsolutePath:
        return directoryOf(absolute, name);
    case AsCanonicalFilePath:
        return absolute;
    case AsCanonicalPath:
        return directoryOf(absolute, absolute);
    default:
        return name;
    }
}

void YResourceFileEngine::setFileName(const YString &fileName)
{
    m_resource.setFileName(fileName);
    m_expanded.reset();
}

bool YResourceFileEngine::extension(Extension kind, const ExtensionOption *option,
                                    ExtensionReturn *result)
{
    if (kind != MappingExtension)
        return kind == UnmappingExtension;
    uchar *const address = mapStoredBytes(*static_cast<const MappingOption *>(option));
    static_cast<MappingReturn *>(result)->address = address;
    return address;
}

uchar *YResourceFileEngine::mapStoredBytes(const MappingOption &range)
{
    if (range.offset >= 0 && range.size > 0 && range.size <= m_resource.size() - range.offset)
        return const_cast<uchar *>(m_resource.data()) + range.offset;
    setError(YFile::UnspecifiedFailure, YString());
    return nullptr;
}

namespace {

class YResourceFileEngineHandler : public YAbstractFileEngineHandler {
    YAbstractFileEngine *create(const YString &fileName) const override
    {
        return fileName.startsWith(u':') ? new YResourceFileEngine(fileName) : nullptr;
    }
};

} // namespace

YAbstractFileEngineHandler *resourceFileEngineHandler()
{
    return yGlobalStatic(
        []() -> YAbstractFileEngineHandler * { return new YResourceFileEngineHandler; });
}

void yInitResourceIO()
{
    resourceFileEngineHandler();
}

} // namespace Tovrane
