// Resources as files: the engine behind the names that begin with ":".

#include <tovrane/io/resource.h>

#include "core/bytes/byte_order.h"

#include <tovrane/core/compression.h>
#include <tovrane/core/global_static.h>
#include <tovrane/core/messages.h>
#include <tovrane/io/abstract_file_engine.h>
#include <tovrane/io/dir.h>
#include <tovrane/io/private/abstract_file_engine_private.h>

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

/// The engine's state. Its resource is looked up when the engine is made, which keeps the bytes
/// readable for as long as the engine lives.
class YResourceFileEnginePrivate : public YAbstractFileEnginePrivate {
public:
    /// The bytes that a reader sees. Compressed ones are expanded at the first need.
    std::span<const char> contents() const;
    /// Returns whether compressed bytes yield nothing although they do not announce a length of 0.
    bool isCorrupt() const;
    /// Returns the address of the stored bytes in `range`; null, with the error set, when the
    /// range does not lie inside them.
    uchar *mapStoredBytes(const YAbstractFileEngine::MappingOption &range);

    yint64 position = 0;
    YResource resource;
    mutable std::optional<YByteArray> expanded;
};

class YResourceFileEngine : public YAbstractFileEngine {
public:
    explicit YResourceFileEngine(const YString &fileName)
        : YAbstractFileEngine(*new YResourceFileEnginePrivate)
    {
        d_func()->resource.setFileName(fileName);
        d_func()->resource.isValid();
    }

    bool open(YIODevice::OpenMode mode) override;
    bool close() override;
    yint64 size() const override { return d_func()->contents().size(); }
    yint64 pos() const override { return d_func()->position; }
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

    YResourceFileEnginePrivate *d_func() const
    {
        return static_cast<YResourceFileEnginePrivate *>(d.get());
    }
};

std::span<const char> YResourceFileEnginePrivate::contents() const
{
    if (!resource.isCompressed() || resource.size() == 0)
        return {reinterpret_cast<const char *>(resource.data()), std::size_t(resource.size())};
    if (!expanded)
        expanded = yUncompress(resource.data(), int(resource.size()));
    return {expanded->constData(), std::size_t(expanded->size())};
}

bool YResourceFileEnginePrivate::isCorrupt() const
{
    if (!resource.isCompressed() || resource.size() == 0 || !contents().empty())
        return false;
    return std::size_t(resource.size()) < sizeof(yuint32)
           || bytes::load<yuint32>(resource.data(), std::endian::big) != 0;
}

uchar *YResourceFileEnginePrivate::mapStoredBytes(const YAbstractFileEngine::MappingOption &range)
{
    if (range.offset >= 0 && range.size > 0 && range.size <= resource.size() - range.offset)
        return const_cast<uchar *>(resource.data()) + range.offset;
    setError(YFile::UnspecifiedFailure, YString());
    return nullptr;
}

bool YResourceFileEngine::open(YIODevice::OpenMode mode)
{
    const YResourceFileEnginePrivate *const d = d_func();
    if (d->resource.fileName().isEmpty()) {
        yWarning("YResourceFileEngine::open: Missing file name");
        return false;
    }
    return !(mode & YIODevice::WriteOnly) && d->resource.isValid() && !d->isCorrupt();
}

bool YResourceFileEngine::close()
{
    YResourceFileEnginePrivate *const d = d_func();
    d->position = 0;
    d->expanded.reset();
    return true;
}

bool YResourceFileEngine::seek(yint64 position)
{
    if (!d_func()->resource.isValid() || position < 0 || position > size())
        return false;
    d_func()->position = position;
    return true;
}

yint64 YResourceFileEngine::read(char *data, yint64 maxSize)
{
    YResourceFileEnginePrivate *const d = d_func();
    const yint64 count = std::min(maxSize, size() - d->position);
    if (count <= 0)
        return 0;
    std::copy_n(d->contents().data() + d->position, count, data);
    d->position += count;
    return count;
}

YAbstractFileEngine::FileFlags YResourceFileEngine::fileFlags(FileFlags mask) const
{
    const YResource &resource = d_func()->resource;
    FileFlags flags;
    if (!resource.isValid())
        return flags;
    if (mask & PermissionBits)
        flags |= OwnerCanRead | UserCanRead | GroupCanRead | OthersCanRead;
    if (mask & KindBits)
        flags |= resource.isDir() ? IsDirectory : IsFile;
    if (mask & StateBits)
        flags |= resource.absoluteFilePath() == YLatin1String(":/") ? DoesExist | IsRoot
                                                                    : FileFlags(DoesExist);
    return flags;
}

YString YResourceFileEngine::fileName(FileName form) const
{
    const YResource &resource = d_func()->resource;
    // The engine's form of a name has "/" for every separator, as the lookup reads it.
    const YString name = YDir::fromNativeSeparators(resource.fileName());
    const YString absolute = resource.absoluteFilePath();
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
    YResourceFileEnginePrivate *const d = d_func();
    d->resource.setFileName(fileName);
    d->expanded.reset();
}

bool YResourceFileEngine::extension(Extension kind, const ExtensionOption *option,
                                    ExtensionReturn *result)
{
    if (kind != MappingExtension)
        return kind == UnmappingExtension;
    uchar *const address = d_func()->mapStoredBytes(*static_cast<const MappingOption *>(option));
    static_cast<MappingReturn *>(result)->address = address;
    return address;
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
