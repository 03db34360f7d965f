#include <tovrane/object/thread.h>

#include "object/threads/current_record.h"
#include "object/threads/thread_control.h"
#include "windows/family.h"

#include <tovrane/core/private/mutex_pool.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/private/thread_private.h>

#include <algorithm>

namespace Tovrane {
namespace {

constexpr ulong millisecondsPerSecond = 1000;
constexpr ulong microsecondsPerMillisecond = 1000;

ThreadControl &controlOf(const YThread *thread)
{
    return *YThreadData::get2(const_cast<YThread *>(thread))->control;
}

} // namespace

YThreadPrivate::YThreadPrivate(YThreadData *data) : record(data ? data : new YThreadData) {}

YThreadPrivate::~YThreadPrivate()
{
    record->deref();
}

YThread::YThread(YObject *parent) : YThread(*new YThreadPrivate, parent) {}

YThread::YThread(YThreadPrivate &privatePart, YObject *parent) : YObject(privatePart, parent)
{
    YThreadData &record = *privatePart.record;
    record.control = std::make_unique<ThreadControl>(record, *this);
    record.thread = this;
}

YThread::~YThread()
{
    controlOf(this).forgetObject();
    if (YCoreApplicationPrivate::theMainThread == this)
        YCoreApplicationPrivate::theMainThread = nullptr;
}

YThread *YThread::currentThread()
{
    return YThreadData::current()->thread;
}

void *YThread::currentThreadId()
{
    return reinterpret_cast<void *>(yuintptr(GetCurrentThreadId()));
}

int YThread::idealThreadCount()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return int(info.dwNumberOfProcessors);
}

void YThread::yieldCurrentThread()
{
    if (windows::isDosBased())
        Sleep(0);
    else
        SwitchToThread();
}

void YThread::sleep(ulong seconds)
{
    msleep(std::min(seconds, ULONG_MAX / millisecondsPerSecond) * millisecondsPerSecond);
}

void YThread::msleep(ulong milliseconds)
{
    Sleep(milliseconds);
}

void YThread::usleep(ulong microseconds)
{
    msleep(microseconds / microsecondsPerMillisecond + 1);
}

void YThread::start(Priority priority)
{
    controlOf(this).start(priority);
}

void YThread::terminate()
{
    controlOf(this).terminate();
}

void YThread::exit(int returnCode)
{
    controlOf(this).exit(returnCode);
}

void YThread::quit()
{
    exit(0);
}

bool YThread::wait(ulong milliseconds)
{
    return controlOf(this).wait(milliseconds);
}

bool YThread::isRunning() const
{
    return controlOf(this).isRunning();
}

bool YThread::isFinished() const
{
    return controlOf(this).isFinished();
}

YThread::Priority YThread::priority() const
{
    return controlOf(this).priority();
}

void YThread::setPriority(Priority priority)
{
    controlOf(this).setPriority(priority);
}

uint YThread::stackSize() const
{
    return controlOf(this).stackSize();
}

void YThread::setStackSize(uint bytes)
{
    controlOf(this).setStackSize(bytes);
}

void YThread::initialize()
{
    if (!yx_global_mutexpool)
        yx_global_mutexpool = YMutexPool::instance();
    createRecordSlot();
}

void YThread::cleanup()
{
    yx_global_mutexpool = nullptr;
}

void YThread::run()
{
    exec();
}

int YThread::exec()
{
    ThreadControl &control = controlOf(this);
    if (const std::optional<int> returnCode = control.beginExec())
        return *returnCode;

    YEventLoop loop;
    const int result = loop.exec();
    // An exit() just before the loop began keeps it from running, and so from knowing the code.
    return control.endExec().value_or(result);
}

void YThread::setTerminationEnabled(bool enabled)
{
    YThreadData::current()->control->setTerminationEnabled(enabled);
}

} // namespace Tovrane
