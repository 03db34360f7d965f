#pragma once

#include <tovrane/object/abstract_event_dispatcher.h>

#include <memory>
#include <unordered_map>

#include <windows.h>

namespace Tovrane {

/// The timers of a Windows dispatcher. One of interval 0 runs on events that the dispatcher posts
/// to itself, one of a few ms on a multimedia timer whose ticks are posted too, and any other on a
/// window timer. None runs before there is a window.
class DispatcherTimers {
public:
    DispatcherTimers() = default;
    DispatcherTimers(const DispatcherTimers &) = delete;
    DispatcherTimers &operator=(const DispatcherTimers &) = delete;

    /// Starts the timers added so far, and from now on each as it is added.
    void attach(YObject *dispatcher, HWND window);

    /// Adds a timer unless Windows refuses it.
    void add(int id, int interval, YObject *object);
    /// Stops a timer, gives its id back, and returns whether there was one.
    bool remove(int id);
    /// Stops all timers, without looking at their objects.
    void clear();

    bool isEmpty() const { return m_timers.empty(); }
    bool contains(int id) const { return m_timers.contains(id); }
    /// The timers of `object` (null: all), oldest first.
    YList<YAbstractEventDispatcher::TimerInfo> list(const YObject *object = nullptr) const;

    /// Sends the timer's object an event, unless it is still handling the previous one.
    void fire(int id);
    /// Fires a timer of interval 0 and queues its next turn.
    void fireAndRepeat(int id);

private:
    struct Timer;

    std::shared_ptr<Timer> find(int id) const;
    bool start(Timer &timer);
    void stop(Timer &timer);

    /// Shared with a delivery in progress, whose handler may stop the timer or the dispatcher.
    std::unordered_map<int, std::shared_ptr<Timer>> m_timers;
    yuint64 m_addedCount = 0;
    YObject *m_dispatcher = nullptr;
    HWND m_window = nullptr;
};

} // namespace Tovrane
