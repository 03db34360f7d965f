#include <tovrane/object/system_semaphore.h>

#include "object/ipc/native_name.h"
#include "windows/handle.h"
#include "windows/text.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/core_application.h>

namespace Tovrane {
namespace {

constexpr char ModifyOperation[] = "YSystemSemaphore::modifySemaphore";

} // namespace

struct YSystemSemaphorePrivate {
    bool ensureOpen();
    bool fail(YSystemSemaphore::SystemSemaphoreError newError, const char *text,
              const char *operation);
    bool failWithLastError(const char *operation);

    YString key;
    YString nativeName;
    int initialValue = 0;
    windows::Handle handle;
    YString errorString;
    YSystemSemaphore::SystemSemaphoreError error = YSystemSemaphore::NoError;
};

bool YSystemSemaphorePrivate::ensureOpen()
{
    if (handle)
        return true;
    if (key.isEmpty())
        return false;
    handle = windows::Handle(windows::callWideOrAnsi(CreateSemaphoreW, CreateSemaphoreA, nullptr,
                                                     initialValue, MAXLONG, nativeName));
    return handle || failWithLastError("YSystemSemaphore::handle");
}

/// Records the error and returns false.
bool YSystemSemaphorePrivate::fail(YSystemSemaphore::SystemSemaphoreError newError,
                                   const char *text, const char *operation)
{
    error = newError;
    errorString =
        YCoreApplication::translate("YSystemSemaphore", text).arg(YString::fromLatin1(operation));
    return false;
}

bool YSystemSemaphorePrivate::failWithLastError(const char *operation)
{
    switch (const DWORD code = GetLastError()) {
    case ERROR_SUCCESS:
        return false;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
        return fail(YSystemSemaphore::OutOfResources, "%1: out of resources", operation);
    case ERROR_ACCESS_DENIED:
        return fail(YSystemSemaphore::PermissionDenied, "%1: permission denied", operation);
    default:
        fail(YSystemSemaphore::UnknownError, "%1: unknown error %2", operation);
        errorString = errorString.arg(code);
        return false;
    }
}

YSystemSemaphore::YSystemSemaphore(const YString &key, int initialValue, AccessMode mode)
    : d(std::make_unique<YSystemSemaphorePrivate>())
{
    setKey(key, initialValue, mode);
}

YSystemSemaphore::~YSystemSemaphore() = default;

void YSystemSemaphore::setKey(const YString &key, int initialValue, AccessMode mode)
{
    if (key == d->key && mode == Open)
        return;
    d->error = NoError;
    d->errorString = YString();
    d->handle.reset();
    d->key = key;
    d->nativeName = ipc::nativeName("yipc_systemsem_", key);
    d->initialValue = initialValue;
    d->ensureOpen();
}

YString YSystemSemaphore::key() const
{
    return d->key;
}

bool YSystemSemaphore::acquire()
{
    if (!d->ensureOpen())
        return false;
    return windows::waitFor(d->handle.get()) || d->failWithLastError(ModifyOperation);
}

bool YSystemSemaphore::release(int count)
{
    if (count == 0)
        return true;
    if (count < 0) {
        yWarning("YSystemSemaphore::release: n is negative.");
        return false;
    }
    if (!d->ensureOpen())
        return false;
    return ReleaseSemaphore(d->handle.get(), count, nullptr)
           || d->failWithLastError(ModifyOperation);
}

YSystemSemaphore::SystemSemaphoreError YSystemSemaphore::error() const
{
    return d->error;
}

YString YSystemSemaphore::errorString() const
{
    return d->errorString;
}

} // namespace Tovrane
