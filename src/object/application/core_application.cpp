// The life of the application object, and the main loop.

#include <tovrane/object/private/core_application_private.h>

#include "object/application/executable_name.h"
#include "object/events/event_loop_private.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/private/event_dispatcher_win32.h>
#include <tovrane/object/private/thread_data.h>
#include <tovrane/object/thread.h>
#include <tovrane/object/thread_storage.h>

#include <utility>

namespace Tovrane {

YCoreApplication *YCoreApplication::self = nullptr;
YThread *YCoreApplicationPrivate::theMainThread = nullptr;
YAbstractEventDispatcher *YCoreApplicationPrivate::eventDispatcher = nullptr;
bool YCoreApplicationPrivate::is_app_running = false;
bool YCoreApplicationPrivate::is_app_closing = false;

namespace {

/// The record of the application's thread when that is the calling one. Otherwise warns in the name
/// of `className::function` and returns null.
YThreadData *mainRecordFor(const char *className, const char *function)
{
    YThreadData *record = YObjectPrivate::get(YCoreApplication::instance())->threadData;
    if (record == YThreadData::currentIfAny())
        return record;
    yWarning("%s::%s: Must be called from the main thread", className, function);
    return nullptr;
}

} // namespace

YCoreApplicationPrivate::YCoreApplicationPrivate(int &count, char **values)
    : argc(count), argv(values), m_record(YThreadData::current())
{
    if (argc == 0 || !argv) {
        static constinit char emptyText[] = "";
        static constinit char *noArguments[] = {emptyText, nullptr};
        argc = 0;
        argv = noArguments;
    }
    is_app_closing = false;
    m_record->ref();
    if (m_record->thread != theMainThread)
        yWarning("WARNING: YApplication was not created in the main() thread.");
}

YCoreApplicationPrivate::~YCoreApplicationPrivate()
{
    YThreadStorageData::finish(&m_record->storage);
    {
        const YPostEventList::Locker locker(m_record->postEventList);
        m_record->postEventList.clear();
    }
    m_record->quitRequested = false;
    m_record->deref();
}

void YCoreApplicationPrivate::createEventDispatcher()
{
    eventDispatcher = new YEventDispatcherWin32(y_func());
}

bool YCoreApplicationPrivate::checkInstance(const char *function)
{
    if (!YCoreApplication::instance())
        yWarning("YApplication::%s: Please instantiate the YApplication object first", function);
    return YCoreApplication::instance();
}

YCoreApplication::YCoreApplication(int &argc, char **argv)
    : YCoreApplication(*new YCoreApplicationPrivate(argc, argv))
{
    YCoreApplicationPrivate::eventDispatcher->startingUp();
}

YCoreApplication::YCoreApplication(YCoreApplicationPrivate &privatePart) : YObject(privatePart)
{
    init();
}

void YCoreApplication::init()
{
    recordExecutableName();
    self = this;
    YThread::initialize();

    YCoreApplicationPrivate *d = d_func();
    YAbstractEventDispatcher *&dispatcher = YCoreApplicationPrivate::eventDispatcher;
    if (!dispatcher)
        dispatcher = d->threadData->eventDispatcher;
    if (!dispatcher)
        d->createEventDispatcher();
    if (!dispatcher->parent())
        dispatcher->moveToThread(thread());
    d->threadData->setEventDispatcher(dispatcher);

    YCoreApplicationPrivate::appendApplicationPathToLibraryPaths();
}

YCoreApplication::~YCoreApplication()
{
    yx_call_post_routines();
    self = nullptr;
    YCoreApplicationPrivate::is_app_closing = true;
    YCoreApplicationPrivate::is_app_running = false;
    YCoreApplicationPrivate::waitForGlobalPool();
    YThread::cleanup();

    d_func()->threadData->setEventDispatcher(nullptr);
    if (YCoreApplicationPrivate::eventDispatcher)
        YCoreApplicationPrivate::eventDispatcher->closingDown();
    YCoreApplicationPrivate::eventDispatcher = nullptr;

    YCoreApplicationPrivate::dropLibraryPaths();
}

bool YCoreApplication::startingUp()
{
    return !YCoreApplicationPrivate::is_app_running;
}

bool YCoreApplication::closingDown()
{
    return YCoreApplicationPrivate::is_app_closing;
}

int YCoreApplication::exec()
{
    if (!YCoreApplicationPrivate::checkInstance("exec"))
        return -1;
    YThreadData *record = mainRecordFor(self->metaObject()->className(), "exec");
    if (!record)
        return -1;
    if (!record->eventLoops.empty()) {
        yWarning("YCoreApplication::exec: The event loop is already running");
        return -1;
    }

    record->quitRequested = false;
    YEventLoop loop;
    self->d_func()->inExec = true;
    self->d_func()->aboutToQuitEmitted = false;
    const int returnCode = loop.exec();
    record->quitRequested = false;

    if (self) {
        self->d_func()->inExec = false;
        if (!std::exchange(self->d_func()->aboutToQuitEmitted, true))
            self->aboutToQuit();
        sendPostedEvents(nullptr, YEvent::DeferredDelete);
    }
    return returnCode;
}

void YCoreApplication::exit(int returnCode)
{
    if (YCoreApplication *application = self)
        application->d_func()->threadData->exitLoops(returnCode);
}

void YCoreApplication::quit()
{
    exit(0);
}

bool YCoreApplication::event(YEvent *event)
{
    if (event->type() != YEvent::Quit)
        return YObject::event(event);
    quit();
    return true;
}

void YCoreApplication::processEvents(YEventLoop::ProcessEventsFlags flags)
{
    YEventLoopPrivate::processEvents(*YThreadData::current(), flags);
}

void YCoreApplication::processEvents(YEventLoop::ProcessEventsFlags flags, int maximumTime)
{
    YEventLoopPrivate::processEvents(*YThreadData::current(), flags, maximumTime);
}

bool YCoreApplication::hasPendingEvents()
{
    YAbstractEventDispatcher *dispatcher = YAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->hasPendingEvents();
}

void YCoreApplication::flush()
{
    if (self && YCoreApplicationPrivate::eventDispatcher)
        YCoreApplicationPrivate::eventDispatcher->flush();
}

bool YCoreApplication::winEventFilter(MSG *, long *)
{
    return false;
}

YCoreApplication::EventFilter YCoreApplication::setEventFilter(EventFilter filter)
{
    return std::exchange(d_func()->eventFilter, filter);
}

bool YCoreApplication::filterEvent(void *message, long *result)
{
    if (result)
        *result = 0;
    const EventFilter filter = d_func()->eventFilter;
    return filter ? filter(message, result) : winEventFilter(static_cast<MSG *>(message), result);
}

int YCoreApplication::enter_loop()
{
    if (!YCoreApplicationPrivate::checkInstance("enter_loop")
        || !mainRecordFor("YCoreApplication", "enter_loop")) {
        return -1;
    }
    return YEventLoop().exec();
}

void YCoreApplication::exit_loop()
{
    if (!YCoreApplicationPrivate::checkInstance("exit_loop"))
        return;
    const YThreadData *record = mainRecordFor("YCoreApplication", "exit_loop");
    if (record && !record->eventLoops.empty())
        record->eventLoops.back()->quit();
}

int YCoreApplication::loopLevel()
{
    if (!YCoreApplicationPrivate::checkInstance("loopLevel"))
        return -1;
    YThreadData *record = self->d_func()->threadData;
    const YMutexLocker locker(&record->loopMutex);
    return int(record->eventLoops.size());
}

} // namespace Tovrane
