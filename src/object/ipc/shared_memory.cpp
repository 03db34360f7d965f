#include <tovrane/object/shared_memory.h>

#include "object/ipc/native_name.h"
#include "windows/handle.h"
#include "windows/text.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/object/system_semaphore.h>

#include <algorithm>
#include <climits>

namespace Tovrane {
namespace {

using enum YSharedMemory::SharedMemoryError;

constexpr char CreateOperation[] = "YSharedMemory::create";
constexpr char AttachOperation[] = "YSharedMemory::attach";
constexpr char DetachOperation[] = "YSharedMemory::detach";
constexpr char HandleOperation[] = "YSharedMemory::handle";

/// The count of the semaphore while nobody holds the lock.
constexpr int Unlocked = 1;

YSharedMemory::SharedMemoryError toMemoryError(YSystemSemaphore::SystemSemaphoreError error)
{
    switch (error) {
    case YSystemSemaphore::PermissionDenied:
        return PermissionDenied;
    case YSystemSemaphore::KeyError:
        return KeyError;
    case YSystemSemaphore::AlreadyExists:
        return AlreadyExists;
    case YSystemSemaphore::NotFound:
        return NotFound;
    case YSystemSemaphore::OutOfResources:
        return OutOfResources;
    default:
        return UnknownError;
    }
}

} // namespace

class YSharedMemoryPrivate : public YObjectPrivate {
public:
    Y_PUBLIC_PART(YSharedMemory)

    YString nativeName() const { return ipc::nativeName("yipc_sharedmemory_", key); }

    /// Record the error and return false.
    bool fail(YSharedMemory::SharedMemoryError newError, const char *text, const char *operation);
    bool failWithSystemError(DWORD code, const char *operation);

    /// Returns what `work` returns under the lock, and leaves the lock as it was.
    template <typename Work>
    bool whileLocked(const char *operation, Work work)
    {
        if (holdsLock)
            return work();
        if (!y_func()->lock())
            return fail(LockError, "%1: unable to lock", operation);
        const bool result = work();
        y_func()->unlock();
        return result;
    }

    bool initKey();
    bool createMapping(int byteCount);
    bool openMapping();
    bool mapView(YSharedMemory::AccessMode mode);
    bool unmapView();

