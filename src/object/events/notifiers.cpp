#include <tovrane/object/socket_notifier.h>
#include <tovrane/object/win_event_notifier.h>

#include <tovrane/core/messages.h>
#include <tovrane/object/event.h>
#include <tovrane/object/private/event_dispatcher_win32.h>
#include <tovrane/object/private/object_private.h>
#include <tovrane/object/private/thread_data.h>

namespace Tovrane {
namespace {

YThreadData *recordOf(const YObject *notifier)
{
    return YObjectPrivate::get(notifier)->threadData;
}

/// Queues the call that enables a notifier again. It travels with the notifier to its new thread.
void enableAfterThreadChange(YObject *notifier)
{
    YMetaObject::invokeMethod(notifier, "setEnabled", Yx::QueuedConnection, Y_ARGUMENT(bool, true));
}

} // namespace

YSocketNotifier::YSocketNotifier(int socket, Type type, YObject *parent)
    : YObject(parent), m_socket(socket), m_type(type)
{
    if (socket < 0)
        yWarning("YSocketNotifier: Invalid socket specified");
    if (!recordOf(this)->eventDispatcher)
        yWarning("YSocketNotifier: Can only be used with threads started with YThread");
    changeState(true);
}

YSocketNotifier::YSocketNotifier(int socket, Type type, YObject *parent, const char *name)
    : YSocketNotifier(socket, type, parent)
{
    setObjectName(YString::fromAscii(name));
}

YSocketNotifier::~YSocketNotifier()
{
    changeState(false);
}

void YSocketNotifier::setEnabled(bool enable)
{
    if (m_socket >= 0)
        changeState(enable);
}

void YSocketNotifier::changeState(bool enable)
{
    if (enable == m_isEnabled)
        return;
    m_isEnabled = enable;

    YAbstractEventDispatcher *dispatcher = recordOf(this)->eventDispatcher;
    if (dispatcher && enable)
        dispatcher->registerSocketNotifier(this);
    else if (dispatcher)
        dispatcher->unregisterSocketNotifier(this);
}

bool YSocketNotifier::event(YEvent *event)
{
    if (event->type() == YEvent::ThreadChange && m_isEnabled) {
        enableAfterThreadChange(this);
        changeState(false);
    }
    YObject::event(event);
    if (event->type() != YEvent::SocketActivation)
        return false;
    activated(m_socket);
    return true;
}

YWinEventNotifier::YWinEventNotifier(YObject *parent) : YObject(parent) {}

YWinEventNotifier::YWinEventNotifier(HANDLE handle, YObject *parent)
    : YObject(parent), m_handle(handle)
{
    setEnabled(true);
}

YWinEventNotifier::~YWinEventNotifier()
{
    setEnabled(false);
}

void YWinEventNotifier::setHandle(HANDLE handle)
{
    setEnabled(false);
    m_handle = handle;
}

void YWinEventNotifier::setEnabled(bool enable)
{
    if (enable == m_isEnabled)
        return;

    auto *dispatcher = yObjectCast<YEventDispatcherWin32 *>(recordOf(this)->eventDispatcher);
    if (!dispatcher) {
        m_isEnabled = false;
    } else if (enable) {
        m_isEnabled = dispatcher->registerEventNotifier(this);
    } else {
        dispatcher->unregisterEventNotifier(this);
        // The dispatcher refuses a call from another thread, and goes on watching.
        m_isEnabled = recordOf(this) != YThreadData::currentIfAny();
    }
}

bool YWinEventNotifier::event(YEvent *event)
{
    if (event->type() == YEvent::ThreadChange && m_isEnabled) {
        enableAfterThreadChange(this);
        setEnabled(false);
    }
    YObject::event(event);
    if (event->type() != YEvent::HandleActivation)
        return false;
    activated(m_handle);
    return true;
}

} // namespace Tovrane
