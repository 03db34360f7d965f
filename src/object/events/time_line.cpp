#include <tovrane/object/time_line.h>

#include "windows/stopwatch.h"

#include <tovrane/core/messages.h>
#include <tovrane/object/event.h>
#include <tovrane/object/private/object_private.h>

#include <algorithm>
#include <cmath>

namespace Tovrane {
namespace {

/// The curves are defined with this value; more digits would move the borders between frames.
constexpr double pi = 3.14159265359;

constexpr int defaultUpdateInterval = 40;

double eased(double progress)
{
    return std::sin(progress * pi - pi / 2) / 2 + 0.5;
}

/// Follows eased() near the slow end, and blends into the straight line further from it.
double easedAtOneEnd(double progress, double distanceFromEnd)
{
    constexpr double blendOffset = 0.3;
    const double share = std::clamp(1 - 2 * distanceFromEnd + blendOffset, 0.0, 1.0);
    return eased(progress) * share + progress * (1 - share);
}

} // namespace

class YTimeLinePrivate : public YObjectPrivate {
    Y_PUBLIC_PART(YTimeLine)

public:
    bool isForward() const { return direction == YTimeLine::Forward; }

    void setState(YTimeLine::State newState)
    {
        if (std::exchange(state, newState) != newState)
            y_func()->stateChanged(newState);
    }

    void countFrom(int time)
    {
        startTime = time;
        stopwatch.restart();
    }

    void runFrom(int time)
    {
        timerId = y_func()->startTimer(updateInterval);
        countFrom(time);
        setState(YTimeLine::Running);
    }

    void halt(YTimeLine::State newState)
    {
        if (timerId)
            y_func()->killTimer(std::exchange(timerId, 0));
        setState(newState);
    }

    void moveTo(yint64 time);

