#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/object/event.h>
#include <tovrane/object/event_loop.h>
#include <tovrane/object/private/windows_types.h>

namespace Tovrane {

class YCoreApplicationPrivate;
class YPostEventList;
class YTranslator;

/// The one application object of a process. It runs the main thread's event loop, and every event
/// of every thread is delivered through it: without it none is.
///
/// It is made and destroyed in the main thread and outlives the other threads' use of events.
/// postEvent(), removePostedEvents(), exit(), quit(), translate() and the library paths are
/// thread-safe. The members that send or process events work on the calling thread; the rest
/// belongs to the main thread.
class Y_CORE_EXPORT YCoreApplication : public YObject {
    Y_META_OBJECT
    Y_META_PROPERTY(YString, applicationName, read = applicationName, write = setApplicationName)
    Y_META_PROPERTY(YString, applicationVersion, read = applicationVersion,
                    write = setApplicationVersion)
    Y_META_PROPERTY(YString, organizationName, read = organizationName, write = setOrganizationName)
    Y_META_PROPERTY(YString, organizationDomain, read = organizationDomain,
                    write = setOrganizationDomain)
    Y_PRIVATE_PART(YCoreApplicationPrivate)

public:
    /// How translate() reads a source text that has no translation.
    enum Encoding { TranslationCodec, Utf8 };

    /// Two priorities of posted events; any int is one, and higher ones are delivered first.
    static constexpr int NormalPriority = 0;
    static constexpr int HighPriority = 1;

    /// Sees a socket or timer message first; true ends its handling with `*result`.
    using EventFilter = bool (*)(void *message, long *result);

    /// `argc` and `argv` must outlive the object.
    YCoreApplication(int &argc, char **argv);
    /// Runs the post routines and drops the main thread's storage values and queued events.
    ~YCoreApplication() override;

    /// The application object, or null.
    static YCoreApplication *instance() { return self; }

    /// Runs the main event loop and returns the code given to exit(), or -1 when it cannot run.
    static int exec();
    /// End all running loops of the main thread with `returnCode`, or 0.
    static void exit(int returnCode = 0);
    Y_SLOT static void quit();

    /// Work as the members of YEventLoop do, for the calling thread.
    static void processEvents(YEventLoop::ProcessEventsFlags flags = YEventLoop::AllEvents);
    static void processEvents(YEventLoop::ProcessEventsFlags flags, int maximumTime);
    /// Whether the calling thread's dispatcher has anything waiting.
    static bool hasPendingEvents();
    /// Flushes the main thread's dispatcher.
    static void flush();

    /// Deliver `event` to a `receiver` of the calling thread now, marked as coming from inside or
    /// from outside the process, and return whether it was handled.
    static bool sendEvent(YObject *receiver, YEvent *event);
    static bool sendSpontaneousEvent(YObject *receiver, YEvent *event);

    /// Queues `event`, which must come from `new`, for the receiver's thread and takes it over.
    static void postEvent(YObject *receiver, YEvent *event, int priority = NormalPriority);
    /// Delivers the calling thread's queued events for `receiver` (null: all) of `type` (0: all).
    static void sendPostedEvents(YObject *receiver = nullptr, int type = YEvent::None);
    /// Deletes the queued events of `type` (0: all) for `receiver` (null: the calling thread's).
    static void removePostedEvents(YObject *receiver, int type = YEvent::None);

    /// Takes every event through the application's filters, then the receiver's, to the receiver.
    /// It is called in the receiver's thread.
    virtual bool notify(YObject *receiver, YEvent *event);

    /// Stands in for the native event filter while none is set; returns false.
    virtual bool winEventFilter(MSG *message, long *result);
    /// Replaces the native event filter and returns the previous one.
    EventFilter setEventFilter(EventFilter filter);
    /// Clears `*result` and returns the native event filter's answer for `message`.
    bool filterEvent(void *message, long *result);

