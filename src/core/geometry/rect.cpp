/*
 * Answers containment, overlap, union and intersection for integer and floating-point rectangles
 * by reducing each rectangle to one span per axis. Negative extents are turned around while the
 * spans are built, so the shared templates need not care about direction. An integer span ends at
 * the last pixel inside, a floating-point one at the edge itself, which is why the two overlap
 * tests differ. The public methods check for null or zero-area rectangles before they compare
 * spans.
 */
#include <tovrane/core/rect.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Tovrane {
namespace {

/// The normalized edges of a rectangle along one axis.
template <class Number>
struct Span {
    Number low;
    Number high;

    // With `proper`, the other span must stay clear of both ends.
    bool holds(Span other, bool proper = false) const
    {
        return proper ? low < other.low && other.high < high
                      : low <= other.low && other.high <= high;
    }

    // The result also covers a gap between the two spans.
    Span operator|(Span other) const
    {
        return {std::min(low, other.low), std::max(high, other.high)};
    }
    // Disjoint spans give low > high: {0, 2} and {5, 8} yield {5, 2}. Callers rule that out first.
    Span operator&(Span other) const
    {
        return {std::max(low, other.low), std::min(high, other.high)};
    }
};

Span<int> spanOfEdges(int first, int last)
{
    // Edges one apart in reverse, such as 5 and 4, mean an empty span and are kept; 5 and 2 become
    // {2, 5}. The long long constant keeps the subtraction from overflowing at the smallest int.
    return last < first - 1LL ? Span{last, first} : Span{first, last};
}

Span<double> spanOfExtent(double origin, double extent)
{
    return extent < 0 ? Span{origin + extent, origin} : Span{origin, origin + extent};
}

Span<int> horizontal(const YRect &rect)
{
    return spanOfEdges(rect.left(), rect.right());
}

Span<int> vertical(const YRect &rect)
{
    return spanOfEdges(rect.top(), rect.bottom());
}

Span<double> horizontal(const YRectF &rect)
{
    return spanOfExtent(rect.x(), rect.width());
}

Span<double> vertical(const YRectF &rect)
{
    return spanOfExtent(rect.y(), rect.height());
}

template <class Rect, class Number>
Rect fromSpans(Span<Number> x, Span<Number> y)
{
    Rect rect;
    rect.setCoords(x.low, y.low, x.high, y.high);
    return rect;
}

/// Pixels at the edge belong to a rectangle, so sharing an edge is overlapping.
bool overlap(Span<int> a, Span<int> b)
{
    // {0, 4} and {4, 8} overlap, as both hold pixel 4.
    return a.low <= b.high && b.low <= a.high;
}

bool overlap(Span<double> a, Span<double> b)
{
    // Spans that merely touch, such as {0, 4} and {4, 8}, have no area in common and do not
    // overlap.
    return a.low < b.high && b.low < a.high;
}

bool hasArea(const YRectF &rect)
{
    const Span x = horizontal(rect);
    const Span y = vertical(rect);
    return x.low != x.high && y.low != y.high;
}

template <class Rect>
bool encloses(const Rect &outer, const Rect &inner, bool proper = false)
{
    return horizontal(outer).holds(horizontal(inner), proper)
           && vertical(outer).holds(vertical(inner), proper);
}

template <class Rect>
bool overlap(const Rect &a, const Rect &b)
{
    return overlap(horizontal(a), horizontal(b)) && overlap(vertical(a), vertical(b));
}

template <class Rect>
Rect unionOf(const Rect &a, const Rect &b)
{
    // A null operand adds nothing, not even its position. The other one is returned as it is,
    // without being normalized.
    if (a.isNull())
        return b;
    if (b.isNull())
        return a;
    return fromSpans<Rect>(horizontal(a) | horizontal(b), vertical(a) | vertical(b));
}

template <class Rect>
Rect intersectionOf(const Rect &a, const Rect &b)
{
    // Without this test, disjoint spans would come out reversed and pass for a rectangle with
    // negative extents.
    if (!a.intersects(b))
        return {};
    return fromSpans<Rect>(horizontal(a) & horizontal(b), vertical(a) & vertical(b));
}

} // namespace