    void *memory = nullptr;
    int size = 0;
    YString key;
    YSharedMemory::SharedMemoryError error = NoError;
    YString errorString;
    YSystemSemaphore semaphore{YString()};
    bool holdsLock = false;
    windows::Handle mapping;
};

bool YSharedMemoryPrivate::fail(YSharedMemory::SharedMemoryError newError, const char *text,
                                const char *operation)
{
    error = newError;
    errorString = YSharedMemory::tr(text).arg(YString::fromLatin1(operation));
    return false;
}

bool YSharedMemoryPrivate::failWithSystemError(DWORD code, const char *operation)
{
    switch (code) {
    case ERROR_SUCCESS:
        return false;
    case ERROR_ALREADY_EXISTS:
        return fail(AlreadyExists, "%1: already exists", operation);
    case ERROR_FILE_NOT_FOUND:
        return fail(NotFound, "%1: doesn't exists", operation);
    case ERROR_COMMITMENT_LIMIT:
        return fail(InvalidSize, "%1: invalid size", operation);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
        return fail(OutOfResources, "%1: out of resources", operation);
    case ERROR_ACCESS_DENIED:
        return fail(PermissionDenied, "%1: permission denied", operation);
    default:
        fail(UnknownError, "%1: unknown error %2", operation);
        errorString = errorString.arg(code);
        return false;
    }
}

/// Opens the lock of the key and forgets what earlier attempts have left.
bool YSharedMemoryPrivate::initKey()
{
    if (!memory)
        mapping.reset();
    // Reopening a semaphore that nobody else has open would reset its count, and so free the lock.
    if (!holdsLock) {
        semaphore.setKey(key, Unlocked, YSystemSemaphore::Create);
        if (semaphore.error() != YSystemSemaphore::NoError) {
            return fail(toMemoryError(semaphore.error()), "%1: unable to set key on lock",
                        "YSharedMemoryPrivate::initKey");
        }
    }
    error = NoError;
    errorString = YString();
    return true;
}

bool YSharedMemoryPrivate::createMapping(int byteCount)
{
    const YString name = nativeName();
    // A call that succeeds need not clear the last error.
    SetLastError(ERROR_SUCCESS);
    const HANDLE handle =
        windows::callWideOrAnsi(CreateFileMappingW, CreateFileMappingA, INVALID_HANDLE_VALUE,
                                nullptr, PAGE_READWRITE, 0, byteCount, name);
    const DWORD code = GetLastError();
    mapping = windows::Handle(handle);
    if (!mapping || code == ERROR_ALREADY_EXISTS)
        return failWithSystemError(code, CreateOperation);
    return true;
}

bool YSharedMemoryPrivate::openMapping()
{
    const YString name = nativeName();
    mapping = windows::Handle(windows::callWideOrAnsi(OpenFileMappingW, OpenFileMappingA,
                                                      FILE_MAP_ALL_ACCESS, FALSE, name));
    return mapping || failWithSystemError(GetLastError(), HandleOperation);
}

bool YSharedMemoryPrivate::mapView(YSharedMemory::AccessMode mode)
{
    const DWORD access = mode == YSharedMemory::ReadOnly ? FILE_MAP_READ : FILE_MAP_ALL_ACCESS;
    memory = MapViewOfFile(mapping.get(), access, 0, 0, 0);
    if (!memory) {
        failWithSystemError(GetLastError(), AttachOperation);
        mapping.reset();
        return false;
    }

    MEMORY_BASIC_INFORMATION region;
    if (!VirtualQuery(memory, &region, sizeof region)) {
        unmapView();
        return fail(UnknownError, "%1: size query failed", "YSharedMemory::attach: ");
    }
    size = int(std::min<SIZE_T>(region.RegionSize, INT_MAX));
    return true;
}

bool YSharedMemoryPrivate::unmapView()
{
    if (!UnmapViewOfFile(memory))
        return failWithSystemError(GetLastError(), DetachOperation);
    memory = nullptr;
    size = 0;
    mapping.reset();
    return true;
}

YSharedMemory::YSharedMemory(YObject *parent) : YObject(*new YSharedMemoryPrivate, parent) {}

YSharedMemory::YSharedMemory(const YString &key, YObject *parent) : YSharedMemory(parent)
{
    setKey(key);
}

YSharedMemory::~YSharedMemory()
{
    setKey(YString());
}

void YSharedMemory::setKey(const YString &key)
{
    YSharedMemoryPrivate *const d = d_func();
    if (key == d->key)
        return;
    detach();
    unlock();
    d->mapping.reset();
    d->semaphore.setKey(YString());
    d->key = key;
}

YString YSharedMemory::key() const
{
    return d_func()->key;
}

bool YSharedMemory::create(int size, AccessMode mode)
{
    YSharedMemoryPrivate *const d = d_func();
    if (!d->initKey())
        return false;
    if (size <= 0)
        return d->fail(InvalidSize, "%1: create size is less then 0", CreateOperation);
    if (d->key.isEmpty())
        return d->fail(KeyError, "%1: key error", CreateOperation);
    if (isAttached())
        return d->failWithSystemError(ERROR_ALREADY_EXISTS, CreateOperation);
    return d->whileLocked(CreateOperation,
                          [&] { return d->createMapping(size) && d->mapView(mode); });
}

bool YSharedMemory::attach(AccessMode mode)
{
    YSharedMemoryPrivate *const d = d_func();
    if (isAttached() || !d->initKey())
        return false;
    if (d->key.isEmpty())
        return d->fail(KeyError, "%1: unable to make key", HandleOperation);
    return d->whileLocked(AttachOperation, [&] { return d->openMapping() && d->mapView(mode); });
}

bool YSharedMemory::detach()
{
    YSharedMemoryPrivate *const d = d_func();
    return isAttached() && d->whileLocked(DetachOperation, [d] { return d->unmapView(); });
}

bool YSharedMemory::isAttached() const
{
    return d_func()->memory;
}

void *YSharedMemory::data()
{
    return d_func()->memory;
}

const void *YSharedMemory::data() const
{
    return d_func()->memory;
}

const void *YSharedMemory::constData() const
{
    return d_func()->memory;
}

int YSharedMemory::size() const
{
    return d_func()->size;
}

bool YSharedMemory::lock()
{
    YSharedMemoryPrivate *const d = d_func();
    if (d->holdsLock) {
        yWarning("YSharedMemory::lock: already locked");
        return true;
    }
    d->semaphore.setKey(d->key, Unlocked);
    d->holdsLock = d->semaphore.acquire();
    return d->holdsLock || d->fail(LockError, "%1: unable to lock", "YSharedMemory::lock");
}

bool YSharedMemory::unlock()
{
    YSharedMemoryPrivate *const d = d_func();
    if (!std::exchange(d->holdsLock, false))
        return false;
    return d->semaphore.release()
           || d->fail(LockError, "%1: unable to unlock", "YSharedMemory::unlock");
}

YSharedMemory::SharedMemoryError YSharedMemory::error() const
{
    return d_func()->error;
}

YString YSharedMemory::errorString() const
{
    return d_func()->errorString;
}

} // namespace Tovrane
