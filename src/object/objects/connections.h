#pragma once

// The records of connections, and their locking.
//
// An object's connection lists and senders are guarded by its connection lock. Cutting a connection
// takes the locks of both ends, and an object cuts all its connections before it dies; so whoever
// holds one end's lock and sees the connection uncut knows that the other end is alive. No slot,
// spy, copy constructor or message handler runs under these locks.

#include "windows/this_library.h"

#include <tovrane/core/mutex.h>
#include <tovrane/object/private/object_private.h>

#include <atomic>
#include <memory>
#include <span>
#include <vector>

namespace Tovrane {

class YMetaCallEvent;
class YSemaphore;

/// As a signal index: every signal of the sender.
constexpr int allSignals = -1;

/// The signals with a bit in YObjectPrivate::connectedSignals.
constexpr int maskedSignalCount = 32;

struct YObjectPrivate::Connection {
    /// Its address, as `argumentTypes`, says that the arguments cannot be queued.
    static constinit inline int unqueueable = 0;

    ~Connection()
    {
        if (argumentTypes != &unqueueable)
            delete[] argumentTypes.load();
    }

    YObject *receiver; ///< null once the connection is cut
    int method;
    uint type : 3;
    /// The zero-terminated meta-types of the signal's arguments; null until they are needed.
    std::atomic<int *> argumentTypes;
};

/// The outgoing connections of one object. A connection that is cut stays in its place until no
/// Walk is left, so that walkers can let go of the lock.
struct YObjectPrivate::ConnectionLists {
    using List = std::vector<std::unique_ptr<Connection>>;

    /// Keeps the lists and their connections alive. It begins and ends under the sender's lock.
    class Walk {
    public:
        explicit Walk(ConnectionLists *lists) : m_lists(lists) { ++lists->walkers; }
        Walk(const Walk &) = delete;
        Walk &operator=(const Walk &) = delete;
        ~Walk()
        {
            if (--m_lists->walkers > 0)
                return;
            if (m_lists->isOrphaned)
                delete m_lists;
            else if (m_lists->hasCutConnections)
                m_lists->removeCutConnections();
        }

    private:
        ConnectionLists *m_lists;
    };

    /// One more than the highest signal that has a list.
    int signalCount() const { return static_cast<int>(lists.size()) + allSignals; }

    /// The connections of `signal`, oldest first. The view lasts while the lock is held.
    std::span<const std::unique_ptr<Connection>> of(int signal) const
    {
        if (signal < allSignals || signal >= signalCount())
            return {};
        return lists[signal - allSignals];
    }

    void cut(Connection &connection)
    {
        connection.receiver = nullptr;
        hasCutConnections = true;
    }
    void removeCutConnections();

    std::vector<List> lists; ///< that of allSignals, then one for each signal
    int walkers = 0;
    bool hasCutConnections = false;
    bool isOrphaned = false; ///< the sender is gone; the last walker deletes the lists
};

/// The locks that guard connections, shared out by the objects' addresses.
struct ConnectionLocks {
    static constexpr int indexBits = 5;
    YMutex mutexes[1 << indexBits];
};

/// Returns the connection lock of `object`, or null once the library is unloading. It depends on
/// the address alone, so it stays the same when the object changes thread, and outlives it.
inline YMutex *connectionLock(const YObject *object)
{
    // The top bits of the address times the golden ratio spread aligned addresses over all the
    // locks, at the cost of one multiplication.
    constexpr bool is64Bit = sizeof(yuintptr) == 8;
    constexpr yuintptr golden = is64Bit ? static_cast<yuintptr>(0x9e3779b97f4a7c15) : 0x9e3779b9;
    constexpr int shift = (is64Bit ? 64 : 32) - ConnectionLocks::indexBits;
    const yuintptr index = reinterpret_cast<yuintptr>(object) * golden >> shift;

    ConnectionLocks *locks = windows::sharedStatic<ConnectionLocks>();
    return locks ? &locks->mutexes[index] : nullptr;
}

/// Cuts the connections from and to an object that is being destroyed.
void cutAllConnections(YObject *object);

/// Returns the meta-types of the parameters of `signal`, zero-terminated. Warns and returns null
/// when one of them cannot be queued.
std::unique_ptr<int[]> queuedArgumentTypes(const YMetaMethod &signal);

/// Returns a call of `method` with copies of `values`, which are of the given `types`; a type of 0
/// travels as a null pointer. Returns null when a value cannot be copied.
std::unique_ptr<YMetaCallEvent> makeQueuedCall(int method, const YObject *sender, int signal,
                                               std::span<const int> types, void *const *values,
                                               YSemaphore *done);

} // namespace Tovrane
