#include "object/events/dispatcher_sockets.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/core_application.h>

#include <bit>

#include <winsock2.h>

namespace Tovrane {
namespace {

/// By YSocketNotifier::Type.
constexpr struct {
    const char *name;
    long networkEvents;
} types[] = {
    {"Read", FD_READ | FD_CLOSE | FD_ACCEPT},
    {"Write", FD_WRITE | FD_CONNECT},
    {"Exception", FD_OOB},
};

} // namespace

void DispatcherSockets::attach(HWND window)
{
    m_window = window;
    for (const YSocketNotifier *notifier : list())
        select(notifier->socket());
}

void DispatcherSockets::add(YSocketNotifier *notifier)
{
    const int socket = notifier->socket();
    if (!m_notifiers[notifier->type()].insert_or_assign(socket, notifier).second) {
        yWarning("YSocketNotifier: Multiple socket notifiers for same socket %d and type %s",
                 socket, types[notifier->type()].name);
    }
    select(socket);
}

void DispatcherSockets::remove(YSocketNotifier *notifier)
{
    auto &notifiers = m_notifiers[notifier->type()];
    const auto found = notifiers.find(notifier->socket());
    if (found == notifiers.end() || found->second != notifier)
        return;
    notifiers.erase(found);
    select(notifier->socket());
}

std::vector<YSocketNotifier *> DispatcherSockets::list() const
{
    std::vector<YSocketNotifier *> all;
    for (const auto &notifiers : m_notifiers) {
        for (const auto &[socket, notifier] : notifiers)
            all.push_back(notifier);
    }
    return all;
}

void DispatcherSockets::activate(const MSG &message) const
{
    const uint networkEvent = WSAGETSELECTEVENT(message.lParam);
    if (!std::has_single_bit(networkEvent))
        return;

    for (std::size_t type = 0; type < m_notifiers.size(); ++type) {
        const auto found = m_notifiers[type].find(int(message.wParam));
        if ((types[type].networkEvents & networkEvent) && found != m_notifiers[type].end()) {
            YEvent event(YEvent::SocketActivation);
            YCoreApplication::sendEvent(found->second, &event);
            return;
        }
    }
}

void DispatcherSockets::select(int socket) const
{
    if (!m_window)
        return;
    long networkEvents = 0;
    for (std::size_t type = 0; type < m_notifiers.size(); ++type) {
        if (m_notifiers[type].contains(socket))
            networkEvents |= types[type].networkEvents;
    }
    WSAAsyncSelect(socket, m_window, networkEvents ? Message : 0, networkEvents);
}

} // namespace Tovrane
