#pragma once

#include <tovrane/core/point.h>
#include <tovrane/core/size.h>

namespace Tovrane {

/// A rectangle of whole pixels, kept as its four edges. A plain value; by default null.
///
/// The right and bottom edges are the last column and row inside it: right = left + width - 1. The
/// width or height may be negative; tests, unions and intersections then use the normalized edges.
class Y_CORE_EXPORT YRect {
public:
    constexpr YRect() = default;
    constexpr YRect(int x, int y, int width, int height) { setRect(x, y, width, height); }
    constexpr YRect(const YPoint &topLeft, const YSize &size)
        : YRect(topLeft.x(), topLeft.y(), size.width(), size.height())
    {}
    constexpr YRect(const YPoint &topLeft, const YPoint &bottomRight)
        : m_left(topLeft.x()), m_top(topLeft.y()), m_right(bottomRight.x()),
          m_bottom(bottomRight.y())
    {}

    /// Return whether width and height are both 0, whether one is below 1, and whether none is.
    constexpr bool isNull() const { return m_right + 1LL == m_left && m_bottom + 1LL == m_top; }
    constexpr bool isEmpty() const { return m_left > m_right || m_top > m_bottom; }
    constexpr bool isValid() const { return !isEmpty(); }

    /// Return an edge.
    constexpr int left() const { return m_left; }
    constexpr int top() const { return m_top; }
    constexpr int right() const { return m_right; }
    constexpr int bottom() const { return m_bottom; }
    constexpr int x() const { return m_left; }
    constexpr int y() const { return m_top; }

    /// Return a reference to an edge.
    constexpr int &rLeft() { return m_left; }
    constexpr int &rTop() { return m_top; }
    constexpr int &rRight() { return m_right; }
    constexpr int &rBottom() { return m_bottom; }

    /// Return the extent.
    constexpr int width() const { return int(m_right + 1LL - m_left); }
    constexpr int height() const { return int(m_bottom + 1LL - m_top); }
    constexpr YSize size() const { return {width(), height()}; }

    /// Return a corner.
    constexpr YPoint topLeft() const { return {m_left, m_top}; }
    constexpr YPoint topRight() const { return {m_right, m_top}; }
    constexpr YPoint bottomLeft() const { return {m_left, m_bottom}; }
    constexpr YPoint bottomRight() const { return {m_right, m_bottom}; }

    /// Returns the middle between the edges, truncated towards zero.
    constexpr YPoint center() const
    {
        return {int((yint64(m_left) + m_right) / 2), int((yint64(m_top) + m_bottom) / 2)};
    }

    /// Set an edge or a corner; the opposite edges stay, so the size changes.
    constexpr void setLeft(int left) { m_left = left; }
    constexpr void setTop(int top) { m_top = top; }
    constexpr void setRight(int right) { m_right = right; }
    constexpr void setBottom(int bottom) { m_bottom = bottom; }
    constexpr void setX(int x) { m_left = x; }
    constexpr void setY(int y) { m_top = y; }
    constexpr void setTopLeft(const YPoint &p) { setCoords(p.x(), p.y(), m_right, m_bottom); }
    constexpr void setTopRight(const YPoint &p) { setCoords(m_left, p.y(), p.x(), m_bottom); }
    constexpr void setBottomLeft(const YPoint &p) { setCoords(p.x(), m_top, m_right, p.y()); }
    constexpr void setBottomRight(const YPoint &p) { setCoords(m_left, m_top, p.x(), p.y()); }

    /// Set the extent; the top left corner stays.
    constexpr void setWidth(int width) { m_right = int(m_left - 1LL + width); }
    constexpr void setHeight(int height) { m_bottom = int(m_top - 1LL + height); }
    constexpr void setSize(const YSize &size) { *this = {topLeft(), size}; }

