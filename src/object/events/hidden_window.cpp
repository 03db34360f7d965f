#include "object/events/hidden_window.h"

#include "object/events/dispatcher_sockets.h"

#include <tovrane/core/global_static.h>
#include <tovrane/core/messages.h>
#include <tovrane/core/mutex.h>
#include <tovrane/object/core_application.h>
#include <tovrane/object/win_main.h>

#include <string>

namespace Tovrane {
namespace {

HiddenWindow::Client *clientOf(HWND window)
{
    return reinterpret_cast<HiddenWindow::Client *>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

LRESULT CALLBACK windowProcedure(HWND window, UINT type, WPARAM wParam, LPARAM lParam)
{
    if (type == WM_NCCREATE)
        return TRUE;
    if (type != WM_TIMER && type != DispatcherSockets::Message)
        return DefWindowProcW(window, type, wParam, lParam);

    YCoreApplication *application = YCoreApplication::instance();
    if (!application) {
        if (type == WM_TIMER)
            KillTimer(window, wParam);
        return 0;
    }

    MSG message{window, type, wParam, lParam, 0, {}};
    if (long result; application->filterEvent(&message, &result))
        return result;
    if (HiddenWindow::Client *client = clientOf(window))
        client->handleMessage(message);
    return 0;
}

/// The address keeps the classes of two copies of the library apart.
std::string className()
{
    return "YEventDispatcherWin32_Internal_Widget"
           + std::to_string(reinterpret_cast<yuintptr>(&windowProcedure));
}

/// Keeps a thread from unregistering the class just before another makes a window of it.
YMutex *classMutex()
{
    return yGlobalStatic([] { return new YMutex(YMutex::Recursive); });
}

} // namespace

HiddenWindow::~HiddenWindow()
{
    if (!m_handle)
        return;

    const YMutexLocker locker(classMutex());
    // The window has gone with its thread if that has ended, and its handle may be another's now.
    if (clientOf(m_handle) == m_client) {
        SetWindowLongPtrA(m_handle, GWLP_USERDATA, 0);
        DestroyWindow(m_handle);
    }
    // This fails, as it should, while another thread has a window of the class.
    UnregisterClassA(className().c_str(), m_instance);
}

bool HiddenWindow::create(Client &client)
{
    m_client = &client;
    m_instance = yWinAppInst();
    const std::string name = className();

    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = m_instance;
    windowClass.lpszClassName = name.c_str();

    const YMutexLocker locker(classMutex());
    RegisterClassA(&windowClass);
    m_handle = CreateWindowExA(0, name.c_str(), name.c_str(), 0, 0, 0, 0, 0, nullptr, nullptr,
                               m_instance, nullptr);
    if (!m_handle) {
        yWarning("YEventDispatcher: Failed to create YEventDispatcherWin32 internal window: %d\n",
                 int(GetLastError()));
        return false;
    }
    SetWindowLongPtrA(m_handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_client));
    return true;
}

} // namespace Tovrane
