#pragma once

#include "windows/handle.h"

#include <tovrane/io/private/abstract_file_engine_private.h>

#include <cstdio>
#include <memory>

namespace Tovrane::io {

/// One of the three ways in which the native engine reaches an open file. Unless stated otherwise
/// the operations are those of YAbstractFileEngine, and record their failures with the engine.
class FileChannel {
public:
    enum Kind {
        OwnHandle,  ///< A Windows handle, which the channel closes.
        Stream,     ///< The caller's C stream.
        Descriptor, ///< The caller's C runtime descriptor.
    };

    FileChannel(YAbstractFileEnginePrivate &engine, Kind kind) : m_engine(engine), m_kind(kind) {}
    virtual ~FileChannel() = default;
    FileChannel(const FileChannel &) = delete;
    FileChannel &operator=(const FileChannel &) = delete;

    Kind kind() const { return m_kind; }
    /// The file as Windows and as the C runtime know it.
    virtual HANDLE systemHandle() const = 0;
    virtual int descriptor() = 0;

    virtual bool isSequential() const = 0;
    virtual yint64 size();
    virtual yint64 pos() = 0;
    virtual bool seek(yint64 offset) = 0;
    /// Moves to the end. Records nothing; errno tells the reason of a failure.
    virtual bool seekToEnd() { return false; }

    virtual yint64 read(char *data, yint64 maxSize) = 0;
    virtual yint64 write(const char *data, yint64 size) = 0;
    virtual bool flush() { return true; }
    virtual bool close() { return true; }

    /// Only a `Stream` reads lines and knows that it has ended.
    virtual yint64 readLine(char *, yint64) { return -1; }
    virtual bool hasEnded() const { return false; }

protected:
    /// Record `code` with the text of the last Windows error, or of errno, and return false.
    bool failInSystem(YFile::FileError code);
    bool failInRuntime(YFile::FileError code);

    /// Calls `step(done, count)` for pieces of at most `pieceSize` bytes until `size` are done or a
    /// step gives 0 or -1. A failure hides no bytes: the result is -1 only when none were done.
    template <typename Step>
    static yint64 inPieces(yint64 size, int pieceSize, Step step)
    {
        yint64 done = 0;
        while (done < size) {
            const int count = step(done, int(std::min<yint64>(size - done, pieceSize)));
            if (count <= 0)
                return done > 0 ? done : count;
            done += count;
        }
        return done;
    }

private:
    YAbstractFileEnginePrivate &m_engine;
    const Kind m_kind;
};

/// Make the channels. `append` is passed on to the descriptor that the handle may be asked for.
std::unique_ptr<FileChannel> makeChannel(YAbstractFileEnginePrivate &engine, windows::Handle file,
                                         bool append);
std::unique_ptr<FileChannel> makeChannel(YAbstractFileEnginePrivate &engine, FILE *stream);
std::unique_ptr<FileChannel> makeChannel(YAbstractFileEnginePrivate &engine, int descriptor);

/// Joins the halves in which Windows gives a size or a position.
inline yint64 joinHalves(DWORD high, DWORD low)
{
    return LARGE_INTEGER{.u = {low, LONG(high)}}.QuadPart;
}

} // namespace Tovrane::io
