#pragma once

#include <tovrane/object/socket_notifier.h>

#include <array>
#include <unordered_map>
#include <vector>

#include <windows.h>

namespace Tovrane {

/// The socket notifiers of a Windows dispatcher, at most one for each socket and type. Windows
/// reports their sockets by a message to the dispatcher's window, once there is one.
class DispatcherSockets {
public:
    static constexpr UINT Message = WM_USER;

    /// Watches the sockets added so far, and from now on each as it is added.
    void attach(HWND window);

    /// Adds `notifier`, in the place of another for the same socket and type.
    void add(YSocketNotifier *notifier);
    /// Removes `notifier`, unless another has taken its place.
    void remove(YSocketNotifier *notifier);

    /// All notifiers: for reading, then writing, then exceptions.
    std::vector<YSocketNotifier *> list() const;

    /// Activates the notifier that a `Message` is meant for, if there is one.
    void activate(const MSG &message) const;

private:
    void select(int socket) const;

    /// By type, and then by socket.
    std::array<std::unordered_map<int, YSocketNotifier *>, YSocketNotifier::Exception + 1>
        m_notifiers;
    HWND m_window = nullptr;
};

} // namespace Tovrane
