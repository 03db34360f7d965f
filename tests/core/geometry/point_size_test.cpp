/*
 * Checks rounding, null and equality rules of points and sizes, scaling with an aspect ratio, and
 * vectors of points. Integer and real variants get the same input wherever they should agree. The
 * vector cases rely on the growth figures that the VectorData tests establish for elements of 8
 * and 16 bytes.
 */
#include <tovrane/core/size.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Tovrane {
namespace {

TEST(Point, ScalingRoundsHalvesUp)
{
    // The products are 1.5 and -1.5; halves go towards positive infinity, giving 2 and -1.
    EXPECT_EQ(YPoint(3, -3) * 0.5, YPoint(2, -1));
    EXPECT_EQ(YSize(5, 7) / 2, YSize(3, 4));
    EXPECT_EQ(YPointF(2.5, -2.5).toPoint(), YPoint(3, -2));
    EXPECT_EQ(YPoint(3, -4).manhattanLength(), 7);
}

TEST(Point, RealsAreNullByTheirBitsAndEqualWithinATolerance)
{
    EXPECT_TRUE(YPointF().isNull());
    // Negative zero compares equal to zero but has its sign bit set, so the point is not null.
    EXPECT_FALSE(YPointF(0, -0.0).isNull());
    EXPECT_EQ(YPointF(1, 1), YPointF(1 + 1e-13, 1));
    // The tolerance is relative, so nothing but zero itself matches a zero coordinate.
    EXPECT_NE(YPointF(1, 0), YPointF(1, 1e-300));
    EXPECT_EQ(YPoint(1, 2) + YPointF(0.5, 0), YPointF(1.5, 2));
}

TEST(Size, States)
{
    const struct {
        YSize size;
        // Null needs both sides to be 0, while a single 0 is enough for empty. A default-built
        // size is invalid and therefore empty, but not null.
        bool isNull, isEmpty, isValid;
    } cases[] = {{{}, false, true, false},
                 {{0, 0}, true, true, true},
                 {{0, 1}, false, true, true},
                 {{1, 1}, false, false, true}};
    for (const auto &c : cases) {
        const YSizeF real = c.size;
        const std::tuple expected(c.isNull, c.isEmpty, c.isValid);
        EXPECT_EQ(std::tuple(c.size.isNull(), c.size.isEmpty(), c.size.isValid()), expected);
        EXPECT_EQ(std::tuple(real.isNull(), real.isEmpty(), real.isValid()), expected);
    }
}

TEST(Size, Scaling)
{
    const struct {
        YSize size, target;
        Yx::AspectRatioMode mode;
        YSize scaled;
    } cases[] = {
        {{10, 20}, {30, 30}, Yx::IgnoreAspectRatio, {30, 30}},
        {{10, 20}, {30, 30}, Yx::KeepAspectRatio, {15, 30}},
        {{10, 20}, {30, 30}, Yx::KeepAspectRatioByExpanding, {30, 60}},
        {{20, 10}, {30, 30}, Yx::KeepAspectRatio, {30, 15}},
        {{0, 5}, {7, 9}, Yx::KeepAspectRatio, {7, 9}},
        {{1 << 30, 1 << 29}, {1 << 20, 1 << 30}, Yx::KeepAspectRatio, {1 << 20, 1 << 19}},
    };
    // Taken by value because scale() changes the size in place.
    for (auto c : cases) {
        YSizeF real = c.size;
        real.scale(c.target, c.mode);
        c.size.scale(c.target, c.mode);
        EXPECT_EQ(c.size, c.scaled);
        EXPECT_EQ(real, YSizeF(c.scaled));
    }

    YSize huge(1 << 20, 1);
    // The exact width would be 2^40, which is held at INT_MAX.
    huge.scale(1, 1 << 20, Yx::KeepAspectRatioByExpanding);
    EXPECT_EQ(huge, YSize(INT_MAX, 1 << 20));
}

TEST(PointVector, GrowsByTheRecordSizes)
{
    YVector<YPoint> points(3);
    EXPECT_EQ(points.count(YPoint()), 3);
    points.append({1, 1});
    EXPECT_EQ(points.capacity(), 5);

    YVector<YPointF> reals;
    std::vector<int> capacities;
    while (reals.size() < 16) {
        reals << YPointF(1, 0);
        // Notes the capacity only when it changes, which leaves the sequence of growth steps.
        if (capacities.empty() || capacities.back() != reals.capacity())
            capacities.push_back(reals.capacity());
    }
    EXPECT_EQ(capacities, (std::vector{1, 2, 3, 7, 15, 31}));
    EXPECT_TRUE(reals.contains({1 + 1e-13, 0}));
}

TEST(PointVector, EditsThroughTheMembersInTheLibrary)
{
    const YPoint a(1, 1), b(2, 2), c(3, 3);
    YVector<YPoint> points = YVector<YPoint>::fromList({a, b, c});
    EXPECT_EQ(*points.erase(points.begin() + 1), c);
    points.reserve(10);
    points += YVector<YPoint>().fill(b, 2);
    points.prepend(c);
    points.resize(4);
    points.squeeze();
    // The steps give {a, c}, {a, c, b, b}, {c, a, c, b, b} and, cut to four, {c, a, c, b}.
    EXPECT_EQ(points.toList(), (YList<YPoint>{c, a, c, b}));
    // Position 2 plus INT_MAX would overflow, so the length has to be limited to what is left.
    EXPECT_EQ(points.mid(2, INT_MAX), (YVector<YPoint>{c, b}));
    EXPECT_EQ(points.indexOf(c, 1), points.lastIndexOf(c));
}

} // namespace
} // namespace Tovrane
