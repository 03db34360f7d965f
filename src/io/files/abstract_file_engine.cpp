/*
 * Supplies the behaviour that file engines share, so that an engine overrides just the operations
 * it supports. Line reading, listing, mapping and the test for the end are built on read(),
 * fileName() and extension(); the remaining operations report failure or an empty value by
 * default. Errors are kept in the private part, which also points back to its engine. The cursor
 * at the end holds the path and filters of one listing and derives each entry's path and
 * information from the entry's name.
 */
#include <tovrane/io/private/abstract_file_engine_private.h>

#include "io/files/path_text.h"

#include <tovrane/io/dir_iterator.h>
#include <tovrane/object/variant.h>

namespace Tovrane {

YAbstractFileEnginePrivate::~YAbstractFileEnginePrivate() = default;

YAbstractFileEngine::YAbstractFileEngine() : YAbstractFileEngine(*new YAbstractFileEnginePrivate) {}

// The private part may be of a derived type, so it is handed over ready made; the default
// constructor passes a plain one made with `new`.
YAbstractFileEngine::YAbstractFileEngine(YAbstractFileEnginePrivate &privatePart) : d(&privatePart)
{
    d->owner = this;
}

YAbstractFileEngine::~YAbstractFileEngine() = default;

YFile::FileError YAbstractFileEngine::error() const
{
    return d->error;
}

YString YAbstractFileEngine::errorString() const
{
    return d->errorString;
}

void YAbstractFileEngine::setError(YFile::FileError error, const YString &text)
{
    d->setError(error, text);
}

// Operations that rest on others

YStringList YAbstractFileEngine::entryList(YDir::Filters filters,
                                           const YStringList &nameFilters) const
{
    YStringList names;
    // The iterator creates its own engine from the path, so the listing does not go through this
    // object's beginEntryList().
    for (YDirIterator it(fileName(AsFilePath), nameFilters, filters); it.hasNext();) {
        it.next();
        names.append(it.fileName());
    }
    return names;
}

yint64 YAbstractFileEngine::readLine(char *data, yint64 maxSize)
{
    yint64 count = 0;
    // Reading one byte at a time leaves the position right behind the line feed. From "ab\ncd" a
    // call with a limit of 10 returns 3, line feed included, and one with a limit of 2 returns 2.
    // No terminator is written. Data that ends without a line feed is still returned, and -1
    // follows on the next call.
    while (count < maxSize) {
        if (read(data + count, 1) <= 0)
            return count > 0 ? count : -1;
        if (data[count++] == '\n')
            break;
    }
    return count;
}

bool YAbstractFileEngine::atEnd() const
{
    // The cast is needed because extension() is not const. An engine that does not handle the
    // request answers false.
    return const_cast<YAbstractFileEngine *>(this)->extension(EndOfDataExtension);
}

uchar *YAbstractFileEngine::map(yint64 offset, yint64 size, YFile::MemoryMapFlags flags)
{
    // The option and the result live on the stack, so an engine must not keep pointers to them
    // after extension() returns.
    const MappingOption option{{}, offset, size, flags};
    MappingReturn result;
    return extension(MappingExtension, &option, &result) ? result.address : nullptr;
}

bool YAbstractFileEngine::unmap(uchar *address)
{
    const UnmappingOption option{{}, address};
    return extension(UnmappingExtension, &option);
}

// Operations that an engine lacks unless it overrides them

bool YAbstractFileEngine::open(YIODevice::OpenMode)
{
    return false;
}

bool YAbstractFileEngine::close()
{
    return false;
}

bool YAbstractFileEngine::flush()
{
    return false;
}

yint64 YAbstractFileEngine::size() const
{
    return 0;
}

yint64 YAbstractFileEngine::pos() const
{
    return 0;
}

bool YAbstractFileEngine::seek(yint64)
{
    return false;
}

bool YAbstractFileEngine::isSequential() const
{
    return false;
}

bool YAbstractFileEngine::remove()
{
    return false;
}

bool YAbstractFileEngine::copy(const YString &)
{
    return false;
}

bool YAbstractFileEngine::rename(const YString &)
{
    return false;
}

bool YAbstractFileEngine::link(const YString &)
{
    return false;
}

bool YAbstractFileEngine::mkdir(const YString &, bool) const
{
    return false;
}

bool YAbstractFileEngine::rmdir(const YString &, bool) const
{
    return false;
}

bool YAbstractFileEngine::setSize(yint64)
{
    return false;
}

bool YAbstractFileEngine::caseSensitive() const
{
    // YDir::operator==() ignores case in paths when both engines answer false.
    return false;
}

bool YAbstractFileEngine::isRelativePath() const
{
    return false;
}

YAbstractFileEngine::FileFlags YAbstractFileEngine::fileFlags(FileFlags) const
{
    // With no flags set, YDir::exists() and YDir::isReadable() are false for the path.
    return {};
}

bool YAbstractFileEngine::setPermissions(uint)
{
    return false;
}

YString YAbstractFileEngine::fileName(FileName) const
{
    return {};
}

uint YAbstractFileEngine::ownerId(FileOwner) const
{
    return 0;
}

YString YAbstractFileEngine::owner(FileOwner) const
{
    return {};
}

YDateTime YAbstractFileEngine::fileTime(FileTime) const
{
    return {};
}

void YAbstractFileEngine::setFileName(const YString &) {}

int YAbstractFileEngine::handle() const
{
    return -1;
}

YAbstractFileEngineIterator *YAbstractFileEngine::beginEntryList(YDir::Filters, const YStringList &)
{
    // YDirIterator takes null to mean that there is nothing to list, and skips the directory.
    return nullptr;
}

YAbstractFileEngineIterator *YAbstractFileEngine::endEntryList()
{
    return nullptr;
}

yint64 YAbstractFileEngine::read(char *, yint64)
{
    // readLine() stops at any result below 1, so it fails as well.
    return -1;
}

yint64 YAbstractFileEngine::write(const char *, yint64)
{
    return -1;
}

bool YAbstractFileEngine::extension(Extension, const ExtensionOption *, ExtensionReturn *)
{
    // This makes map() return null, and unmap() and atEnd() return false.
    return false;
}

bool YAbstractFileEngine::supportsExtension(Extension) const
{
    return false;
}

// The cursor

struct YAbstractFileEngineIterator::Private {
    // Not known to the constructor: whoever starts the listing calls setPath() before asking for
    // an entry's path.
    YString path;
    YDir::Filters filters;
    YStringList nameFilters;
    YFileInfo currentInfo;
};

YAbstractFileEngineIterator::YAbstractFileEngineIterator(YDir::Filters filters,
                                                         const YStringList &nameFilters)
    : d(new Private{{}, filters, nameFilters, {}})
{}

YAbstractFileEngineIterator::~YAbstractFileEngineIterator() = default;

YString YAbstractFileEngineIterator::path() const
{
    return d->path;
}

void YAbstractFileEngineIterator::setPath(const YString &path)
{
    d->path = path;
}

YDir::Filters YAbstractFileEngineIterator::filters() const
{
    return d->filters;
}

YStringList YAbstractFileEngineIterator::nameFilters() const
{
    return d->nameFilters;
}

YString YAbstractFileEngineIterator::currentFilePath() const
{
    const YString name = currentEntryName();
    // A null name means that there is no current entry, and must not turn into the path of the
    // directory itself.
    return name.isNull() ? name : io::joinPath(d->path, name);
}

YFileInfo YAbstractFileEngineIterator::currentFileInfo() const
{
    const YString path = currentFilePath();
    // The information is renewed just when the cursor has moved to another path, so repeated calls
    // for one entry share what was already looked up. The method can be const because the cache
    // lies behind `d`.
    if (d->currentInfo.filePath() != path)
        d->currentInfo.setFile(path);
    return d->currentInfo;
}

YVariant YAbstractFileEngineIterator::entryInfo(EntryInfoType) const
{
    return {};
}

} // namespace Tovrane
