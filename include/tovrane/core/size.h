#pragma once

#include <tovrane/core/namespace.h>
#include <tovrane/core/point.h>

namespace Tovrane {

/// A width and a height in integers. A plain value; by default -1 by -1, which is not valid.
class Y_CORE_EXPORT YSize {
public:
    constexpr YSize() = default;
    constexpr YSize(int width, int height) : m_width(width), m_height(height) {}

    /// Read, write or refer to a dimension.
    constexpr int width() const { return m_width; }
    constexpr int height() const { return m_height; }
    constexpr void setWidth(int width) { m_width = width; }
    constexpr void setHeight(int height) { m_height = height; }
    constexpr int &rwidth() { return m_width; }
    constexpr int &rheight() { return m_height; }

    /// Return whether both dimensions are 0, whether one is below 1, and whether none is negative.
    constexpr bool isNull() const { return m_width == 0 && m_height == 0; }
    constexpr bool isEmpty() const { return m_width < 1 || m_height < 1; }
    constexpr bool isValid() const { return m_width >= 0 && m_height >= 0; }

    /// Swaps the width and the height.
    constexpr void transpose() { std::swap(m_width, m_height); }

    /// Scale to the target as `mode` says, truncating. A size with a dimension of 0 has no
    /// proportions and becomes the target.
    void scale(const YSize &target, Yx::AspectRatioMode mode);
    void scale(int width, int height, Yx::AspectRatioMode mode) { scale({width, height}, mode); }

    /// Returns the larger width and the larger height of the two sizes.
    constexpr YSize expandedTo(const YSize &other) const
    {
        return {std::max(m_width, other.m_width), std::max(m_height, other.m_height)};
    }

    /// Returns the smaller width and the smaller height of the two sizes.
    constexpr YSize boundedTo(const YSize &other) const
    {
        return {std::min(m_width, other.m_width), std::min(m_height, other.m_height)};
    }

    /// Add and subtract dimension by dimension.
    constexpr YSize &operator+=(const YSize &other) { return assign(corner() + other.corner()); }
    constexpr YSize &operator-=(const YSize &other) { return assign(corner() - other.corner()); }
    friend constexpr YSize operator+(YSize a, YSize b) { return a += b; }
    friend constexpr YSize operator-(YSize a, YSize b) { return a -= b; }

    /// Scale both dimensions and round them with yRound. A divisor must not be 0.
    constexpr YSize &operator*=(double c) { return assign(corner() * c); }
    constexpr YSize &operator/=(double c) { return assign(corner() / c); }
    friend constexpr YSize operator*(YSize size, double c) { return size *= c; }
    friend constexpr YSize operator*(double c, YSize size) { return size *= c; }
    friend constexpr YSize operator/(YSize size, double c) { return size /= c; }

    friend constexpr bool operator==(const YSize &, const YSize &) = default;

private:
    // A size computes like the far corner of a rectangle that starts at the origin.
    constexpr YPoint corner() const { return {m_width, m_height}; }
    constexpr YSize &assign(YPoint corner) { return *this = {corner.x(), corner.y()}; }

    int m_width = -1;
    int m_height = -1;
};

/// A width and a height in real numbers. A plain value; by default -1 by -1, which is not valid.
class Y_CORE_EXPORT YSizeF {
public:
    constexpr YSizeF() = default;
    constexpr YSizeF(double width, double height) : m_width(width), m_height(height) {}
    constexpr YSizeF(const YSize &size) : m_width(size.width()), m_height(size.height()) {}

    /// Read, write or refer to a dimension.
    constexpr double width() const { return m_width; }
    constexpr double height() const { return m_height; }
    constexpr void setWidth(double width) { m_width = width; }
    constexpr void setHeight(double height) { m_height = height; }
    constexpr double &rwidth() { return m_width; }
    constexpr double &rheight() { return m_height; }

    /// Return whether both dimensions are +0.0, whether one is at most 0, and whether both are at
    /// least 0.
    constexpr bool isNull() const { return corner().isNull(); }
    constexpr bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    constexpr bool isValid() const { return m_width >= 0 && m_height >= 0; }

    /// Returns the size with both dimensions rounded by yRound.
    constexpr YSize toSize() const { return {yRound(m_width), yRound(m_height)}; }

    /// Swaps the width and the height.
    constexpr void transpose() { std::swap(m_width, m_height); }

    /// Scale to the target as `mode` says. A size with a dimension of +0.0 has no proportions and
    /// becomes the target.
    void scale(const YSizeF &target, Yx::AspectRatioMode mode);
    void scale(double width, double height, Yx::AspectRatioMode mode)
    {
        scale({width, height}, mode);
    }

    /// Returns the larger width and the larger height of the two sizes.
    constexpr YSizeF expandedTo(const YSizeF &other) const
    {
        return {std::max(m_width, other.m_width), std::max(m_height, other.m_height)};
    }

    /// Returns the smaller width and the smaller height of the two sizes.
    constexpr YSizeF boundedTo(const YSizeF &other) const
    {
        return {std::min(m_width, other.m_width), std::min(m_height, other.m_height)};
    }

    /// Add and subtract dimension by dimension.
    constexpr YSizeF &operator+=(const YSizeF &other) { return assign(corner() + other.corner()); }
    constexpr YSizeF &operator-=(const YSizeF &other) { return assign(corner() - other.corner()); }
    friend constexpr YSizeF operator+(YSizeF a, YSizeF b) { return a += b; }
    friend constexpr YSizeF operator-(YSizeF a, YSizeF b) { return a -= b; }

    /// Scale both dimensions. A divisor must not be 0.
    constexpr YSizeF &operator*=(double c) { return assign(corner() * c); }
    constexpr YSizeF &operator/=(double c) { return assign(corner() / c); }
    friend constexpr YSizeF operator*(YSizeF size, double c) { return size *= c; }
    friend constexpr YSizeF operator*(double c, YSizeF size) { return size *= c; }
    friend constexpr YSizeF operator/(YSizeF size, double c) { return size /= c; }

    /// Compares each dimension with yFuzzyCompare.
    friend constexpr bool operator==(const YSizeF &a, const YSizeF &b)
    {
        return a.corner() == b.corner();
    }

private:
    constexpr YPointF corner() const { return {m_width, m_height}; }
    constexpr YSizeF &assign(YPointF corner) { return *this = {corner.x(), corner.y()}; }

    double m_width = -1;
    double m_height = -1;
};

} // namespace Tovrane
