/*
 * Checks angles, lengths and intersections of lines in a coordinate system whose y axis points
 * down, so that north has a negative y. Most expectations are exact or within the fuzzy equality
 * of points; only the rounding test sets a tolerance of its own.
 */
#include <tovrane/core/line.h>

#include <gtest/gtest.h>

#include <cmath>

namespace Tovrane {
namespace {

const YLineF east(0, 0, 1, 0);
const YLineF north(0, 0, 0, -1);

TEST(Line, AnglesGrowCounterClockwiseWithYDown)
{
    EXPECT_EQ(east.angle(), 0);
    EXPECT_EQ(north.angle(), 90);
    EXPECT_EQ(YLineF(0, 0, -1, 0).angle(), 180);
    EXPECT_EQ(YLineF(0, 0, 0, 1).angle(), 270);
    EXPECT_EQ(east.angleTo(north), 90);
    EXPECT_EQ(north.angleTo(east), 270);
    // Unlike angleTo(), angle() with a line ignores the direction of turning and gives the smaller
    // angle.
    EXPECT_EQ(north.angle(east), 90);
    EXPECT_EQ(east.normalVector(), north);
    // The other line lies a hair clockwise of north, which must come out as 0 and not as nearly
    // 360.
    EXPECT_EQ(north.angleTo(YLineF(0, 0, 1e-14, -1)), 0);
    EXPECT_EQ(north.angleTo(YLineF()), 0);
}

TEST(Line, OppositeLinesAre180DegreesApartDespiteRounding)
{
    for (int y = 1; y < 50; ++y) {
        // A cosine computed for such pairs can round to just beyond 1 or -1, where std::acos gives
        // NaN, and EXPECT_NEAR fails for NaN.
        EXPECT_NEAR(YLineF(0, 0, 1, y).angle(YLineF(0, 0, -1, -y)), 180, 1e-5) << y;
        EXPECT_NEAR(YLineF(0, 0, 1, y).angle(YLineF(0, 0, 1, y)), 0, 1e-5) << y;
    }
}

TEST(Line, LengthAndAngleAreSetAboutTheFirstPoint)
{
    YLineF line(1, 1, 4, 5);
    // The offset (3, 4) has length 5, so length 10 doubles it to (6, 8), counted from (1, 1).
    line.setLength(10);
    EXPECT_EQ(line, YLineF(1, 1, 7, 9));
    line.setAngle(90);
    EXPECT_EQ(line, YLineF(1, 1, 1, -9));
    EXPECT_EQ(YLineF::fromPolar(2, 30), YLineF(0, 0, std::sqrt(3.0), -1));
    EXPECT_EQ(YLineF(1, 1, 4, 5).unitVector(), YLineF(1, 1, 1.6, 1.8));

    YLineF null(1, 1, 1, 1);
    // A line without length has no direction to stretch along and stays as it is.
    null.setLength(5);
    EXPECT_EQ(null.toLine(), YLine(1, 1, 1, 1));
}

TEST(Line, Intersection)
{
    const YPointF untouched(9, 9);
    const struct {
        YLineF other;
        YLineF::IntersectType type;
        YPointF point;
    } cases[] = {
        {{1, -1, 1, 1}, YLineF::BoundedIntersection, {1, 0}},
        {{2, 0, 2, 1}, YLineF::BoundedIntersection, {2, 0}},
        {{3, -1, 3, 1}, YLineF::UnboundedIntersection, {3, 0}},
        {{1, 1, 1, 2}, YLineF::UnboundedIntersection, {1, 0}},
        {{0, 1, 2, 1}, YLineF::NoIntersection, untouched},
        {{0, 0, 1, yInf()}, YLineF::NoIntersection, untouched},
    };
    const YLineF line(0, 0, 2, 0);
    for (const auto &c : cases) {
        // Starting from a marker value shows that the point is left alone when there is no
        // intersection.
        YPointF point = untouched;
        EXPECT_EQ(line.intersect(c.other, &point), c.type);
        EXPECT_EQ(point, c.point);
        EXPECT_EQ(c.other.intersect(line, nullptr), c.type);
    }
}

} // namespace
} // namespace Tovrane
