#include "support/events.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace Tovrane::test {

bool processUntil(const std::function<bool()> &done)
{
    constexpr DWORD limit = 30'000;
    for (const DWORD start = GetTickCount(); !done(); Sleep(1)) {
        if (GetTickCount() - start > limit)
            return false;
        YCoreApplication::processEvents();
    }
    return true;
}

void runInThreadOf(YObject *object, const std::function<void()> &work)
{
    auto *slot = new Slot(work);
    slot->moveToThread(object->thread());
    EXPECT_TRUE(YMetaObject::invokeMethod(slot, "call", Yx::BlockingQueuedConnection));
    slot->deleteLater();
}

void Slot::listenTo(const YObject *sender, const char *signal, Yx::ConnectionType type)
{
    EXPECT_TRUE(connect(sender, signal, SLOT(call()), type));
}

void Slot::call()
{
    calls.ref();
    if (action)
        action();
}

bool Receiver::event(YEvent *event)
{
    types.push_back(event->type());
    if (onEvent)
        onEvent(event);
    return YObject::event(event);
}

Thread::~Thread()
{
    quit();
    wait();
}

void Thread::run()
{
    if (work)
        work();
    else
        exec();
}

} // namespace Tovrane::test
