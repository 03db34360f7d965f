#include "object/threads/adoption.h"

#include "object/threads/current_record.h"
#include "object/threads/thread_control.h"
#include "object/threads/thread_watcher.h"
#include "windows/this_library.h"

#include <tovrane/core/internal.h>
#include <tovrane/core/messages.h>
#include <tovrane/object/private/core_application_private.h>
#include <tovrane/object/private/thread_private.h>

#include <utility>

namespace Tovrane {
namespace {

/// The record that was adopted as the main thread's, and that nobody watches.
constinit YThreadData *mainRecord = nullptr;

class YAdoptedThread : public YThread {
public:
    explicit YAdoptedThread(YThreadData *record = nullptr) : YThread(*new YThreadPrivate(record))
    {
        control().adoptCurrentThread();
    }

    ~YAdoptedThread() override { control().finishAdopted(); }

private:
    ThreadControl &control() { return *YThreadData::get2(this)->control; }

    void run() override
    {
        yFatal(
            "YAdoptedThread::run(): Internal error, this implementation should never be called.");
    }
};

/// Returns the record of the thread object that a sibling library offers, or null.
YThreadData *adoptThroughCallbacks()
{
    void *offered = nullptr;
    if (!YInternal::activateCallbacks(YInternal::AdoptCurrentThreadCallback, &offered) || !offered)
        return nullptr;

    YThreadData *record = YThreadData::get2(static_cast<YThread *>(offered));
    setCurrentRecord(record);
    record->control->adoptCurrentThread();
    return record;
}

YThreadData *adoptWithNewRecord()
{
    // The thread object must find the record, to live in it.
    auto *record = new YThreadData;
    setCurrentRecord(record);
    new YAdoptedThread(record);

    // The record owns that object, so the object's two references must not keep it. The one that
    // remains stands for the living thread.
    record->deref();
    return record;
}

} // namespace

YThreadData *adoptCurrentThread()
{
    YThreadData *record = adoptThroughCallbacks();
    if (!record)
        record = adoptWithNewRecord();

    YThread *none = nullptr;
    if (std::atomic_ref(YCoreApplicationPrivate::theMainThread)
            .compare_exchange_strong(none, record->thread)) {
        mainRecord = record;
    } else if (!windows::isUnloading()) {
        ThreadWatcher::instance()->watch(*record);
    }
    return record;
}

YThread *makeAdoptedThread()
{
    auto *thread = new YAdoptedThread;
    thread->moveToThread(thread);
    return thread;
}

YThread *setMainThreadToCurrent()
{
    return YCoreApplicationPrivate::theMainThread = YThread::currentThread();
}

void releaseMainThread()
{
    YCoreApplicationPrivate::theMainThread = nullptr;
    if (YThreadData *record = std::exchange(mainRecord, nullptr)) {
        const StandIn standIn(*record);
        record->deref();
    }
}

} // namespace Tovrane