    /// Names that need no application object; empty until set.
    static YString organizationName();
    static void setOrganizationName(const YString &name);
    static YString organizationDomain();
    static void setOrganizationDomain(const YString &domain);
    static YString applicationName();
    static void setApplicationName(const YString &name);
    static YString applicationVersion();
    static void setApplicationVersion(const YString &version);

    /// The path of the executable, and of its directory. Without an application object they warn
    /// and are empty.
    static YString applicationFilePath();
    static YString applicationDirPath();
    /// The process id.
    static yint64 applicationPid();

    /// The values given to the constructor.
    static int argc();
    static char **argv();
    /// The process's command line in pieces, without the options that the GUI library consumes.
    static YStringList arguments();

    /// Sets or clears one of the GUI library's 32 attributes.
    static void setAttribute(int attribute, bool on = true);

    /// Whether the GUI library has yet to declare the application running.
    static bool startingUp();
    /// Whether the application object is being destroyed, or has been.
    static bool closingDown();

    /// The directories in which plug-ins are searched. At first, and again after the application
    /// object has gone: the installation's, the application's and those of "YX_PLUGIN_PATH".
    static YStringList libraryPaths();
    /// Replaces the library paths by `paths` as they are. Every factory loader scans the new ones.
    static void setLibraryPaths(const YStringList &paths);
    /// Put the canonical form of an existing directory in front, or remove it.
    static void addLibraryPath(const YString &path);
    static void removeLibraryPath(const YString &path);

    /// Add a translator, which stays the caller's, or remove it. The application object is sent a
    /// language change, except for the installation of an empty one.
    static void installTranslator(YTranslator *translator);
    static void removeTranslator(YTranslator *translator);

    /// The translation of `sourceText` by the newest translator that has one, or the text itself.
    /// With a `count` of 0 or more, "%n" in it becomes that number, and "%Ln" the number as the
    /// locale writes it.
    static YString translate(const char *context, const char *sourceText,
                             const char *disambiguation = nullptr,
                             Encoding encoding = TranslationCodec, int count = -1);

    // The earlier interface.

    /// Makes one pass that waits for an event.
    static void processOneEvent() { processEvents(YEventLoop::WaitForMoreEvents); }
    /// Runs a further loop in the main thread and returns its result.
    static int enter_loop();
    /// Ends the main thread's innermost loop with 0.
    static void exit_loop();
    /// The number of loops running in the main thread; -1 without an application object.
    static int loopLevel();

protected:
    /// For the GUI library, which calls the dispatcher's startingUp() itself.
    explicit YCoreApplication(YCoreApplicationPrivate &privatePart);

    /// Emitted when the main loop has ended.
    Y_SIGNAL void aboutToQuit();
    /// Never emitted on Windows.
    Y_SIGNAL void unixSignal(int);

    /// Quits on a quit event.
    bool event(YEvent *event) override;

    /// Called in the posting thread, with `queue` locked, when `receiver` has events waiting.
    /// Returns true when one of them stands for `event` too, and has then disposed of `event`:
    /// by YPostEventList::discard(), or by `delete` when its destructor posts nothing.
    virtual bool compressEvent(YEvent *event, YObject *receiver, YPostEventList *queue);

private:
    void init();
    bool notifyInternal(YObject *receiver, YEvent *event);

    static YCoreApplication *self;
};

/// The executable's name without its directory and ".exe". Needs an application object.
Y_CORE_EXPORT YString yAppName();

using YxPostRoutine = void (*)();

/// Adds a function to be called when the application object is destroyed. Thread-safe.
Y_CORE_EXPORT void yAddPostRoutine(YxPostRoutine routine);
/// Removes every registration of `routine`. Thread-safe.
Y_CORE_EXPORT void yRemovePostRoutine(YxPostRoutine routine);
/// Calls and forgets the post routines, newest first, until none is left.
Y_CORE_EXPORT void yx_call_post_routines();

} // namespace Tovrane