    /// Move the rectangle so that an edge or a corner lies at the given place; the size stays.
    constexpr void moveLeft(int left) { shift(yint64(left) - m_left, 0); }
    constexpr void moveTop(int top) { shift(0, yint64(top) - m_top); }
    constexpr void moveRight(int right) { shift(yint64(right) - m_right, 0); }
    constexpr void moveBottom(int bottom) { shift(0, yint64(bottom) - m_bottom); }
    constexpr void moveTo(int x, int y) { moveTopLeft({x, y}); }
    constexpr void moveTo(const YPoint &p) { moveTopLeft(p); }
    constexpr void moveTopLeft(const YPoint &p) { shift(topLeft(), p); }
    constexpr void moveTopRight(const YPoint &p) { shift(topRight(), p); }
    constexpr void moveBottomLeft(const YPoint &p) { shift(bottomLeft(), p); }
    constexpr void moveBottomRight(const YPoint &p) { shift(bottomRight(), p); }

    /// Moves the rectangle so that its middle lies at `p`; the size stays.
    constexpr void moveCenter(const YPoint &p)
    {
        moveTo(p.x() - (width() - 1) / 2, p.y() - (height() - 1) / 2);
    }

    /// Move the rectangle by an offset.
    constexpr void translate(int dx, int dy) { shift(dx, dy); }
    constexpr void translate(const YPoint &offset) { shift(offset.x(), offset.y()); }
    constexpr void moveBy(int dx, int dy) { translate(dx, dy); }
    constexpr void moveBy(const YPoint &offset) { translate(offset); }

    /// Return a copy that is moved by an offset.
    constexpr YRect translated(int dx, int dy) const { return adjusted(dx, dy, dx, dy); }
    constexpr YRect translated(const YPoint &p) const { return translated(p.x(), p.y()); }

    /// Add the values to the left, top, right and bottom edge.
    constexpr void adjust(int dx1, int dy1, int dx2, int dy2)
    {
        *this = adjusted(dx1, dy1, dx2, dy2);
    }
    constexpr void addCoords(int dx1, int dy1, int dx2, int dy2) { adjust(dx1, dy1, dx2, dy2); }

    /// Returns a copy with the values added to the left, top, right and bottom edge.
    constexpr YRect adjusted(int dx1, int dy1, int dx2, int dy2) const
    {
        return {topLeft() + YPoint(dx1, dy1), bottomRight() + YPoint(dx2, dy2)};
    }

    /// Write and read the rectangle as origin and size.
    constexpr void setRect(int x, int y, int width, int height)
    {
        m_left = x;
        m_top = y;
        setWidth(width);
        setHeight(height);
    }
    void getRect(int *x, int *y, int *width, int *height) const;
    void rect(int *x, int *y, int *width, int *height) const { getRect(x, y, width, height); }

    /// Write and read the rectangle as its edges.
    constexpr void setCoords(int x1, int y1, int x2, int y2)
    {
        *this = {YPoint(x1, y1), YPoint(x2, y2)};
    }
    void getCoords(int *x1, int *y1, int *x2, int *y2) const;
    void coords(int *x1, int *y1, int *x2, int *y2) const { getCoords(x1, y1, x2, y2); }

    /// Return a copy whose edges are swapped on each axis with a negative extent.
    YRect normalized() const;
    YRect normalize() const { return normalized(); }

    /// Return whether a point lies in the rectangle; if `proper`, not on its edge.
    bool contains(const YPoint &point, bool proper = false) const;
    bool contains(int x, int y, bool proper = false) const { return contains({x, y}, proper); }

    /// Returns whether `other` lies in the rectangle; if `proper`, without touching its edge. A
    /// null rectangle neither contains nor is contained.
    bool contains(const YRect &other, bool proper = false) const;

    /// Returns whether the rectangles overlap. A null rectangle overlaps nothing.
    bool intersects(const YRect &other) const;

    /// Return the smallest rectangle that holds both; a null rectangle does not count.
    YRect operator|(const YRect &other) const;
    YRect united(const YRect &other) const { return *this | other; }
    YRect unite(const YRect &other) const { return *this | other; }
    YRect &operator|=(const YRect &other) { return *this = *this | other; }

