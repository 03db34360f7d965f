#pragma once

#include <tovrane/object/core_application.h>
#include <tovrane/object/private/object_private.h>

namespace Tovrane {

class YAbstractEventDispatcher;

/// The private part of YCoreApplication, and the application's process-wide state.
class Y_CORE_EXPORT YCoreApplicationPrivate : public YObjectPrivate {
public:
    Y_PUBLIC_PART(YCoreApplication)

    /// The `applicationType` of an application without the GUI library.
    static constexpr uint CoreType = 0;

    YCoreApplicationPrivate(int &count, char **values);
    ~YCoreApplicationPrivate() override;

    /// The executable's name without its directory and ".exe".
    virtual YString appName() const;
    /// Makes the main thread's dispatcher, a child of the application, into `eventDispatcher`.
    virtual void createEventDispatcher();

    /// Returns whether there is an application object, and warns in the name of `function` if not.
    static bool checkInstance(const char *function);
    /// The object of the main thread; null until a thread has used the object model.
    static YThread *mainThread() { return theMainThread; }
    /// Waits until the global thread pool is done. Defined with the pool.
    static void waitForGlobalPool();
    /// Whether YCoreApplication::setAttribute() has set `attribute`.
    static bool testAttribute(int attribute);

    /// Whether there is an application object and it has `translator`.
    static bool isTranslatorInstalled(YTranslator *translator);

    /// Adds the application's directory to the library paths, which are built first if need be.
    static void appendApplicationPathToLibraryPaths();
    /// Forgets the library paths, so that their next use builds them afresh.
    static void dropLibraryPaths();

    /// Offers `event` to both kinds of filter and then to `receiver`; returns whether it was
    /// handled.
    bool notify_helper(YObject *receiver, YEvent *event);
    /// Return whether a filter of the application, or of `receiver`, has taken `event`.
    bool sendThroughApplicationEventFilters(YObject *receiver, YEvent *event);
    bool sendThroughObjectEventFilters(YObject *receiver, YEvent *event);

    /// YCoreApplication::sendPostedEvents() for the queue of `data`, the calling thread's record.
    static void sendPostedEvents(YObject *receiver, int type, YThreadData *data);
    /// YCoreApplication::removePostedEvents() for a caller that holds a YPostEventList::Locker on
    /// the queue of `data`. The events are deleted when that locker lets go.
    static void removePostedEvents_unlocked(YObject *receiver, int type, YThreadData *data);
    /// Deletes one queued timer or zero-timer event of `receiver` with this id.
    static void removePostedTimerEvent(YObject *receiver, int timerId);
    /// Takes `event`, which is being destroyed, out of the calling thread's queue.
    static void removePostedEvent(YEvent *event);

    int &argc;
    char **argv;
    uint applicationType = CoreType;
    YCoreApplication::EventFilter eventFilter = nullptr;
    bool inExec = false;
    bool aboutToQuitEmitted = false;
    /// Null until first asked for; guarded by the mutex pool's lock for this part.
    YString cachedDirPath;
    YString cachedFilePath;
    /// The newest first; guarded by the mutex pool's lock for this list.
    YList<YTranslator *> translators;

    static YThread *theMainThread;
    /// The main thread's dispatcher while there is an application object.
    static YAbstractEventDispatcher *eventDispatcher;
    /// Set by the GUI library.
    static bool is_app_running;
    static bool is_app_closing;
    static uint attribs;

private:
    /// Holds a reference: the object lets go of `threadData` before its private part is destroyed.
    YThreadData *const m_record;
};

} // namespace Tovrane
