// The native engine at work on the contents of a file.

#include <tovrane/io/private/fs_file_engine_private.h>

#include "io/files/error_text.h"
#include "io/files/native/file_channel.h"
#include "io/files/native/system_path.h"
#include "windows/text.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/system_error.h>

#include <limits>

namespace Tovrane {
namespace {

using io::FileChannel;

// Adds the flags that a mode implies. Append gains WriteOnly and returns before the second rule,
// so appending does not empty the file. WriteOnly alone gains Truncate, while ReadWrite keeps the
// contents.
YIODevice::OpenMode completed(YIODevice::OpenMode mode)
{
    if (mode & YIODevice::Append)
        return mode | YIODevice::WriteOnly;
    if ((mode & YIODevice::ReadWrite) == YIODevice::WriteOnly)
        return mode | YIODevice::Truncate;
    return mode;
}

bool isKind(const std::unique_ptr<FileChannel> &channel, FileChannel::Kind kind)
{
    return channel && channel->kind() == kind;
}

/// Records a failure with the text of a Windows error, which stays the thread's last; returns
/// false.
bool fail(YAbstractFileEnginePrivate &engine, YFile::FileError code, DWORD reason = GetLastError())
{
    engine.setError(code, yx_error_string(int(reason)));
    // Building the text may change the thread's last error, and YFilePrivate::attempt() reads it
    // after the engine returns.
    SetLastError(reason);
    return false;
}

} // namespace

// These are defined here because destroying the channel's unique_ptr needs FileChannel to be a
// complete type.
YFSFileEnginePrivate::YFSFileEnginePrivate() = default;
YFSFileEnginePrivate::~YFSFileEnginePrivate() = default;

YFSFileEngine::YFSFileEngine() : YFSFileEngine(*new YFSFileEnginePrivate) {}
YFSFileEngine::YFSFileEngine(YFSFileEnginePrivate &privatePart) : YAbstractFileEngine(privatePart)
{}

YFSFileEngine::YFSFileEngine(const YString &fileName) : YFSFileEngine()
{
    d_func()->setName(fileName);
}

YFSFileEngine::~YFSFileEngine()
{
    // Views survive close(), so those not unmapped by then are released here. The loop visits the
    // starts of the views, which UnmapViewOfFile requires, not the addresses given out.
    for (void *view : std::as_const(d_func()->mappings))
        UnmapViewOfFile(view);
}

YFSFileEnginePrivate *YFSFileEngine::d_func() const
{
    // The cast holds because the constructors accept no private part other than a
    // YFSFileEnginePrivate or a type derived from it.
    return static_cast<YFSFileEnginePrivate *>(d.get());
}

void YFSFileEnginePrivate::setName(const YString &name)
{
    filePath = YDir::fromNativeSeparators(name);
    nativeFilePath = io::toSystemPath(name);
    // Attributes found for the former name must not answer for the new one.
    attributesTried = false;
}

void YFSFileEngine::setFileName(const YString &fileName)
{
    // The mode and the channel are reset together, because flush() relies on a channel whenever
    // the mode includes writing.
    d_func()->openMode = YIODevice::NotOpen;
    d_func()->channel.reset();
    d_func()->setName(fileName);
}

// Opening and closing

bool YFSFileEnginePrivate::openByName(YIODevice::OpenMode mode, Creation creation)
{
    openMode = YIODevice::NotOpen;
    channel.reset();
    attributesTried = false;

    // The implied flags must be in place before access, disposition and truncation are derived.
    // WriteOnly becomes WriteOnly with Truncate, which gives GENERIC_WRITE, OPEN_ALWAYS and then a
    // cut to size 0.
    mode = completed(mode);
    const bool writes = mode & YIODevice::WriteOnly;
    const DWORD access =
        (mode & YIODevice::ReadOnly ? GENERIC_READ : 0) | (writes ? GENERIC_WRITE : 0);
    // Reading does not create a file. CREATE_NEW fails if the file exists, and OPEN_ALWAYS keeps
    // its contents, so emptying it is a separate step below.
    const DWORD disposition = !writes                  ? OPEN_EXISTING
                              : creation == CreateOnly ? CREATE_NEW
                                                       : OPEN_ALWAYS;
    // Without FILE_SHARE_DELETE, Windows refuses to delete or rename the file while this handle is
    // open, so YFile::remove() and YFile::rename() have to close first.
    windows::Handle file(windows::callWideOrAnsi(CreateFileW, CreateFileA, nativeFilePath, access,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return fail(*this, YFile::OpenFailure);

    // Pipes and devices have nothing to truncate.
    const bool truncates = mode & YIODevice::Truncate && GetFileType(file.get()) == FILE_TYPE_DISK;
    // The handle moves into the channel here, so its type had to be read before.
    channel = io::makeChannel(*this, std::move(file), mode & YIODevice::Append);
    // setSize() works on the channel, which must therefore be installed already; without one it
    // would open the file by name again.
    if (truncates && !owner->setSize(0)) {
        // The reason is saved first, because closing the handle may replace the last error.
        const DWORD reason = GetLastError();
        channel.reset();
        return fail(*this, YFile::OpenFailure, reason);
    }
    openMode = mode;
    return true;
}

bool YFSFileEngine::open(YIODevice::OpenMode mode)
{
    if (!d_func()->filePath.isEmpty())
        return d_func()->openByName(mode, YFSFileEnginePrivate::CreateIfMissing);
    yWarning("YFSFileEngine::open: No file name specified");
    setError(YFile::OpenFailure, YLatin1String("No file name specified"));
    return false;
}

bool YFSFileEnginePrivate::openOn(YIODevice::OpenMode mode, std::unique_ptr<FileChannel> borrowed)
{
    setName({});
    openMode = YIODevice::NotOpen;
    channel.reset();
    // The channel is still a local object here, so a failed seek leaves the engine closed. The
    // reason is taken from errno, not from Windows.
    if (mode & YIODevice::Append && !borrowed->seekToEnd()) {
        const YFile::FileError code =
            errno == EMFILE ? YFile::ResourceShortage : YFile::OpenFailure;
        setError(code, io::runtimeErrorText());
        return false;
    }
    // The flags are merely recorded: a borrowed stream or descriptor is not emptied, even if
    // Truncate is among them.
    openMode = completed(mode);
    channel = std::move(borrowed);
    return true;
}

bool YFSFileEngine::open(YIODevice::OpenMode mode, FILE *stream)
{
    if (!stream)
        return fail(*d, YFile::OpenFailure, ERROR_INVALID_HANDLE);
    return d_func()->openOn(mode, io::makeChannel(*d, stream));
}

bool YFSFileEngine::open(YIODevice::OpenMode mode, int descriptor)
{
    return d_func()->openOn(mode, io::makeChannel(*d, descriptor));
}

bool YFSFileEngine::close()
{
    YFSFileEnginePrivate *const d = d_func();
    if (!d->channel)
        return fail(*d, YFile::UnspecifiedFailure, ERROR_INVALID_HANDLE);

    // Both steps run before their results are combined, so a failed flush does not keep the
    // channel from closing.
    const bool isFlushed = flush();
    const bool isClosed = d->channel->close();
    // A borrowed stream or descriptor keeps its channel, so handle() can still report it after
    // close().
    if (isKind(d->channel, FileChannel::OwnHandle))
        d->channel.reset();
    d->openMode = YIODevice::NotOpen;
    d->attributesTried = false;
    return isFlushed && isClosed;
}

int YFSFileEngine::handle() const
{
    return d_func()->channel ? d_func()->channel->descriptor() : -1;
}

// Reading and writing

yint64 YFSFileEngine::read(char *data, yint64 maxSize)
{
    return d_func()->channel ? d_func()->channel->read(data, maxSize) : -1;
}

yint64 YFSFileEngine::readLine(char *data, yint64 maxSize)
{
    const auto &channel = d_func()->channel;
    // Only a stream reads lines by itself; the other kinds use the general method of the base
    // class.
    if (isKind(channel, FileChannel::Stream))
        return channel->readLine(data, maxSize);
    return channel ? YAbstractFileEngine::readLine(data, maxSize) : -1;
}

yint64 YFSFileEngine::write(const char *data, yint64 size)
{
    return d_func()->channel ? d_func()->channel->write(data, size) : -1;
}

bool YFSFileEngine::flush()
{
    // The channel is not tested for null: a mode that includes writing implies that there is one.
    return !(d_func()->openMode & YIODevice::WriteOnly) || d_func()->channel->flush();
}

// Position and size

bool YFSFileEngine::isSequential() const
{
    return d_func()->channel && d_func()->channel->isSequential();
}

yint64 YFSFileEngine::pos() const
{
    return d_func()->channel ? d_func()->channel->pos() : 0;
}

bool YFSFileEngine::seek(yint64 offset)
{
    if (!d_func()->channel)
        return fail(*d, YFile::UnspecifiedFailure, ERROR_INVALID_HANDLE);
    return d_func()->channel->seek(offset);
}

yint64 YFSFileEngine::size() const
{
    // Bytes still in a buffer would be missing from the size. flush() is not const, hence the
    // cast.
    const_cast<YFSFileEngine *>(this)->flush();
    YFSFileEnginePrivate *const d = d_func();
    if (d->channel)
        return d->channel->size();
    if (d->nativeFilePath.isEmpty())
        return 0;

    WIN32_FILE_ATTRIBUTE_DATA facts;
    // A closed file is measured by its path. Windows reports two 32-bit halves: a high half of 1
    // and a low half of 0 mean 4294967296 bytes.
    if (windows::callWideOrAnsi(GetFileAttributesExW, GetFileAttributesExA, d->nativeFilePath,
                                GetFileExInfoStandard, &facts))
        return io::joinHalves(facts.nFileSizeHigh, facts.nFileSizeLow);
    // A return of 0 can thus mean an empty file or a failure; the recorded error tells them apart.
    fail(*d, YFile::UnspecifiedFailure);
    return 0;
}

bool YFSFileEngine::setSize(yint64 size)
{
    YFSFileEnginePrivate *const d = d_func();
    // A closed file or a stream is resized through a second engine that opens the path. ReadWrite
    // does not truncate, but it creates a missing file. The second engine has a handle of its own
    // and takes the path below.
    if (!d->channel || isKind(d->channel, FileChannel::Stream)) {
        // This supplies a reason for the case in which there is no path to open.
        SetLastError(ERROR_NOT_SUPPORTED);
        d->attributesTried = false;
        YFSFileEngine opened(d->filePath);
        return !d->filePath.isEmpty() && opened.open(YIODevice::ReadWrite) && opened.setSize(size);
    }

    const yint64 position = pos();
    // SetEndOfFile cuts or extends the file at the current position, so the seek has to succeed
    // first.
    const bool isResized = seek(size) && SetEndOfFile(d->channel->systemHandle());
    const DWORD reason = GetLastError();
    // From position 100, a cut to 40 ends at 40; if the cut fails, the position returns to 100.
    // The reason is kept aside because this seek may replace it.
    seek(isResized ? std::min(position, size) : position);
    SetLastError(reason);
    return isResized;
}

// Extensions

bool YFSFileEngine::supportsExtension(Extension extension) const
{
    const auto &channel = d_func()->channel;
    switch (extension) {
    case EndOfDataExtension:
        return isKind(channel, FileChannel::Stream) && isSequential();
    case LineReadExtension:
        return channel && channel->kind() != FileChannel::OwnHandle;
    // This says that mapping is known to the engine; whether the open file can be mapped is
    // decided in map().
    case MappingExtension:
    case UnmappingExtension:
        return true;
    }
    return false;
}

bool YFSFileEngine::extension(Extension extension, const ExtensionOption *option,
                              ExtensionReturn *result)
{
    YFSFileEnginePrivate *const d = d_func();
    switch (extension) {
    case EndOfDataExtension:
        return d->channel && d->channel->hasEnded();
    case MappingExtension: {
        // The caller must pass the option and result types that belong to the extension, since the
        // casts are unchecked. On failure the result receives a null address.
        const auto &range = *static_cast<const MappingOption *>(option);
        uchar *const address = d->map(range.offset, range.size);
        static_cast<MappingReturn *>(result)->address = address;
        return address;
    }
    case UnmappingExtension:
        return d->unmap(static_cast<const UnmappingOption *>(option)->address);
    // Line reading is merely announced by supportsExtension() and done by readLine(), so there is
    // nothing to run here.
    case LineReadExtension:
        break;
    }
    return false;
}

uchar *YFSFileEnginePrivate::map(yint64 offset, yint64 size)
{
    const auto refuse = [this](YFile::FileError code, DWORD reason) -> uchar * {
        fail(*this, code, reason);
        return nullptr;
    };
    if (!openMode || isKind(channel, FileChannel::Descriptor))
        return refuse(YFile::PermissionsFailure, ERROR_ACCESS_DENIED);
    if (offset < 0 || size < 0 || (offset == 0 && size == 0))
        return refuse(YFile::UnspecifiedFailure, ERROR_INVALID_PARAMETER);

    // A view begins at a multiple of the allocation granularity.
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    // With a granularity of 65536, offset 70000 gives an adjustment of 4464: the view starts at
    // 65536, is 4464 bytes longer, and the caller gets the address 4464 bytes into it.
    const SIZE_T adjustment = offset % system.dwAllocationGranularity;
    // The sum of size and adjustment must fit into SIZE_T, which has 32 bits in a 32-bit process,
    // or a far too small view would be mapped.
    if (yuint64(size) > std::numeric_limits<SIZE_T>::max() - adjustment)
        return refuse(YFile::UnspecifiedFailure, ERROR_NOT_ENOUGH_MEMORY);

    // The view keeps the mapping object alive.
    const bool writes = openMode & YIODevice::WriteOnly;
    // A maximum size of 0 stands for the current size of the file.
    const windows::Handle mapping(
        windows::callWideOrAnsi(CreateFileMappingW, CreateFileMappingA, channel->systemHandle(),
                                nullptr, writes ? PAGE_READWRITE : PAGE_READONLY, 0, 0, nullptr));
    if (!mapping)
        return refuse(YFile::PermissionsFailure, GetLastError());

    const LARGE_INTEGER start{.QuadPart = offset - yint64(adjustment)};
    void *const view = MapViewOfFile(mapping.get(), writes ? FILE_MAP_WRITE : FILE_MAP_READ,
                                     start.HighPart, start.LowPart, SIZE_T(size) + adjustment);
    if (!view) {
        const DWORD reason = GetLastError();
        const bool isDenied = reason == ERROR_ACCESS_DENIED;
        return refuse(isDenied ? YFile::PermissionsFailure : YFile::UnspecifiedFailure, reason);
    }
    uchar *const address = static_cast<uchar *>(view) + adjustment;
    // The address given out can differ from the start of the view, so the start is kept for
    // unmapping.
    mappings.insert(address, view);
    return address;
}

bool YFSFileEnginePrivate::unmap(uchar *address)
{
    // An address that map() did not return, or one already unmapped, has no entry and is refused.
    const void *const view = mappings.value(address);
    if (!view)
        return fail(*this, YFile::PermissionsFailure, ERROR_INVALID_ADDRESS);
    if (!UnmapViewOfFile(view))
        return fail(*this, YFile::PermissionsFailure);
    // The entry goes only after success, so a view that could not be unmapped is tried again in
    // the destructor.
    mappings.remove(address);
    return true;
}

} // namespace Tovrane