    /// Return the overlap of both, or the null rectangle.
    YRect operator&(const YRect &other) const;
    YRect intersected(const YRect &other) const { return *this & other; }
    YRect intersect(const YRect &other) const { return *this & other; }
    YRect &operator&=(const YRect &other) { return *this = *this & other; }

    friend constexpr bool operator==(const YRect &, const YRect &) = default;

private:
    // The distance between two places need not fit an int.
    constexpr void shift(yint64 dx, yint64 dy)
    {
        setCoords(int(m_left + dx), int(m_top + dy), int(m_right + dx), int(m_bottom + dy));
    }
    constexpr void shift(YPoint from, YPoint to)
    {
        shift(yint64(to.x()) - from.x(), yint64(to.y()) - from.y());
    }

    int m_left = 0;
    int m_top = 0;
    int m_right = -1;
    int m_bottom = -1;
};

/// A rectangle in real coordinates, kept as origin and size. A plain value; by default null.
///
/// Here right = left + width. The width or height may be negative; tests, unions and intersections
/// then use the normalized edges. A rectangle without width or height contains and meets nothing.
class Y_CORE_EXPORT YRectF {
public:
    constexpr YRectF() = default;
    constexpr YRectF(double x, double y, double width, double height)
        : m_x(x), m_y(y), m_width(width), m_height(height)
    {}
    constexpr YRectF(const YPointF &topLeft, const YSizeF &size)
        : YRectF(topLeft.x(), topLeft.y(), size.width(), size.height())
    {}
    constexpr YRectF(const YPointF &topLeft, const YPointF &bottomRight)
    {
        setCoords(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
    }
    constexpr YRectF(const YRect &rect) : YRectF(rect.topLeft(), rect.size()) {}

    /// Return whether width and height are both 0, whether one is at most 0, and whether both are
    /// above 0.
    constexpr bool isNull() const { return m_width == 0 && m_height == 0; }
    constexpr bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    constexpr bool isValid() const { return m_width > 0 && m_height > 0; }

    /// Return an edge.
    constexpr double left() const { return m_x; }
    constexpr double top() const { return m_y; }
    constexpr double right() const { return m_x + m_width; }
    constexpr double bottom() const { return m_y + m_height; }
    constexpr double x() const { return m_x; }
    constexpr double y() const { return m_y; }

    /// Return the extent.
    constexpr double width() const { return m_width; }
    constexpr double height() const { return m_height; }
    constexpr YSizeF size() const { return {m_width, m_height}; }

    /// Return a corner or the middle.
    constexpr YPointF topLeft() const { return {left(), top()}; }
    constexpr YPointF topRight() const { return {right(), top()}; }
    constexpr YPointF bottomLeft() const { return {left(), bottom()}; }
    constexpr YPointF bottomRight() const { return {right(), bottom()}; }
    constexpr YPointF center() const { return {m_x + m_width / 2, m_y + m_height / 2}; }

    /// Set an edge or a corner; the opposite edges stay, so the size changes.
    constexpr void setLeft(double left) { adjust(left - m_x, 0, 0, 0); }
    constexpr void setTop(double top) { adjust(0, top - m_y, 0, 0); }
    constexpr void setRight(double right) { m_width = right - m_x; }
    constexpr void setBottom(double bottom) { m_height = bottom - m_y; }
    constexpr void setX(double x) { setLeft(x); }
    constexpr void setY(double y) { setTop(y); }
    void setTopLeft(const YPointF &p);
    void setTopRight(const YPointF &p);
    void setBottomLeft(const YPointF &p);
    void setBottomRight(const YPointF &p);

    /// Set the extent; the top left corner stays.
    constexpr void setWidth(double width) { m_width = width; }
    constexpr void setHeight(double height) { m_height = height; }
    constexpr void setSize(const YSizeF &size) { *this = {topLeft(), size}; }

    /// Move the rectangle so that an edge, a corner or the middle lies at the given place; the size
    /// stays.
    constexpr void moveLeft(double left) { m_x = left; }
    constexpr void moveTop(double top) { m_y = top; }
    constexpr void moveRight(double right) { m_x = right - m_width; }
    constexpr void moveBottom(double bottom) { m_y = bottom - m_height; }
    constexpr void moveTo(double x, double y) { setRect(x, y, m_width, m_height); }
    constexpr void moveTo(const YPointF &p) { moveTo(p.x(), p.y()); }
    constexpr void moveTopLeft(const YPointF &p) { moveTo(p); }
    constexpr void moveTopRight(const YPointF &p) { moveTo(p.x() - m_width, p.y()); }
    constexpr void moveBottomLeft(const YPointF &p) { moveTo(p.x(), p.y() - m_height); }
    constexpr void moveBottomRight(const YPointF &p) { moveTo(p.x() - m_width, p.y() - m_height); }
    constexpr void moveCenter(const YPointF &p) { moveTo(p - YPointF(m_width, m_height) / 2); }

    /// Move the rectangle by an offset.
    constexpr void translate(double dx, double dy) { moveTo(m_x + dx, m_y + dy); }
    constexpr void translate(const YPointF &offset) { moveTo(topLeft() + offset); }

    /// Return a copy that is moved by an offset.
    constexpr YRectF translated(double dx, double dy) const { return translated({dx, dy}); }
    constexpr YRectF translated(const YPointF &p) const { return {topLeft() + p, size()}; }

    /// Adds the values to the left, top, right and bottom edge.
    constexpr void adjust(double dx1, double dy1, double dx2, double dy2)
    {
        *this = adjusted(dx1, dy1, dx2, dy2);
    }

    /// Returns a copy with the values added to the left, top, right and bottom edge.
    constexpr YRectF adjusted(double dx1, double dy1, double dx2, double dy2) const
    {
        return {m_x + dx1, m_y + dy1, m_width + (dx2 - dx1), m_height + (dy2 - dy1)};
    }

    /// Write and read the rectangle as origin and size.
    constexpr void setRect(double x, double y, double width, double height)
    {
        *this = {x, y, width, height};
    }
    void getRect(double *x, double *y, double *width, double *height) const;

    /// Write and read the rectangle as its edges.
    constexpr void setCoords(double x1, double y1, double x2, double y2)
    {
        setRect(x1, y1, x2 - x1, y2 - y1);
    }
    void getCoords(double *x1, double *y1, double *x2, double *y2) const;

    /// Returns the same area with no negative extent.
    YRectF normalized() const;

    /// Return whether a point or `other` lies in the rectangle, its edges included.
    bool contains(const YPointF &point) const;
    bool contains(double x, double y) const { return contains(YPointF(x, y)); }
    bool contains(const YRectF &other) const;

    /// Returns whether the rectangles overlap by more than an edge.
    bool intersects(const YRectF &other) const;

    /// Return the smallest rectangle that holds both; a null rectangle does not count.
    YRectF operator|(const YRectF &other) const;
    YRectF united(const YRectF &other) const { return *this | other; }
    YRectF unite(const YRectF &other) const { return *this | other; }
    YRectF &operator|=(const YRectF &other) { return *this = *this | other; }

    /// Return the overlap of both, or the null rectangle.
    YRectF operator&(const YRectF &other) const;
    YRectF intersected(const YRectF &other) const { return *this & other; }
    YRectF intersect(const YRectF &other) const { return *this & other; }
    YRectF &operator&=(const YRectF &other) { return *this = *this & other; }

    /// Returns the rectangle with origin and size rounded by yRound.
    constexpr YRect toRect() const { return {topLeft().toPoint(), size().toSize()}; }

    /// Returns the smallest integer rectangle that covers this one.
    YRect toAlignedRect() const;

    /// Compares origin and size with yFuzzyCompare.
    friend constexpr bool operator==(const YRectF &a, const YRectF &b)
    {
        return a.topLeft() == b.topLeft() && a.size() == b.size();
    }

private:
    double m_x = 0;
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
};

} // namespace Tovrane
