#pragma once

#include <tovrane/core/global.h>
#include <tovrane/core/numeric.h>
#include <tovrane/core/vector.h>

#include <bit>

namespace Tovrane {

/// A point, or a displacement, with integer coordinates. A plain value.
class Y_CORE_EXPORT YPoint {
public:
    constexpr YPoint() = default;
    constexpr YPoint(int x, int y) : m_x(x), m_y(y) {}

    /// Read, write or refer to a coordinate.
    constexpr int x() const { return m_x; }
    constexpr int y() const { return m_y; }
    constexpr void setX(int x) { m_x = x; }
    constexpr void setY(int y) { m_y = y; }
    constexpr int &rx() { return m_x; }
    constexpr int &ry() { return m_y; }

    /// Returns whether both coordinates are 0.
    constexpr bool isNull() const { return m_x == 0 && m_y == 0; }

    /// Returns |x| + |y|.
    constexpr int manhattanLength() const { return std::max(m_x, -m_x) + std::max(m_y, -m_y); }

    /// Add and subtract coordinate by coordinate.
    friend constexpr YPoint operator+(YPoint a, YPoint b) { return {a.m_x + b.m_x, a.m_y + b.m_y}; }
    friend constexpr YPoint operator-(YPoint a, YPoint b) { return {a.m_x - b.m_x, a.m_y - b.m_y}; }
    constexpr YPoint operator-() const { return {-m_x, -m_y}; }
    constexpr YPoint &operator+=(const YPoint &other) { return *this = *this + other; }
    constexpr YPoint &operator-=(const YPoint &other) { return *this = *this - other; }

    /// Scale both coordinates and round them with yRound. A divisor must not be 0.
    constexpr YPoint operator*(double c) const { return {yRound(m_x * c), yRound(m_y * c)}; }
    constexpr YPoint operator/(double c) const { return {yRound(m_x / c), yRound(m_y / c)}; }
    friend constexpr YPoint operator*(double c, YPoint point) { return point * c; }
    constexpr YPoint &operator*=(double c) { return *this = *this * c; }
    constexpr YPoint &operator/=(double c) { return *this = *this / c; }

    friend constexpr bool operator==(const YPoint &, const YPoint &) = default;

private:
    int m_x = 0;
    int m_y = 0;
};

namespace YxPrivate {

/// Returns whether all bits of `value` are 0, which -0.0 does not satisfy.
constexpr bool isPositiveZero(double value)
{
    return std::bit_cast<yuint64>(value) == 0;
}

} // namespace YxPrivate

/// A point, or a displacement, with real coordinates. A plain value.
class Y_CORE_EXPORT YPointF {
public:
    constexpr YPointF() = default;
    constexpr YPointF(double x, double y) : m_x(x), m_y(y) {}
    constexpr YPointF(const YPoint &point) : m_x(point.x()), m_y(point.y()) {}

    /// Read, write or refer to a coordinate.
    constexpr double x() const { return m_x; }
    constexpr double y() const { return m_y; }
    constexpr void setX(double x) { m_x = x; }
    constexpr void setY(double y) { m_y = y; }
    constexpr double &rx() { return m_x; }
    constexpr double &ry() { return m_y; }

    /// Returns whether both coordinates are +0.0.
    constexpr bool isNull() const
    {
        return YxPrivate::isPositiveZero(m_x) && YxPrivate::isPositiveZero(m_y);
    }

    /// Returns the point with both coordinates rounded by yRound.
    constexpr YPoint toPoint() const { return {yRound(m_x), yRound(m_y)}; }

    /// Add and subtract coordinate by coordinate.
    friend constexpr YPointF operator+(YPointF a, YPointF b) { return a += b; }
    friend constexpr YPointF operator-(YPointF a, YPointF b) { return a -= b; }
    constexpr YPointF operator-() const { return {-m_x, -m_y}; }
    constexpr YPointF &operator+=(const YPointF &p) { return *this = {m_x + p.m_x, m_y + p.m_y}; }
    constexpr YPointF &operator-=(const YPointF &p) { return *this = {m_x - p.m_x, m_y - p.m_y}; }

    /// Scale both coordinates. A divisor must not be 0.
    constexpr YPointF operator*(double c) const { return {m_x * c, m_y * c}; }
    constexpr YPointF operator/(double c) const { return {m_x / c, m_y / c}; }
    friend constexpr YPointF operator*(double c, YPointF point) { return point * c; }
    constexpr YPointF &operator*=(double c) { return *this = *this * c; }
    constexpr YPointF &operator/=(double c) { return *this = *this / c; }

    /// Compares each coordinate with yFuzzyCompare.
    friend constexpr bool operator==(const YPointF &a, const YPointF &b)
    {
        return yFuzzyCompare(a.m_x, b.m_x) && yFuzzyCompare(a.m_y, b.m_y);
    }

private:
    double m_x = 0;
    double m_y = 0;
};

// The library exports the members of the point vectors that are not inline, so callers need not
// compile them again. They are named one by one because declaring the whole class extern would take
// in the inline members, which GCC does not export.
#define Y_EXTERN_VECTOR_MEMBERS(T)                                                                 \
    extern template void YVector<T>::reserve(int);                                                 \
    extern template void YVector<T>::squeeze();                                                    \
    extern template void YVector<T>::resize(int);                                                  \
    extern template void YVector<T>::realloc(int, int);                                            \
    extern template void YVector<T>::insert(int, int, const T &);                                  \
    extern template void YVector<T>::remove(int, int);                                             \
    extern template YVector<T> &YVector<T>::fill(const T &, int);                                  \
    extern template YVector<T> &YVector<T>::operator+=(const YVector<T> &);                        \
    extern template int YVector<T>::indexOf(const T &, int) const;                                 \
    extern template int YVector<T>::lastIndexOf(const T &, int) const;                             \
    extern template bool YVector<T>::operator==(const YVector<T> &) const;                         \
    extern template YVector<T> YVector<T>::mid(int, int) const;                                    \
    extern template YList<T> YVector<T>::toList() const;                                           \
    extern template YVector<T> YVector<T>::fromList(const YList<T> &)

#ifndef Y_BUILDING_CORE
Y_EXTERN_VECTOR_MEMBERS(YPoint);
Y_EXTERN_VECTOR_MEMBERS(YPointF);
#endif
#undef Y_EXTERN_VECTOR_MEMBERS

} // namespace Tovrane
