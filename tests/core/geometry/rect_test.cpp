/*
 * Checks integer and real rectangles side by side, since their edges differ: an integer rectangle
 * ends at its last pixel, left + width - 1, a real one at left + width. Typed tests run the same
 * body for both kinds and use only figures that hold for either. Plain tests cover what is
 * particular to one kind, such as the ends of the int range or rounding.
 */
#include <tovrane/core/rect.h>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Tovrane {
namespace {

TEST(Rect, EdgesAreTheLastPixelsInside)
{
    EXPECT_TRUE(YRect().isNull() && YRect().isEmpty());
    const YRect pixel(0, 0, 1, 1);
    EXPECT_EQ(pixel.bottomRight(), YPoint(0, 0));
    EXPECT_TRUE(pixel.contains(0, 0));
    // The third argument asks for a point strictly inside, and a single pixel consists of edges
    // only.
    EXPECT_FALSE(pixel.contains(0, 0, true));
    // The edges are 10 and 10 - 5 - 1 = 4; swapped, they span the pixels 4 to 10, which makes a
    // width of 7. The real rectangle below has edges 10 and 5 and keeps a width of 5.
    EXPECT_EQ(YRect(10, 0, -5, 1).normalized(), YRect(4, 0, 7, 1));
    EXPECT_EQ(YRectF(10, 0, -5, 1).normalized(), YRectF(5, 0, 5, 1));
}

TEST(Rect, EdgesAtTheEndsOfTheIntRangeDoNotOverflow)
{
    // The width of this rectangle does not fit an int, so the intersection must work on edges and
    // not on sizes.
    const YRect everything(YPoint(INT_MIN, INT_MIN), YPoint(INT_MAX, INT_MAX));
    const YRect corner(INT_MAX - 2, INT_MAX - 2, 3, 3);
    EXPECT_EQ(everything & corner, corner);
    // Adding both edges before halving would overflow.
    EXPECT_EQ(corner.center(), YPoint(INT_MAX - 1, INT_MAX - 1));
}

template <class Rect>
class RectTest : public testing::Test {};

using Rects = testing::Types<YRect, YRectF>;
TYPED_TEST_SUITE(RectTest, Rects);

TYPED_TEST(RectTest, SettingACornerKeepsTheOppositeOneAndMovingItKeepsTheSize)
{
    using Rect = TypeParam;
    using Point = decltype(Rect().center());
    // Each row pairs the two ways to place a corner with the getter of that corner and of the one
    // diagonally across, which setting must not move.
    const struct {
        void (Rect::*set)(const Point &);
        void (Rect::*move)(const Point &);
        Point (Rect::*corner)() const;
        Point (Rect::*opposite)() const;
    } cases[] = {
        {&Rect::setTopLeft, &Rect::moveTopLeft, &Rect::topLeft, &Rect::bottomRight},
        {&Rect::setTopRight, &Rect::moveTopRight, &Rect::topRight, &Rect::bottomLeft},
        {&Rect::setBottomLeft, &Rect::moveBottomLeft, &Rect::bottomLeft, &Rect::topRight},
        {&Rect::setBottomRight, &Rect::moveBottomRight, &Rect::bottomRight, &Rect::topLeft},
    };
    const Rect original(1, 2, 30, 41);
    const Point place(7, 11);
    for (const auto &c : cases) {
        Rect resized = original, moved = original;
        (resized.*c.set)(place);
        (moved.*c.move)(place);
        EXPECT_EQ((resized.*c.corner)(), place);
        EXPECT_EQ((resized.*c.opposite)(), (original.*c.opposite)());
        EXPECT_EQ((moved.*c.corner)(), place);
        EXPECT_EQ(moved.size(), original.size());
    }

    Rect rect = original;
    rect.moveCenter({100, 200});
    EXPECT_EQ(rect.center(), Point(100, 200));
    // The first two numbers shift the left and top edges, the last two the right and bottom ones:
    // the width becomes 30 - 1 + 3 = 32 and the height 41 - 2 + 5 = 44.
    EXPECT_EQ(original.adjusted(1, 2, 3, 5).translated(10, 20), Rect(12, 24, 32, 44));
}

TYPED_TEST(RectTest, ReportsItsOriginAndSizeAndItsEdges)
{
    using Rect = TypeParam;
    using Number = decltype(Rect().x());
    Rect rect;
    rect.setRect(1, 2, 3, 4);
    Number a, b, c, d;
    rect.getRect(&a, &b, &c, &d);
    EXPECT_EQ(std::vector({a, b, c, d}), std::vector<Number>({1, 2, 3, 4}));
    // For the same rectangle the far edges are 3 and 5 with integers but 4 and 6 with reals, so
    // the expectation is built from the getters.
    rect.getCoords(&a, &b, &c, &d);
    EXPECT_EQ(std::vector({a, b, c, d}),
              std::vector({rect.left(), rect.top(), rect.right(), rect.bottom()}));
    Rect same;
    same.setCoords(a, b, c, d);
    EXPECT_EQ(same, rect);
}

TYPED_TEST(RectTest, UnionIntersectionAndContainment)
{
    using Rect = TypeParam;
    const Rect square(0, 0, 10, 10);
    const struct {
        Rect other, united, intersected;
        bool isContained;
    } cases[] = {
        {square, square, square, true},
        {{2, 3, 4, 5}, square, {2, 3, 4, 5}, true},
        {{9, 5, 10, 10}, {0, 0, 19, 15}, {9, 5, 1, 5}, false},
        {{10, 0, 10, 10}, {0, 0, 20, 10}, {}, false},
        {{0, -10, 10, 10}, {0, -10, 10, 20}, {}, false},
        {{5, 5, 0, 0}, square, {}, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(square | c.other, c.united);
        EXPECT_EQ(c.other | square, c.united);
        EXPECT_EQ(square & c.other, c.intersected);
        EXPECT_EQ(c.other.intersects(square), !c.intersected.isNull());
        EXPECT_EQ(square.contains(c.other), c.isContained);
    }

    const Rect backwards(8, 8, -4, -4);
    // Negative sizes are normalized before they are intersected.
    EXPECT_EQ(square & backwards, backwards.normalized());
    EXPECT_TRUE(backwards.contains(6, 6));
}

TEST(RectF, EdgesAreInsideButAFlatRectangleHoldsNothing)
{
    EXPECT_TRUE(YRectF(0, 0, 10, 10).contains(10, 10));
    // The point lies on the line that the rectangle has shrunk to, and is still not contained.
    EXPECT_FALSE(YRectF(0, 0, 0, 5).contains(0, 1));
    EXPECT_FALSE(YRectF(0, 0, 10, 10).intersects(YRectF(5, 0, 0, 5)));
}

TEST(RectF, ConvertsToIntegers)
{
    const YRectF rect(0.5, -0.5, 1.5, 1.5);
    // toRect() rounds position and size separately: 0.5 to 1, -0.5 to 0 and 1.5 to 2.
    // toAlignedRect() instead takes the smallest whole rectangle around the edges 0.5 to 2 and
    // -0.5 to 1.
    EXPECT_EQ(rect.toRect(), YRect(1, 0, 2, 2));
    EXPECT_EQ(rect.toAlignedRect(), YRect(0, -1, 2, 2));
    EXPECT_EQ(YRectF(YRect(1, 2, 3, 4)).bottomRight(), YPointF(4, 6));
}

} // namespace
} // namespace Tovrane