void YRect::getRect(int *x, int *y, int *width, int *height) const
{
    // The parameters hide width() and height(), hence the explicit `this`.
    std::tie(*x, *y, *width, *height) = std::tuple(m_left, m_top, this->width(), this->height());
}

void YRect::getCoords(int *x1, int *y1, int *x2, int *y2) const
{
    std::tie(*x1, *y1, *x2, *y2) = std::tuple(m_left, m_top, m_right, m_bottom);
}

YRect YRect::normalized() const
{
    return fromSpans<YRect>(horizontal(*this), vertical(*this));
}

bool YRect::contains(const YPoint &point, bool proper) const
{
    // The point becomes a rectangle of one pixel. An empty span such as {5, 4} holds no pixel, so
    // no null check is needed.
    return encloses(*this, YRect(point, point), proper);
}

bool YRect::contains(const YRect &other, bool proper) const
{
    return !isNull() && !other.isNull() && encloses(*this, other, proper);
}

bool YRect::intersects(const YRect &other) const
{
    return !isNull() && !other.isNull() && overlap(*this, other);
}

YRect YRect::operator|(const YRect &other) const
{
    return unionOf(*this, other);
}

YRect YRect::operator&(const YRect &other) const
{
    return intersectionOf(*this, other);
}

void YRectF::setTopLeft(const YPointF &p)
{
    setLeft(p.x());
    setTop(p.y());
}

void YRectF::setTopRight(const YPointF &p)
{
    setRight(p.x());
    setTop(p.y());
}

void YRectF::setBottomLeft(const YPointF &p)
{
    setLeft(p.x());
    setBottom(p.y());
}

void YRectF::setBottomRight(const YPointF &p)
{
    setRight(p.x());
    setBottom(p.y());
}

void YRectF::getRect(double *x, double *y, double *width, double *height) const
{
    std::tie(*x, *y, *width, *height) = std::tuple(m_x, m_y, m_width, m_height);
}

void YRectF::getCoords(double *x1, double *y1, double *x2, double *y2) const
{
    std::tie(*x1, *y1, *x2, *y2) = std::tuple(left(), top(), right(), bottom());
}

YRectF YRectF::normalized() const
{
    // The extents change only their sign, because high - low could differ by rounding. An x of 10
    // with width -4 becomes 6 with width 4.
    return {horizontal(*this).low, vertical(*this).low, m_width < 0 ? -m_width : m_width,
            m_height < 0 ? -m_height : m_height};
}

bool YRectF::contains(const YPointF &point) const
{
    // The point is a rectangle without extent, and the comparison includes the edges, so points on
    // the right and bottom edges are inside too.
    return hasArea(*this) && encloses(*this, YRectF(point, YSizeF(0, 0)));
}

bool YRectF::contains(const YRectF &other) const
{
    return hasArea(*this) && hasArea(other) && encloses(*this, other);
}

bool YRectF::intersects(const YRectF &other) const
{
    return hasArea(*this) && hasArea(other) && overlap(*this, other);
}

YRectF YRectF::operator|(const YRectF &other) const
{
    return unionOf(*this, other);
}

YRectF YRectF::operator&(const YRectF &other) const
{
    return intersectionOf(*this, other);
}

YRect YRectF::toAlignedRect() const
{
    // Rounds outward to whole pixels. The last pixel lies one before the rounded-up edge: 1.2 to
    // 3.5 gives pixels 1 to 3, and a right edge of exactly 3 gives 2.
    return {YPoint(int(std::floor(left())), int(std::floor(top()))),
            YPoint(int(std::ceil(right()) - 1), int(std::ceil(bottom()) - 1))};
}

} // namespace Tovrane
