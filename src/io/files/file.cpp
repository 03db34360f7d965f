// A file as a device: its name, opening and closing, and the bytes on their way to the engine.

#include <tovrane/io/private/file_private.h>

#include <tovrane/core/messages.h>
#include <tovrane/io/fs_file_engine.h>

#include <algorithm>

namespace Tovrane {
namespace {

// Null stands for the local 8-bit encoding, which encodeName() and decodeName() then use. Being
// constinit, both pointers are set before the constructor of a static object could call the
// setters.
constinit YFile::EncodingFunction nameEncoder = nullptr;
constinit YFile::DecodingFunction nameDecoder = nullptr;

} // namespace

YFilePrivate::YFilePrivate() = default;
YFilePrivate::~YFilePrivate() = default;

YFile::YFile() : YFile(YString()) {}
YFile::YFile(YObject *parent) : YFile(YString(), parent) {}
YFile::YFile(const YString &name) : YFile(name, nullptr) {}
YFile::YFile(YFilePrivate &privatePart, YObject *parent) : YIODevice(privatePart, parent) {}

YFile::YFile(const YString &name, YObject *parent) : YFile(*new YFilePrivate, parent)
{
    d_func()->fileName = name;
}

// Closes here so that buffered bytes reach the engine while the object is still a YFile; from the
// base destructor a virtual call would not arrive at YFile::close().
YFile::~YFile()
{
    close();
}

// The name

YAbstractFileEngine *YFile::fileEngine() const
{
    // The engine is created on demand, even from const methods, and kept until setFileName() or
    // openOn() replaces it. Those calls invalidate a pointer returned earlier.
    const YFilePrivate *const d = d_func();
    if (!d->fileEngine)
        d->fileEngine.reset(YAbstractFileEngine::create(d->fileName));
    return d->fileEngine.get();
}

YString YFile::fileName() const
{
    return fileEngine()->fileName(YAbstractFileEngine::AsFilePath);
}

void YFile::setFileName(const YString &name)
{
    if (isOpen()) {
        yWarning("YFile::setFileName: File (%s) is already opened",
                 fileName().toLocal8Bit().constData());
        // Has to run before the name and engine change, since it writes pending bytes through the
        // old engine.
        close();
    }
    d_func()->fileName = name;
    d_func()->fileEngine.reset();
}

YByteArray YFile::encodeName(const YString &fileName)
{
    return nameEncoder ? nameEncoder(fileName) : fileName.toLocal8Bit();
}

YString YFile::decodeName(const YByteArray &encodedName)
{
    return nameDecoder ? nameDecoder(encodedName) : YString::fromLocal8Bit(encodedName.constData());
}

YString YFile::decodeName(const char *encodedName)
{
    return decodeName(YByteArray(encodedName));
}

void YFile::setEncodingFunction(EncodingFunction function)
{
    nameEncoder = function;
}

void YFile::setDecodingFunction(DecodingFunction function)
{
    nameDecoder = function;
}

// Errors

YFile::FileError YFile::error() const
{
    return d_func()->error;
}

void YFile::unsetError()
{
    d_func()->error = NoFileError;
    setErrorString({});
}

int YIODevice::status() const
{
    if (const YFile *file = dynamic_cast<const YFile *>(this))
        return file->error();
    return isOpen() ? OkStatus : UnspecifiedErrorStatus;
}

void YIODevice::resetStatus()
{
    if (YFile *file = dynamic_cast<YFile *>(this))
        file->unsetError();
}

YFilePrivate::Failure YFilePrivate::engineFailure(YFile::FileError ifUnspecified) const
{
    // An engine that cannot name the cause leaves it to the operation: UnspecifiedFailure from a
    // write becomes WriteFailure, while the engine's text is kept.
    const YFile::FileError code = engine().error();
    return {code == YFile::UnspecifiedFailure ? ifUnspecified : code, engine().errorString()};
}

/// Records the failure and returns false.
bool YFilePrivate::fail(const Failure &failure)
{
    error = failure.code;
    errorString = failure.text;
    return false;
}

/// Records the outcome of an operation, and returns whether it succeeded.
bool YFilePrivate::finish(const std::optional<Failure> &failure)
{
    if (failure)
        return fail(*failure);
    y_func()->unsetError();
    return true;
}

// Opening and closing

/// Completes `mode`, and returns whether the file may be opened with it.
bool YFilePrivate::prepareOpening(YIODevice::OpenMode &mode, const char *noAccessWarning)
{
    YFile *const file = y_func();
    if (file->isOpen()) {
        yWarning("YFile::open: File (%s) already open", file->fileName().toLocal8Bit().constData());
        return false;
    }
    // Append on its own thus passes the access test below, and the caller sees the widened mode
    // through the reference.
    if (mode & YIODevice::Append)
        mode |= YIODevice::WriteOnly;
    file->unsetError();
    if (mode & YIODevice::ReadWrite)
        return true;
    yWarning("%s", noAccessWarning);
    return false;
}

bool YFile::open(OpenMode mode)
{
    YFilePrivate *const d = d_func();
    if (!d->prepareOpening(mode, "YIODevice::open: File access not specified"))
        return false;
    if (!fileEngine()->open(mode))
        return d->fail(d->engineFailure(OpenFailure));

    // Follows the engine, so a refusal leaves the device closed, and precedes seek(), which
    // rejects a closed device.
    YIODevice::open(mode);
    if (mode & Append)
        seek(size());
    return true;
}

/// Opens the file on a C stream or a descriptor.
template <typename Source>
bool YFilePrivate::openOn(Source source, YIODevice::OpenMode mode)
{
    if (!prepareOpening(mode, "YFile::open: File access not specified"))
        return false;
    // Makes the native engine directly, without asking the registered handlers, since the source
    // is already an open stream or descriptor.
    YFSFileEngine *const native = new YFSFileEngine(fileName);
    fileEngine.reset(native);
    if (!native->open(mode, source))
        return false;

    YFile *const file = y_func();
    file->YIODevice::open(mode);
    // Outside append mode, the device is brought to where the source stands: a descriptor that has
    // already read 40 bytes starts at 40. A sequential source yields -1 and is not moved.
    if (mode & YIODevice::Append)
        file->seek(file->size());
    else if (const yint64 start = isSequential() ? -1 : native->pos(); start != -1)
        file->seek(start);
    return true;
}

bool YFile::open(FILE *stream, OpenMode mode)
{
    return d_func()->openOn(stream, mode);
}

bool YFile::open(int descriptor, OpenMode mode)
{
    return d_func()->openOn(descriptor, mode);
}

void YFile::close()
{
    if (!isOpen())
        return;
    YFilePrivate *const d = d_func();
    std::optional<YFilePrivate::Failure> failure = d->writeOut();
    // A file that only reads loses nothing, whatever its engine says to a flush.
    if (!isWritable())
        failure.reset();

    // The slots of aboutToClose() may write more.
    YIODevice::close();
    // Also retries what the engine refused in the first attempt; success here clears that failure.
    if (!d->writeBuffer.isEmpty())
        failure = d->writeOut();
    // Bytes still refused are dropped, or they would turn up in the next file opened with this
    // object.
    d->writeBuffer.clear();
    d->lastWasWrite = false;

    // The engine is closed whatever happened before, and an earlier failure takes precedence over
    // one from closing.
    if (!fileEngine()->close() && !failure)
        failure = d->engineFailure(UnspecifiedFailure);
    d->finish(failure);
}

int YFile::handle() const
{
    const YFilePrivate *const d = d_func();
    return isOpen() && d->fileEngine ? d->fileEngine->handle() : -1;
}

// Writing

/// Hands the buffered bytes to the engine and flushes it. What the engine refuses stays buffered.
std::optional<YFilePrivate::Failure> YFilePrivate::writeOut()
{
    while (!writeBuffer.isEmpty()) {
        const int size = writeBuffer.nextDataBlockSize();
        const yint64 written = engine().write(writeBuffer.readPointer(), size);
        // A short write counts as a failure, but the bytes taken leave the buffer: if 1000 of 4096
        // are accepted, 3096 remain for a retry. A negative result is clamped to 0 and frees
        // nothing.
        writeBuffer.free(int(std::clamp<yint64>(written, 0, size)));
        if (written < size)
            return engineFailure(YFile::WriteFailure);
    }
    // Runs with an empty buffer too, because the engine may still hold bytes written to it
    // directly.
    if (!engine().flush())
        return engineFailure(YFile::WriteFailure);
    return std::nullopt;
}

bool YFile::flush()
{
    const std::optional<YFilePrivate::Failure> failure = d_func()->writeOut();
    return !failure || d_func()->fail(*failure);
}

/// Returns whether nothing written is pending any more. Until then the engine must not move, or the
/// pending bytes would land in the wrong place.
bool YFilePrivate::flushIfWriting() const
{
    // After a failed flush lastWasWrite stays set, so the next call tries again.
    if (lastWasWrite && y_func()->flush())
        lastWasWrite = false;
    return !lastWasWrite;
}

yint64 YFile::writeData(const char *data, yint64 size)
{
    YFilePrivate *const d = d_func();
    d->error = NoFileError;
    // Set for direct writes as well, so that a later read or seek flushes the engine first.
    d->lastWasWrite = true;
    if (!(d->openMode & Unbuffered)) {
        // Earlier bytes must go out before these when there is no room: with 100 bytes free, a
        // write of 300 flushes first. A write larger than BufferSize flushes in any case and then
        // bypasses the buffer, so the order holds.
        if (size > YFilePrivate::BufferSize - d->writeBuffer.size() && !flush())
            return -1;
        if (size <= YFilePrivate::BufferSize) {
            char *const space = d->writeBuffer.reserve(int(size));
            return space ? std::copy_n(data, size, space) - space : -1;
        }
    }

    const yint64 written = fileEngine()->write(data, size);
    if (written < 0)
        d->fail(d->engineFailure(WriteFailure));
    return written;
}

bool YFilePrivate::putCharHelper(char byte)
{
    const bool needsReturn = byte == '\n' && openMode & YIODevice::Text;
    const int count = needsReturn ? 2 : 1;
    // Unbuffered writes and a nearly full buffer are left to the base version. The shortcut below
    // does not go through writeData(), so it does its own checks and bookkeeping.
    if (openMode & YIODevice::Unbuffered || writeBuffer.size() + count >= BufferSize)
        return YIODevicePrivate::putCharHelper(byte);

    if (!(openMode & YIODevice::WriteOnly)) {
        yWarning(openMode ? "YIODevice::putChar: ReadOnly device"
                          : "YIODevice::putChar: Closed device");
        return false;
    }
    // Space is reserved only after syncDevicePosition() succeeds, so a failure adds no bytes.
    char *const space = syncDevicePosition() ? writeBuffer.reserve(count) : nullptr;
    if (!space)
        return false;
    if (needsReturn)
        space[0] = '\r';
    space[count - 1] = byte;
    lastWasWrite = true;
    noteWritten(count);
    return true;
}

// Reading

yint64 YFile::readData(char *data, yint64 maxSize)
{
    YFilePrivate *const d = d_func();
    d->error = NoFileError;
    if (!d->flushIfWriting())
        return -1;
    const yint64 count = fileEngine()->read(data, maxSize);
    if (count < 0)
        d->fail(d->engineFailure(ReadFailure));
    return count;
}

yint64 YFile::readLineData(char *data, yint64 maxSize)
{
    YFilePrivate *const d = d_func();
    if (!d->flushIfWriting())
        return -1;
    YAbstractFileEngine &engine = *fileEngine();
    if (!engine.supportsExtension(YAbstractFileEngine::LineReadExtension))
        return YIODevice::readLineData(data, maxSize);
    if (d->isSequential())
        return engine.readLine(data, maxSize);

    // A C stream in text mode moves on by more bytes than it delivers.
    const yint64 start = engine.pos();
    const yint64 count = engine.readLine(data, maxSize);
    // Reading a, b, CR, LF as a, b, LF moves the stream by 4 but delivers 3, so 1 is added here.
    // The lower bound of 0 keeps the position from going back.
    if (count > 0)
        d->position += std::max<yint64>(engine.pos() - start - count, 0);
    return count;
}

// The position

bool YFile::isSequential() const
{
    const YFilePrivate *const d = d_func();
    // Asks an existing engine but creates none; without one the answer is false.
    return d->fileEngine && d->fileEngine->isSequential();
}

yint64 YFile::size() const
{
    // Pending bytes are flushed first, as the engine cannot count what it has not received. A
    // failed flush gives 0.
    return d_func()->flushIfWriting() ? fileEngine()->size() : 0;
}

bool YFile::seek(yint64 position)
{
    if (!isOpen()) {
        yWarning("YFile::seek: IODevice is not open");
        return false;
    }
    YFilePrivate *const d = d_func();
    if (!d->flushIfWriting())
        return false;
    if (!fileEngine()->seek(position) || !YIODevice::seek(position))
        return d->fail(d->engineFailure(PositionFailure));
    d->error = NoFileError;
    return true;
}

bool YFile::atEnd() const
{
    const YFilePrivate *const d = d_func();
    if (!isOpen())
        return true;
    // Unread bytes in the buffer mean there is more to deliver, even if the engine has reached its
    // end. A failed flush also answers false.
    if (!d->flushIfWriting() || !d->readBuffer.isEmpty())
        return false;
    if (fileEngine()->supportsExtension(YAbstractFileEngine::EndOfDataExtension))
        return fileEngine()->atEnd();
    return bytesAvailable() == 0;
}

// Mapping

uchar *YFile::map(yint64 offset, yint64 size, MemoryMapFlags flags)
{
    YFilePrivate *const d = d_func();
    // Pending bytes are flushed first so that the mapping can show them. An engine without the
    // extension gives null and leaves the recorded error as it was.
    if (!fileEngine()->supportsExtension(YAbstractFileEngine::MappingExtension)
        || !d->flushIfWriting())
        return nullptr;
    unsetError();
    uchar *const address = fileEngine()->map(offset, size, flags);
    if (!address)
        d->fail(d->engineFailure(UnspecifiedFailure));
    return address;
}

bool YFile::unmap(uchar *address)
{
    if (!fileEngine()->supportsExtension(YAbstractFileEngine::UnmappingExtension))
        return false;
    unsetError();
    // A refusal is recorded through fail(), whose false becomes the result.
    return fileEngine()->unmap(address)
           || d_func()->fail(d_func()->engineFailure(UnspecifiedFailure));
}

} // namespace Tovrane
