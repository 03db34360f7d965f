#pragma once

#include <windows.h>

namespace Tovrane {

/// The invisible window through which Windows reports timers and sockets to a dispatcher.
class HiddenWindow {
public:
    class Client {
    public:
        /// Handles a timer or socket message that the application's filter has let pass.
        virtual void handleMessage(const MSG &message) = 0;

    protected:
        ~Client() = default;
    };

    HiddenWindow() = default;
    HiddenWindow(const HiddenWindow &) = delete;
    HiddenWindow &operator=(const HiddenWindow &) = delete;
    /// Any thread may destroy it, also when the window's own has ended.
    ~HiddenWindow();

    /// Makes the window in the calling thread. Warns and returns false when that fails.
    bool create(Client &client);

    /// Null until create() has succeeded.
    HWND handle() const { return m_handle; }

private:
    HWND m_handle = nullptr;
    HINSTANCE m_instance = nullptr;
    Client *m_client = nullptr;
};

} // namespace Tovrane