    int startTime = 0; ///< the time at which `stopwatch` was started
    int duration = YTimeLine::DefaultDuration;
    int startFrame = 0;
    int endFrame = 0;
    int updateInterval = defaultUpdateInterval;
    int loopCount = 1;
    yint64 currentLoop = 0;
    int currentTime = 0;
    int timerId = 0;
    windows::Stopwatch stopwatch; ///< the tick count, which a change of the clock leaves alone
    YTimeLine::Direction direction = YTimeLine::Forward;
    YTimeLine::CurveShape curveShape = YTimeLine::EaseInOut;
    YTimeLine::State state = YTimeLine::NotRunning;
};

/// Makes `time`, which may lie in any loop, the current time and emits what follows from that.
void YTimeLinePrivate::moveTo(yint64 time)
{
    YTimeLine *const line = y_func();
    const yreal lastValue = line->currentValue();
    const int lastFrame = line->currentFrame();

    const yint64 elapsed = isForward() ? time : duration - time;
    const yint64 loop = elapsed / duration;
    const bool isFinished = loopCount != YTimeLine::LoopForever && loop >= loopCount;
    const bool entersLoop = loop != currentLoop && !isFinished;
    const int elapsedInLoop = isFinished ? duration : int(elapsed % duration);
    currentLoop = isFinished ? yint64(loopCount) - 1 : loop;
    currentTime = int(isForward() ? elapsedInLoop : yint64(duration) - elapsedInLoop);

    if (const yreal value = line->currentValue(); value != lastValue)
        line->valueChanged(value);
    if (const int frame = line->currentFrame(); frame != lastFrame) {
        const int crossedFrame = isForward() ? endFrame : startFrame;
        if (entersLoop && crossedFrame != frame)
            line->frameChanged(crossedFrame);
        line->frameChanged(frame);
    }
    if (isFinished && state == YTimeLine::Running) {
        line->stop();
        line->finished();
    }
}

YTimeLine::YTimeLine(int duration, YObject *parent) : YObject(*new YTimeLinePrivate, parent)
{
    setDuration(duration);
}

YTimeLine::~YTimeLine()
{
    if (state() == Running)
        stop();
}

YTimeLine::State YTimeLine::state() const
{
    return d_func()->state;
}

int YTimeLine::duration() const
{
    return d_func()->duration;
}

void YTimeLine::setDuration(int duration)
{
    if (duration <= 0) {
        yWarning("YTimeLine::setDuration: cannot set duration <= 0");
        return;
    }
    d_func()->duration = duration;
}

int YTimeLine::loopCount() const
{
    return d_func()->loopCount;
}

void YTimeLine::setLoopCount(int count)
{
    d_func()->loopCount = count;
}

YTimeLine::Direction YTimeLine::direction() const
{
    return d_func()->direction;
}

void YTimeLine::setDirection(Direction direction)
{
    d_func()->direction = direction;
    d_func()->countFrom(currentTime());
}

void YTimeLine::toggleDirection()
{
    setDirection(direction() == Forward ? Backward : Forward);
}

int YTimeLine::startFrame() const
{
    return d_func()->startFrame;
}

void YTimeLine::setStartFrame(int frame)
{
    d_func()->startFrame = frame;
}

int YTimeLine::endFrame() const
{
    return d_func()->endFrame;
}

void YTimeLine::setEndFrame(int frame)
{
    d_func()->endFrame = frame;
}

void YTimeLine::setFrameRange(int startFrame, int endFrame)
{
    setStartFrame(startFrame);
    setEndFrame(endFrame);
}

int YTimeLine::updateInterval() const
{
    return d_func()->updateInterval;
}

void YTimeLine::setUpdateInterval(int interval)
{
    d_func()->updateInterval = interval;
}

YTimeLine::CurveShape YTimeLine::curveShape() const
{
    return d_func()->curveShape;
}

void YTimeLine::setCurveShape(CurveShape shape)
{
    d_func()->curveShape = shape;
}

int YTimeLine::currentTime() const
{
    return d_func()->currentTime;
}

void YTimeLine::setCurrentTime(int msec)
{
    YTimeLinePrivate *const d = d_func();
    d->currentLoop = 0;
    d->countFrom(msec);
    d->moveTo(msec);
}

int YTimeLine::frameForTime(int msec) const
{
    const double distance = (double(endFrame()) - startFrame()) * valueForTime(msec);
    return int(startFrame() + (d_func()->isForward() ? std::trunc(distance) : std::ceil(distance)));
}

yreal YTimeLine::valueForTime(int msec) const
{
    const double time = std::clamp(msec, 0, duration());
    const double progress = time / duration();
    const double phase = time * pi * 2 / duration() - pi / 2;
    switch (curveShape()) {
    case EaseIn:
        return easedAtOneEnd(progress, progress);
    case EaseOut:
        return easedAtOneEnd(progress, 1 - progress);
    case EaseInOut:
        return eased(progress);
    case Sine:
        return (std::sin(phase) + 1) / 2;
    case Cosine:
        return (std::cos(phase) + 1) / 2;
    default:
        return progress;
    }
}

void YTimeLine::start()
{
    YTimeLinePrivate *const d = d_func();
    if (d->timerId) {
        yWarning("YTimeLine::start: already running");
        return;
    }
    const int beginning = d->isForward() ? 0 : d->duration;
    const int end = d->duration - beginning;
    const int time = d->currentTime == end ? beginning : d->currentTime;
    d->currentLoop = 0;
    d->runFrom(time);
    d->moveTo(time);
}

void YTimeLine::resume()
{
    if (d_func()->timerId) {
        yWarning("YTimeLine::resume: already running");
        return;
    }
    d_func()->runFrom(currentTime());
}

void YTimeLine::stop()
{
    d_func()->halt(NotRunning);
}

void YTimeLine::setPaused(bool paused)
{
    if (state() == NotRunning)
        yWarning("YTimeLine::setPaused: Not running");
    else if (paused)
        d_func()->halt(Paused);
    else if (state() == Paused)
        resume();
}

void YTimeLine::timerEvent(YTimerEvent *event)
{
    YTimeLinePrivate *const d = d_func();
    if (event->timerId() != d->timerId) {
        event->ignore();
        return;
    }
    event->accept();
    const yint64 elapsed = d->stopwatch.elapsed();
    d->moveTo(d->isForward() ? d->startTime + elapsed : d->startTime - elapsed);
}

} // namespace Tovrane
