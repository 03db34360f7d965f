/*
 * Converts lines to and from length and angle, and finds where two lines cross. Angles are in
 * degrees; y is negated whenever an angle is read or applied, so with y growing downward 90 points
 * up. A null line has no direction, so the methods that compare angles return 0 for it.
 */
#include <tovrane/core/line.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrane {
namespace {

constexpr double fullTurnInDegrees = 360;
constexpr double fullTurnInRadians = 2 * std::numbers::pi;

double toDegrees(double radians)
{
    return radians * fullTurnInDegrees / fullTurnInRadians;
}

/// Brings an angle above -360 into [0, 360), taking what is nearly a full turn for none.
double withinOneTurn(double degrees)
{
    // The difference of two angles in [0, 360) can be negative: 10 - 350 = -340 becomes 20.
    if (degrees < 0)
        degrees += fullTurnInDegrees;
    // A tiny negative angle such as -1e-14 rounds to exactly 360 in the sum, which would fall
    // outside the range.
    return yFuzzyCompare(degrees, fullTurnInDegrees) ? 0 : degrees;
}

double cross(const YPointF &a, const YPointF &b)
{
    return a.x() * b.y() - a.y() * b.x();
}

bool isOffSegment(double fraction)
{
    return fraction < 0 || fraction > 1;
}

} // namespace

YLineF YLineF::fromPolar(double length, double degrees)
{
    const double radians = degrees * fullTurnInRadians / fullTurnInDegrees;
    return {0, 0, std::cos(radians) * length, -std::sin(radians) * length};
}

double YLineF::length() const
{
    return std::sqrt(dx() * dx() + dy() * dy());
}

void YLineF::setLength(double length)
{
    // The unit vector divides by the length, so a null line stays as it is.
    if (!isNull())
        m_p2 = unitVector().pointAt(length);
}

double YLineF::angle() const
{
    return withinOneTurn(toDegrees(std::atan2(-dy(), dx())));
}

void YLineF::setAngle(double degrees)
{
    m_p2 = m_p1 + fromPolar(length(), degrees).p2();
}

double YLineF::angleTo(const YLineF &other) const
{
    return isNull() || other.isNull() ? 0 : withinOneTurn(other.angle() - angle());
}

double YLineF::angle(const YLineF &other) const
{
    if (isNull() || other.isNull())
        return 0;
    const double cosine = (dx() * other.dx() + dy() * other.dy()) / (length() * other.length());
    // Rounding can push the cosine of parallel and of opposite lines just out of its range.
    return std::isnan(cosine) ? 0 : toDegrees(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

YLineF YLineF::unitVector() const
{
    return {m_p1, m_p1 + (m_p2 - m_p1) / length()};
}

YLineF::IntersectType YLineF::intersect(const YLineF &other, YPointF *point) const
{
    const YPointF along = m_p2 - m_p1;
    const YPointF backAlongOther = other.m_p1 - other.m_p2;
    const YPointF between = m_p1 - other.m_p1;
    const double determinant = cross(backAlongOther, along);
    // Parallel lines and null lines end here, and `point` is left untouched.
    if (determinant == 0 || !std::isfinite(determinant))
        return NoIntersection;

    const double reciprocal = 1 / determinant;
    // Both fractions solve m_p1 + fraction * along = other.m_p1 - otherFraction * backAlongOther.
    // For (0,0)-(4,0) and (1,-1)-(1,1) the determinant is 8, the fractions are 2/8 and 4/8, and
    // the lines cross at (1,0).
    const double fraction = cross(between, backAlongOther) * reciprocal;
    const double otherFraction = cross(along, between) * reciprocal;
    if (point)
        *point = pointAt(fraction);
    return isOffSegment(fraction) || isOffSegment(otherFraction) ? UnboundedIntersection
                                                                 : BoundedIntersection;
}

} // namespace Tovrane
