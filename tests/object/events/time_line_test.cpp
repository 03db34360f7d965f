/*
 * Checks the curves of a time line, its rounding of frames and the signals it sends as it runs,
 * loops, pauses and ends. LoggedLine joins its signals into one string, so a test compares their
 * order too. Some tests move the time by hand with setCurrentTime(), which makes the log exact;
 * others let the line run through processUntil().
 */
#include "support/events.h"
#include "support/messages.h"

#include <tovrane/object/time_line.h>
#include <tovrane/object/variant.h>

#include <climits>

using namespace Tovrane;
using namespace Tovrane::test;

namespace {

/// A linear time line over the frames 0 to 100 that writes its signals down.
class LoggedLine : public YTimeLine {
    Y_META_OBJECT

public:
    explicit LoggedLine(int duration) : YTimeLine(duration)
    {
        setCurveShape(Linear);
        setFrameRange(0, 100);
        setUpdateInterval(1);
        connect(this, SIGNAL(frameChanged(int)), SLOT(logFrame(int)));
        connect(this, SIGNAL(stateChanged(YTimeLine::State)), SLOT(logState(YTimeLine::State)));
        connect(this, SIGNAL(finished()), SLOT(logEnd()));
    }
    // Stops the line while the slots and m_log still exist, as the base destructor runs after they
    // are gone.
    ~LoggedLine() override { stop(); }

    std::string take() { return std::exchange(m_log, {}); }

private:
    Y_SLOT void logFrame(int frame) { m_log += "frame " + std::to_string(frame) + ";"; }
    Y_SLOT void logState(YTimeLine::State state)
    {
        m_log += "state " + std::to_string(state) + ";";
    }
    Y_SLOT void logEnd() { m_log += "finished;"; }

    std::string m_log;
};

constexpr int hour = 3'600'000;

} // namespace

TEST(TimeLine, FollowsItsCurve)
{
    // With a duration of 1000, EaseInOut at 250 is (1 - cos(0.25 pi)) / 2 = 0.146447. EaseIn at
    // 400 is halfway between that formula, 0.345492, and the linear 0.4. Times outside the line
    // give the value at its nearer end.
    const struct {
        YTimeLine::CurveShape shape;
        int time;
        double value;
    } cases[] = {
        {YTimeLine::Linear, 250, 0.25},      {YTimeLine::Linear, 2000, 1},
        {YTimeLine::Linear, -5, 0},          {YTimeLine::EaseInOut, 250, 0.146447},
        {YTimeLine::EaseIn, 100, 0.024472},  {YTimeLine::EaseIn, 400, 0.372746},
        {YTimeLine::EaseIn, 700, 0.7},       {YTimeLine::EaseOut, 300, 0.3},
        {YTimeLine::EaseOut, 900, 0.975528}, {YTimeLine::Sine, 500, 1},
        {YTimeLine::Cosine, 0, 0.5},         {YTimeLine::Cosine, 750, 0},
    };
    YTimeLine line;
    for (const auto &[shape, time, value] : cases) {
        ASSERT_TRUE(line.setProperty("curveShape", int(shape)));
        EXPECT_NEAR(line.valueForTime(time), value, 1e-6) << shape << " at " << time;
    }
}

TEST(TimeLine, RoundsFramesByItsDirection)
{
    LoggedLine line(1000);
    // The value 0.999 of 100 frames is 99.9, which is rounded down going forward and up going
    // backward.
    EXPECT_EQ(line.frameForTime(999), 99);
    line.toggleDirection();
    EXPECT_EQ(line.frameForTime(999), 100);
    // The span of these frames does not fit an int, so int arithmetic would overflow here.
    line.setFrameRange(INT_MIN, INT_MAX);
    EXPECT_EQ(line.frameForTime(1000), INT_MAX);
}

TEST(TimeLine, LoopsAndFinishes)
{
    Application application;
    LoggedLine line(1000);
    Slot values;
    values.listenTo(&line, SIGNAL(valueChanged(yreal)));
    line.setLoopCount(2);
    line.start();
    // Time 1500 lies in the second loop: the line reports frame 100 for the end of the first loop,
    // then frame 50, but emits valueChanged() once. Time 2500 is past both loops and ends the line
    // at 1000.
    for (const int time : {990, 1500, 2500})
        line.setCurrentTime(time);
    EXPECT_EQ(line.take(), "state 2;frame 99;frame 100;frame 50;frame 100;state 0;finished;");
    EXPECT_EQ(line.currentTime(), 1000);
    EXPECT_EQ(values.calls, 3);

    line.start();
    EXPECT_EQ(line.take(), "state 2;frame 0;");
}

TEST(TimeLine, RunsBackwardToItsEnd)
{
    Application application;
    LoggedLine line(30);
    line.setDirection(YTimeLine::Backward);
    line.start();
    EXPECT_EQ(line.take(), "state 2;frame 100;");
    ASSERT_TRUE(processUntil([&] { return line.state() == YTimeLine::NotRunning; }));
    // The frames in between depend on timing, so just the end of the log is compared.
    EXPECT_TRUE(line.take().ends_with("frame 0;state 0;finished;"));
}

TEST(TimeLine, GoesOnFromWhereItWasPutOrPaused)
{
    Application application;
    LoggedLine line(2 * hour);
    const auto advances = [&] {
        const int before = line.currentTime();
        // Any change ends the wait, and the second condition then rejects a line that jumped back
        // to an earlier time.
        return processUntil([&] { return line.currentTime() != before; })
               && line.currentTime() > before;
    };
    line.start();
    line.setCurrentTime(hour);
    EXPECT_TRUE(advances());
    line.setPaused(true);
    EXPECT_EQ(line.state(), YTimeLine::Paused);
    line.setPaused(false);
    EXPECT_TRUE(advances());
}

TEST(TimeLine, WarnsOfMisuse)
{
    Application application;
    MessageCatcher catcher;
    YTimeLine line(0);
    EXPECT_EQ(line.duration(), 1000);
    line.setPaused(true);
    line.start();
    line.start();
    line.resume();
    EXPECT_EQ(catcher.take(),
              (Messages{"YTimeLine::setDuration: cannot set duration <= 0",
                        "YTimeLine::setPaused: Not running", "YTimeLine::start: already running",
                        "YTimeLine::resume: already running"}));
}

#include "time_line_test.meta.inc"
