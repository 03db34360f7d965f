#pragma once

#include "support/application.h"

#include <tovrane/object/thread.h>

#include <functional>
#include <vector>

namespace Tovrane::test {

/// Processes the calling thread's events until `done` holds. Returns false if that takes too long.
bool processUntil(const std::function<bool()> &done);

/// Runs `work` in the thread of `object`, which must be running its event loop, and waits for it.
void runInThreadOf(YObject *object, const std::function<void()> &work);

/// Counts the calls of its slot, and runs `action` on each.
class Slot : public YObject {
    Y_META_OBJECT

public:
    explicit Slot(std::function<void()> action = {}) : action(std::move(action)) {}

    /// Connects a SIGNAL() of `sender` to the slot.
    void listenTo(const YObject *sender, const char *signal,
                  Yx::ConnectionType type = Yx::DirectConnection);

    Y_SLOT void call();

    std::function<void()> action;
    YAtomicInt calls;
};

/// Records the types of its events, and shows each to `onEvent` before handling it as usual.
class Receiver : public YObject {
public:
    using YObject::YObject;

    bool event(YEvent *event) override;

    std::vector<int> types;
    std::function<void(YEvent *)> onEvent;
};

/// Runs `work`, or without it an event loop. It ends that loop and waits when it is destroyed.
class Thread : public YThread {
public:
    explicit Thread(std::function<void()> work = {}) : work(std::move(work)) {}
    ~Thread() override;

    using YThread::exec;
    using YThread::setTerminationEnabled;

    std::function<void()> work;

private:
    void run() override;
};

} // namespace Tovrane::test
