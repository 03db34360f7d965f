// The operations on a file as a whole.

#include <tovrane/io/private/file_private.h>

#include "io/files/block_copy.h"
#include "io/files/error_text.h"
#include "io/files/path_text.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/system_error.h>
#include <tovrane/io/temporary_file.h>

#include <algorithm>

#include <windows.h>

namespace Tovrane {
namespace {

/// Opens a temporary file in `directory`, or else in the temporary directory.
bool openTemporaryFile(YTemporaryFile &file, const YString &directory)
{
    // The template is set anew for each place, because it carries the directory in which open()
    // creates the file.
    const auto openIn = [&](const YString &place) {
        file.setFileTemplate(io::joinPath(place, YLatin1String("yx_temp.XXXXXX")));
        return file.open();
    };
    // A file made beside the destination can later be renamed without changing volume. The
    // temporary directory, tried second, may lie on another one.
    return openIn(directory) || openIn(YDir::tempPath());
}

YString destinationExistsText()
{
    return YFile::tr("Destination file exists");
}

} // namespace

/// Runs an operation of the engine, and records its outcome. The native engine leaves the reason of
/// a failure with Windows or with the C runtime, any other engine in its own error.
template <typename Operation>
bool YFilePrivate::attempt(YFile::FileError code, Operation operation)
{
    YAbstractFileEngine &target = engine();
    // Both error stores are cleared, so that a reason read after a failure cannot stem from an
    // earlier call.
    SetLastError(NO_ERROR);
    errno = 0;
    if (operation(target))
        return finish(std::nullopt);
    // The code picks the store: PermissionsFailure, which setPermissions() passes, is explained by
    // errno, the other codes by the Windows error.
    const YString text =
        code == YFile::PermissionsFailure ? io::runtimeErrorText() : yx_error_string();
    return fail({code, text.isEmpty() ? target.errorString() : text});
}

bool YFilePrivate::hasName(const char *member) const
{
    // This warns but records no error, so a caller that gives up here leaves error() as it was.
    if (fileName.isEmpty())
        yWarning("YFile::%s: Empty or null file name", member);
    return !fileName.isEmpty();
}

bool YFile::exists() const
{
    return fileEngine()->fileFlags(YAbstractFileEngine::StateBits) & YAbstractFileEngine::DoesExist;
}

YString YFile::readLink() const
{
    return fileEngine()->fileName(YAbstractFileEngine::AsLinkTarget);
}

bool YFile::link(const YString &linkName)
{
    if (!d_func()->hasName("link"))
        return false;
    // A relative link name is made absolute here, before the engine sees it.
    const YString path = YFileInfo(linkName).absoluteFilePath();
    return d_func()->attempt(RenameFailure, [&](auto &engine) { return engine.link(path); });
}

YFile::Permissions YFile::permissions() const
{
    constexpr auto bits = YAbstractFileEngine::PermissionBits;
    // The answer is masked once more, so that no other flag an engine returns can pass for a
    // permission.
    return YFlag(fileEngine()->fileFlags(bits) & bits);
}

bool YFile::setPermissions(Permissions permissions)
{
    return d_func()->attempt(PermissionsFailure,
                             [&](auto &engine) { return engine.setPermissions(permissions); });
}

bool YFile::resize(yint64 size)
{
    YFilePrivate *const d = d_func();
    // Buffered writes go out first; written after the cut, they could make the file grow again.
    if (!d->flushIfWriting())
        return false;
    // The position must not stay behind the new end: at 100, a resize to 40 first seeks to 40. A
    // negative size skips this and is left to the engine.
    if (isOpen() && size >= 0 && pos() > size)
        seek(size);
    if (!d->attempt(ResizeFailure, [&](auto &engine) { return engine.setSize(size); }))
        return false;

    // The bytes that were read ahead may be gone, and the engine may have moved back.
    if (isOpen() && !d->isSequential() && size - pos() < d->readBuffer.size()) {
        // At position 40, with a new size of 50 and 30 bytes read ahead, 10 < 30 holds and the
        // buffer keeps the 10 bytes that still exist.
        d->readBuffer.truncate(int(size - pos()));
        d->devicePosition = YFilePrivate::UnknownPosition;
    }
    return true;
}

bool YFile::remove()
{
    if (!d_func()->hasName("remove"))
        return false;
    if (isOpen()) {
        close();
        // Bytes that found no room are no reason to keep the file.
        if (error() == WriteFailure || error() == ResourceShortage)
            unsetError();
    }
    // Another recorded error, even one from before the call on a file that was not open, ends in
    // false here and the file stays.
    return error() == NoFileError
           && d_func()->attempt(RemoveFailure, [](auto &engine) { return engine.remove(); });
}

// Renaming and copying

/// Closes the file, and returns whether it may go to `newName`.
bool YFilePrivate::prepareTransfer(const char *member, const YString &newName,
                                   YFile::FileError code)
{
    if (!hasName(member))
        return false;
    // The destination is tested before closing, so a transfer refused for this reason leaves an
    // open file open.
    if (YFile(newName).exists())
        return fail({code, destinationExistsText()});
    // Closing sends out what is still buffered, so that the complete contents are moved or copied.
    // An error left afterwards stops the transfer.
    y_func()->close();
    return error == YFile::NoFileError;
}

bool YFile::rename(const YString &newName)
{
    YFilePrivate *const d = d_func();
    if (!d->prepareTransfer("rename", newName, RenameFailure))
        return false;

    // This keeps an ERROR_ALREADY_EXISTS from an earlier call out of the test below.
    SetLastError(NO_ERROR);
    if (fileEngine()->rename(newName)) {
        // The engine and the file object both hold the name, and both must follow the file, or
        // later calls would look for it in its old place.
        fileEngine()->setFileName(newName);
        d->fileName = newName;
        return d->finish(std::nullopt);
    }
    // A dangling link does not "exist", and a file may have appeared since the test.
    if (GetLastError() == ERROR_ALREADY_EXISTS)
        return d->fail({RenameFailure, destinationExistsText()});
    if (isSequential())
        return d->fail({RenameFailure, tr("Will not rename sequential file using block copy")});

    const std::optional<YFilePrivate::Failure> failure = d->moveByBlocks(newName);
    // moveByBlocks() can return with the source still open. The outcome is recorded last, after
    // the calls that could change the error.
    close();
    if (!failure)
        setFileName(newName);
    return d->finish(failure);
}

/// Writes a copy, and only when all of it has arrived removes the file.
std::optional<YFilePrivate::Failure> YFilePrivate::moveByBlocks(const YString &newName)
{
    YFile &source = *y_func();
    YFile target(newName);
    // remove() refuses to act while an error is recorded, so the target's error is cleared first;
    // otherwise the partial copy would stay behind.
    const auto giveUp = [&](const YString &text) {
        target.close();
        target.unsetError();
        target.remove();
        return Failure{YFile::RenameFailure, text};
    };

    if (!source.open(YIODevice::ReadOnly))
        return Failure{YFile::RenameFailure, source.errorString()};
    // A target that did not open is not handed to giveUp(), which would delete a file that this
    // call has not written.
    if (!target.open(YIODevice::WriteOnly | YIODevice::Truncate))
        return Failure{YFile::RenameFailure, target.errorString()};

    const io::BlockCopy::Outcome outcome = io::copyBlocks(source, target).outcome;
    if (outcome != io::BlockCopy::Complete)
        return giveUp((outcome == io::BlockCopy::ReadFailed ? source : target).errorString());
    // Buffered bytes may fail to be written as late as this, so the error is checked after closing
    // and before the source is removed.
    target.close();
    if (target.error() != YFile::NoFileError)
        return giveUp(target.errorString());

    // The permissions are read now, because the source is gone by the time the target receives
    // them.
    const YFile::Permissions permissions = source.permissions();
    // If the source cannot be removed, the copy is, so that the move does not end with two files.
    if (!source.remove())
        return giveUp(YFile::tr("Cannot remove source file"));
    // This comes last because Windows will not delete a read-only file, which would defeat
    // giveUp(). A failure here does not undo the move.
    target.setPermissions(permissions);
    return std::nullopt;
}

bool YFile::copy(const YString &newName)
{
    YFilePrivate *const d = d_func();
    if (!d->prepareTransfer("copy", newName, CopyFailure))
        return false;
    if (fileEngine()->copy(newName))
        return d->finish(std::nullopt);

    const std::optional<YFilePrivate::Failure> failure = d->copyByBlocks(newName);
    close();
    // The block copy creates a new file, so the permissions are carried over separately. A failure
    // to set them does not make copy() fail.
    if (!failure)
        setPermissions(newName, permissions());
    return d->finish(failure);
}

/// Goes by way of a temporary file, so that `newName` never shows half a copy.
std::optional<YFilePrivate::Failure> YFilePrivate::copyByBlocks(const YString &newName)
{
    YFile &source = *y_func();
    const auto failure = [](const YString &text) { return Failure{YFile::CopyFailure, text}; };
    if (!source.open(YIODevice::ReadOnly))
        return failure(YFile::tr("Cannot open %1 for input").arg(fileName));
    YTemporaryFile target;
    if (!openTemporaryFile(target, YFileInfo(newName).path()))
        return failure(YFile::tr("Cannot open for output"));

    const io::BlockCopy copy = io::copyBlocks(source, target);
    if (copy.outcome == io::BlockCopy::WriteFailed)
        return failure(YFile::tr("Failure to write block"));
    // A read that stopped early shows up as a short count: 600 bytes copied of 1000 fail here,
    // with the error text held by this file.
    if (copy.size != source.size())
        return failure(errorString);
    if (!target.rename(newName))
        return failure(YFile::tr("Cannot create %1 for output").arg(newName));
    // Up to this point an early return lets the temporary file vanish with `target`; now it is the
    // finished copy and has to outlive it.
    target.setAutoRemove(false);
    return std::nullopt;
}

// By name

bool YFile::exists(const YString &fileName)
{
    return YFileInfo(fileName).exists();
}

YString YFile::readLink(const YString &fileName)
{
    return YFileInfo(fileName).readLink();
}

bool YFile::remove(const YString &fileName)
{
    // The error is recorded in a temporary object, so callers of these static forms learn success
    // or failure but not the reason.
    return YFile(fileName).remove();
}

bool YFile::rename(const YString &oldName, const YString &newName)
{
    return YFile(oldName).rename(newName);
}

bool YFile::copy(const YString &fileName, const YString &newName)
{
    return YFile(fileName).copy(newName);
}

bool YFile::link(const YString &fileName, const YString &linkName)
{
    return YFile(fileName).link(linkName);
}

bool YFile::resize(const YString &fileName, yint64 size)
{
    // The file is not open here, so the steps for position and read-ahead fall away and the
    // engine's setSize() does the work.
    return YFile(fileName).resize(size);
}

YFile::Permissions YFile::permissions(const YString &fileName)
{
    return YFile(fileName).permissions();
}

bool YFile::setPermissions(const YString &fileName, Permissions permissions)
{
    return YFile(fileName).setPermissions(permissions);
}

} // namespace Tovrane
