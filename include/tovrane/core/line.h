#pragma once

#include <tovrane/core/point.h>

namespace Tovrane {

/// A line segment from one integer point to another. A plain value.
class Y_CORE_EXPORT YLine {
public:
    constexpr YLine() = default;
    constexpr YLine(const YPoint &p1, const YPoint &p2) : m_p1(p1), m_p2(p2) {}
    constexpr YLine(int x1, int y1, int x2, int y2) : m_p1(x1, y1), m_p2(x2, y2) {}

    /// Return the end points and their coordinates.
    constexpr YPoint p1() const { return m_p1; }
    constexpr YPoint p2() const { return m_p2; }
    constexpr int x1() const { return m_p1.x(); }
    constexpr int y1() const { return m_p1.y(); }
    constexpr int x2() const { return m_p2.x(); }
    constexpr int y2() const { return m_p2.y(); }

    /// Return the distance from the first point to the second along an axis.
    constexpr int dx() const { return x2() - x1(); }
    constexpr int dy() const { return y2() - y1(); }

    /// Set the end points.
    constexpr void setP1(const YPoint &p1) { m_p1 = p1; }
    constexpr void setP2(const YPoint &p2) { m_p2 = p2; }
    constexpr void setPoints(const YPoint &p1, const YPoint &p2) { *this = {p1, p2}; }
    constexpr void setLine(int x1, int y1, int x2, int y2) { *this = {x1, y1, x2, y2}; }

    /// Returns whether the end points are the same.
    constexpr bool isNull() const { return m_p1 == m_p2; }

    /// Move the line by an offset.
    constexpr void translate(const YPoint &offset) { *this = translated(offset); }
    constexpr void translate(int dx, int dy) { translate({dx, dy}); }

    /// Return a copy that is moved by an offset.
    constexpr YLine translated(const YPoint &p) const { return {m_p1 + p, m_p2 + p}; }
    constexpr YLine translated(int dx, int dy) const { return translated({dx, dy}); }

    friend constexpr bool operator==(const YLine &, const YLine &) = default;

private:
    YPoint m_p1;
    YPoint m_p2;
};

/// A line segment from one real point to another. A plain value.
///
/// Angles are in degrees and grow counter-clockwise on a screen whose y axis points down.
class Y_CORE_EXPORT YLineF {
public:
    enum IntersectType {
        NoIntersection,        ///< The lines are parallel, or cannot be computed with.
        BoundedIntersection,   ///< The segments cross or touch.
        UnboundedIntersection, ///< The lines cross outside at least one of the segments.
    };

    constexpr YLineF() = default;
    constexpr YLineF(const YPointF &p1, const YPointF &p2) : m_p1(p1), m_p2(p2) {}
    constexpr YLineF(double x1, double y1, double x2, double y2) : m_p1(x1, y1), m_p2(x2, y2) {}
    constexpr YLineF(const YLine &line) : m_p1(line.p1()), m_p2(line.p2()) {}

    /// Returns the line of `length` from the origin in the direction `degrees`.
    static YLineF fromPolar(double length, double degrees);

    /// Return the end points and their coordinates.
    constexpr YPointF p1() const { return m_p1; }
    constexpr YPointF p2() const { return m_p2; }
    constexpr double x1() const { return m_p1.x(); }
    constexpr double y1() const { return m_p1.y(); }
    constexpr double x2() const { return m_p2.x(); }
    constexpr double y2() const { return m_p2.y(); }

    /// Return the distance from the first point to the second along an axis.
    constexpr double dx() const { return x2() - x1(); }
    constexpr double dy() const { return y2() - y1(); }

    /// Set the end points.
    constexpr void setP1(const YPointF &p1) { m_p1 = p1; }
    constexpr void setP2(const YPointF &p2) { m_p2 = p2; }
    constexpr void setPoints(const YPointF &p1, const YPointF &p2) { *this = {p1, p2}; }
    constexpr void setLine(double x1, double y1, double x2, double y2) { *this = {x1, y1, x2, y2}; }

    /// Returns whether the end points are equal by yFuzzyCompare.
    constexpr bool isNull() const { return m_p1 == m_p2; }

    /// Returns the distance between the end points.
    double length() const;

    /// Moves the second point along the line to give it `length`; a null line stays as it is.
    void setLength(double length);

    /// Returns the direction from the first point to the second, from 0 up to but excluding 360.
    double angle() const;

    /// Turns the line about its first point into the direction `degrees`.
    void setAngle(double degrees);

    /// Returns the turn from this line's direction to that of `other`, from 0 up to but excluding
    /// 360; 0 when either line is null.
    double angleTo(const YLineF &other) const;

    /// Returns the smaller angle between the two directions, 0 to 180; 0 when either line is null.
    double angle(const YLineF &other) const;

    /// Returns the line of length 1 with the same start and direction. The length must not be 0.
    YLineF unitVector() const;

    /// Returns the line with the same start and length, turned by 90 degrees.
    constexpr YLineF normalVector() const { return {m_p1, m_p1 + YPointF(dy(), -dx())}; }

    /// Returns the point at the fraction `t` of the way: the first point for 0, the second for 1.
    constexpr YPointF pointAt(double t) const { return m_p1 + (m_p2 - m_p1) * t; }

    /// Returns how the two lines cross. Unless that is not at all, stores where in `point`, which
    /// may be null.
    IntersectType intersect(const YLineF &other, YPointF *point) const;

    /// Move the line by an offset.
    constexpr void translate(const YPointF &offset) { *this = translated(offset); }
    constexpr void translate(double dx, double dy) { translate({dx, dy}); }

    /// Return a copy that is moved by an offset.
    constexpr YLineF translated(const YPointF &p) const { return {m_p1 + p, m_p2 + p}; }
    constexpr YLineF translated(double dx, double dy) const { return translated({dx, dy}); }

    /// Returns the line with all coordinates rounded by yRound.
    constexpr YLine toLine() const { return {m_p1.toPoint(), m_p2.toPoint()}; }

    /// Compares each coordinate with yFuzzyCompare.
    friend constexpr bool operator==(const YLineF &, const YLineF &) = default;

private:
    YPointF m_p1;
    YPointF m_p2;
};

} // namespace Tovrane
