#pragma once

#include <tovrane/core/string.h>
#include <tovrane/object/object.h>

namespace Tovrane {

class YSharedMemoryPrivate;

/// A block of memory that processes share under a key: one creates it, the others attach to it. It
/// lasts until the last of them has detached.
///
/// Each key also has a lock, with which the processes take turns. create(), attach() and detach()
/// wait for it, unless this object holds it already. One thread at a time uses an object.
class Y_CORE_EXPORT YSharedMemory : public YObject {
    Y_META_OBJECT
    Y_PRIVATE_PART(YSharedMemoryPrivate)

public:
    enum AccessMode { ReadOnly, ReadWrite };

    enum SharedMemoryError {
        NoError,
        PermissionDenied,
        InvalidSize,
        KeyError,
        AlreadyExists,
        NotFound,
        LockError,
        OutOfResources,
        UnknownError,
    };

    explicit YSharedMemory(YObject *parent = nullptr);
    explicit YSharedMemory(const YString &key, YObject *parent = nullptr);
    /// Detaches and gives the lock back.
    ~YSharedMemory() override;

    /// Detaches, gives the lock back and takes `key`, unless that is the current one.
    void setKey(const YString &key);
    YString key() const;

    /// Makes a block of at least `size` zero bytes and attaches to it. Fails when the key has one.
    bool create(int size, AccessMode mode = ReadWrite);
    /// Attaches to the block of the key. Returns false, without an error, when attached already.
    bool attach(AccessMode mode = ReadWrite);
    /// Lets go of the block. Returns false, without an error, when not attached.
    bool detach();
    bool isAttached() const;

    /// The address of the block; null when not attached.
    void *data();
    const void *data() const;
    const void *constData() const;
    /// The size of the block, which is made of whole pages; 0 when not attached.
    int size() const;

    /// Waits for the lock and returns whether it is held. Warns when this object holds it already.
    bool lock();
    /// Gives the lock back. Returns false when this object does not hold it.
    bool unlock();

    /// The last failure since create() or attach() began, and its description.
    SharedMemoryError error() const;
    YString errorString() const;
};

} // namespace Tovrane
