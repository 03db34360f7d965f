#include "object/events/dispatcher_timers.h"

#include "core/locks/once.h"
#include "windows/system_library.h"

#include <tovrane/core/system_error.h>
#include <tovrane/object/private/abstract_event_dispatcher_private.h>
#include <tovrane/object/private/core_application_private.h>

#include <algorithm>
#include <vector>

#include <mmsystem.h>

namespace Tovrane {

struct DispatcherTimers::Timer {
    const int id;
    const int interval;
    YObject *const object;
    const yuint64 age;
    /// The receiver of the posted ticks; null unless the timer has been started and not stopped.
    YObject *dispatcher = nullptr;
    UINT multimediaId = 0;
    bool isFiring = false;

    void sendEvent()
    {
        isFiring = true;
        YTimerEvent event(id);
        YCoreApplication::sendEvent(object, &event);
        isFiring = false;
    }

    void postZeroEvent() const { YCoreApplication::postEvent(dispatcher, new YZeroTimerEvent(id)); }

    /// Runs on a thread of the system.
    static void CALLBACK postTick(UINT multimediaId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
    {
        const auto *timer = reinterpret_cast<const Timer *>(user);
        if (multimediaId != 0)
            YCoreApplication::postEvent(timer->dispatcher, new YTimerEvent(timer->id));
    }
};

namespace {

/// Window timers cannot fire this often, in ms.
constexpr int longestMultimediaInterval = 10;
constexpr UINT multimediaResolution = 1;

struct MultimediaTimers {
    decltype(timeSetEvent) *start;
    decltype(timeKillEvent) *stop;
};

/// Returns null when this Windows has none.
const MultimediaTimers *multimediaTimers()
{
    static constinit MultimediaTimers functions{};
    static constinit Once once;
    once.run([] {
        functions = {
            windows::systemFunction<decltype(timeSetEvent)>("winmm.dll", "timeSetEvent"),
            windows::systemFunction<decltype(timeKillEvent)>("winmm.dll", "timeKillEvent")};
    });
    return functions.start && functions.stop ? &functions : nullptr;
}

} // namespace

void DispatcherTimers::attach(YObject *dispatcher, HWND window)
{
    m_dispatcher = dispatcher;
    m_window = window;
    for (const auto &[id, interval] : list())
        start(*m_timers.at(id));
}

void DispatcherTimers::add(int id, int interval, YObject *object)
{
    if (const auto replaced = m_timers.extract(id))
        stop(*replaced.mapped());

    auto timer = std::make_shared<Timer>(Timer{id, interval, object, m_addedCount++});
    if (!m_window || start(*timer))
        m_timers.emplace(id, std::move(timer));
}

bool DispatcherTimers::remove(int id)
{
    const auto removed = m_timers.extract(id);
    if (!removed)
        return false;

    Timer &timer = *removed.mapped();
    stop(timer);
    if (!YObjectPrivate::get(timer.object)->inThreadChange)
        YAbstractEventDispatcherPrivate::releaseTimerId(id);
    return true;
}

void DispatcherTimers::clear()
{
    for (const auto &[id, timer] : std::exchange(m_timers, {})) {
        stop(*timer);
        YAbstractEventDispatcherPrivate::releaseTimerId(id);
    }
}

YList<YAbstractEventDispatcher::TimerInfo> DispatcherTimers::list(const YObject *object) const
{
    std::vector<const Timer *> chosen;
    for (const auto &[id, timer] : m_timers) {
        if (!object || timer->object == object)
            chosen.push_back(timer.get());
    }
    std::ranges::sort(chosen, {}, &Timer::age);

    YList<YAbstractEventDispatcher::TimerInfo> infos;
    for (const Timer *timer : chosen)
        infos.append({timer->id, timer->interval});
    return infos;
}

void DispatcherTimers::fire(int id)
{
    const std::shared_ptr<Timer> timer = find(id);
    if (timer && !timer->isFiring)
        timer->sendEvent();
}

void DispatcherTimers::fireAndRepeat(int id)
{
    const std::shared_ptr<Timer> timer = find(id);
    if (!timer)
        return;
    timer->sendEvent();
    if (timer->dispatcher && timer->interval == 0)
        timer->postZeroEvent();
}

std::shared_ptr<DispatcherTimers::Timer> DispatcherTimers::find(int id) const
{
    const auto found = m_timers.find(id);
    return found == m_timers.end() ? nullptr : found->second;
}

bool DispatcherTimers::start(Timer &timer)
{
    timer.dispatcher = m_dispatcher;
    if (timer.interval == 0) {
        timer.postZeroEvent();
        return true;
    }
    if (timer.interval <= longestMultimediaInterval && multimediaTimers()) {
        // Synchronous killing keeps the callback from outliving the record.
        timer.multimediaId = multimediaTimers()->start(
            timer.interval, multimediaResolution, Timer::postTick,
            reinterpret_cast<DWORD_PTR>(&timer), TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
    }
    if (timer.multimediaId != 0 || SetTimer(m_window, timer.id, timer.interval, nullptr))
        return true;
    yErrnoWarning("YEventDispatcherWin32::registerTimer: Failed to create a timer");
    return false;
}

void DispatcherTimers::stop(Timer &timer)
{
    if (!timer.dispatcher)
        return;

    if (timer.multimediaId != 0)
        multimediaTimers()->stop(timer.multimediaId);
    if (timer.multimediaId != 0 || timer.interval == 0)
        YCoreApplicationPrivate::removePostedTimerEvent(timer.dispatcher, timer.id);
    else
        KillTimer(m_window, timer.id);
    timer.dispatcher = nullptr;
}

} // namespace Tovrane
