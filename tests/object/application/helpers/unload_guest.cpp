// A DLL that uses the library on behalf of unload_host.

#include <tovrane/concurrent/thread_pool.h>
#include <tovrane/core/semaphore.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/private/thread_data.h>
#include <tovrane/object/thread.h>
#include <tovrane/object/timer.h>

#include <windows.h>

using namespace Tovrane;

extern "C" {

/// Runs an application with a thread and timers, and takes it all down again.
__declspec(dllexport) void runApplication()
{
    int argc = 0;
    YCoreApplication application(argc, nullptr);
    YThread thread;
    thread.start();
    YTimer timers[10];
    for (YTimer &timer : timers)
        timer.start(5);
    YTimer::singleShot(15, &application, SLOT(quit()));
    application.exec();
    thread.quit();
    thread.wait();
}

__declspec(dllexport) void adoptThread()
{
    YThread::currentThread();
}

/// Leaves an idle thread in the global pool, which soon expires.
__declspec(dllexport) void usePool()
{
    struct Task : YRunnable {
        void run() override { done.release(); }
        YSemaphore done;
    };
    static Task &task = *new Task;
    task.setAutoDeleteEnabled(false);
    YThreadPool::globalInstance()->setExpiryTimeout(200);
    YThreadPool::globalInstance()->start(&task);
    task.done.acquire();
    while (YThreadPool::globalInstance()->activeThreadCount() > 0)
        Sleep(1);
}

/// Leaves a thread running that has a timer and holds the locks of the main thread's record.
__declspec(dllexport) void leaveEverythingLocked()
{
    static YSemaphore &locked = *new YSemaphore;
    static YThreadData &main = *YThreadData::current();
    struct Hog : YThread {
        void run() override
        {
            (new YTimer)->start(1);
            YCoreApplication::processEvents();
            main.postEventList.mutex.lock();
            main.loopMutex.lock();
            locked.release();
            Sleep(INFINITE);
        }
    };

    // No object may keep that record, or the unload would have no reason to touch it.
    auto *hog = new Hog;
    hog->moveToThread(nullptr);
    hog->start();
    locked.acquire();
}
}
