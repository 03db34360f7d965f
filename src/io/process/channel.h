#pragma once

#include "windows/handle.h"

#include <tovrane/core/string.h>

namespace Tovrane::io {

/// One standard channel of a child process. It leads to a file, to a channel of another child or,
/// by default, through a pipe to this process. None of its handles is inheritable.
class Channel {
public:
    enum Direction { ToChild, FromChild };

    explicit Channel(Direction direction) : m_direction(direction) {}
    ~Channel() { resetChannel(); }
    Channel(const Channel &) = delete;
    Channel &operator=(const Channel &) = delete;

    /// Leads the channel to a file; for an empty name, to this process.
    void redirect(const YString &fileName, bool append = false);
    /// Joins the channel with one of the other direction.
    void link(Channel &partner);

    bool leadsToFile() const { return !m_fileName.isEmpty(); }
    bool leadsHere() const { return !leadsToFile() && !m_partner; }

    /// Makes the handles for a start, and returns whether it could. Of two linked channels, the
    /// first one makes the pipe for both.
    bool prepareChannel();
    void closePipePair();

    /// The number of bytes that the child has written and this process has not read.
    int pendingBytes() const;
    /// Reads up to `size` of the pending bytes and returns their number, or -1.
    int read(char *data, int size);

    /// What the child is given; closed once it has started.
    windows::Handle childEnd;
    /// This process's end of the pipe.
    windows::Handle ownEnd;
    /// Set when the user has no further use for the channel.
    bool isClosed = false;

private:
    void resetChannel();
    bool openFile();
    bool makeChildPipe(windows::Handle &otherEnd);

    const Direction m_direction;
    YString m_fileName;
    bool m_appends = false;
    Channel *m_partner = nullptr;
};

} // namespace Tovrane::io
