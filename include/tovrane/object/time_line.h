#pragma once

#include <tovrane/object/object.h>

namespace Tovrane {

class YTimeLinePrivate;

/// Drives an animation. While it runs, it turns the time that passes into a value between 0 and 1,
/// shaped by a curve, and into a frame number, and emits a signal whenever either changes.
///
/// A time line is used in the thread it lives in, and runs on that thread's event loop. All times
/// are in ms.
class Y_CORE_EXPORT YTimeLine : public YObject {
    Y_META_OBJECT
    Y_META_PROPERTY(int, duration, read = duration, write = setDuration)
    Y_META_PROPERTY(int, updateInterval, read = updateInterval, write = setUpdateInterval)
    Y_META_PROPERTY(int, currentTime, read = currentTime, write = setCurrentTime)
    Y_META_PROPERTY(int, loopCount, read = loopCount, write = setLoopCount)
    Y_META_PROPERTY(Direction, direction, read = direction, write = setDirection)
    Y_META_PROPERTY(CurveShape, curveShape, read = curveShape, write = setCurveShape)
    Y_META_ENUM(Direction)
    Y_META_ENUM(CurveShape)
    Y_PRIVATE_PART(YTimeLinePrivate)

public:
    enum State : int { NotRunning, Paused, Running };
    enum Direction : int { Forward, Backward };
    enum CurveShape : int {
        EaseIn,    ///< slow at first, then steady
        EaseOut,   ///< steady, then slow at the end
        EaseInOut, ///< slow at both ends
        Linear,
        Sine,   ///< one whole wave, from 0 to 1 and back
        Cosine, ///< one whole wave, from 0.5 to 1, to 0 and back
    };

    static constexpr int DefaultDuration = 1000;
    /// The loop count of a time line that never finishes.
    static constexpr int LoopForever = 0;

    explicit YTimeLine(int duration = DefaultDuration, YObject *parent = nullptr);
    /// Stops a running time line.
    ~YTimeLine() override;

    /// Returns whether the time line is running, paused or not running.
    State state() const;

    /// The length of one loop. A value that is not above 0 is refused with a warning.
    int duration() const;
    void setDuration(int duration);

    /// How often the duration is run through; once at first.
    int loopCount() const;
    void setLoopCount(int count);

    /// The way the current time moves; forward at first. A running time line turns where it is.
    Direction direction() const;
    void setDirection(Direction direction);

    /// The frames for the values 0 and 1.
    int startFrame() const;
    void setStartFrame(int frame);
    int endFrame() const;
    void setEndFrame(int frame);
    void setFrameRange(int startFrame, int endFrame);

    /// The time between two updates, 40 at first. A change counts from the next start or
    /// resumption.
    int updateInterval() const;
    void setUpdateInterval(int interval);

    /// The curve of valueForTime(); EaseInOut at first.
    CurveShape curveShape() const;
    void setCurveShape(CurveShape shape);

    /// The position within the current loop, and its frame and value.
    int currentTime() const;
    int currentFrame() const { return frameForTime(currentTime()); }
    yreal currentValue() const { return valueForTime(currentTime()); }

    /// Returns the frame at `msec`: the distance from the start frame is cut to a whole number
    /// going forward, and rounded up going backward.
    int frameForTime(int msec) const;
    /// Returns the curve's value at `msec`, which is first limited to the duration.
    virtual yreal valueForTime(int msec) const;

    /// Runs from the current time, or from the beginning when that is the end.
    Y_SLOT void start();
    /// Runs on from the current time.
    Y_SLOT void resume();
    /// Stops running and keeps the current time.
    Y_SLOT void stop();
    /// Holds a running time line, or lets a paused one run on.
    Y_SLOT void setPaused(bool paused);
    /// Moves to `msec`, counted from the first loop. A running time line goes on from there.
    Y_SLOT void setCurrentTime(int msec);
    Y_SLOT void toggleDirection();

protected:
    Y_SIGNAL void valueChanged(yreal value);
    /// When a loop ends between two updates, its last frame is reported before the new one.
    Y_SIGNAL void frameChanged(int frame);
    Y_SIGNAL void stateChanged(YTimeLine::State state);
    /// The last loop has ended, and the time line has stopped.
    Y_SIGNAL void finished();

    void timerEvent(YTimerEvent *event) override;
};

} // namespace Tovrane
