/*
 * Scales integer and real sizes through one shared template. The target is taken as it stands when
 * proportions are ignored or a side counts as zero; otherwise one side matches the target and the
 * other follows from the old ratio.
 */
#include <tovrane/core/size.h>

#include <algorithm>
#include <climits>

namespace Tovrane {
namespace {

/// Returns `length * numerator / denominator`, as near as an int comes to it.
int proportion(int length, int numerator, int denominator)
{
    // The product of two ints fits in 64 bits, so only the quotient can leave the int range.
    // Division drops the fraction.
    return int(std::clamp<yint64>(yint64(length) * numerator / denominator, INT_MIN, INT_MAX));
}

double proportion(double length, double numerator, double denominator)
{
    return length * numerator / denominator;
}

template <class Size>
Size scaledInProportion(Size size, Size target, Yx::AspectRatioMode mode)
{
    using Wide = decltype(size.width() * yint64());
    // For 400x300 and target 200x200 this is 200 * 400 / 300 = 266. With KeepAspectRatio, 266 >
    // 200, so the width decides and gives 200x150; expanding gives 266x200.
    const Wide widthAtTargetHeight = Wide(target.height()) * size.width() / size.height();
    const bool heightDecides = mode == Yx::KeepAspectRatio ? widthAtTargetHeight <= target.width()
                                                           : widthAtTargetHeight >= target.width();
    if (heightDecides)
        return {proportion(target.height(), size.width(), size.height()), target.height()};
    return {target.width(), proportion(target.width(), size.height(), size.width())};
}

} // namespace

void YSize::scale(const YSize &target, Yx::AspectRatioMode mode)
{
    // Both sides serve as divisors below.
    const bool keepsProportions = mode != Yx::IgnoreAspectRatio && m_width != 0 && m_height != 0;
    *this = keepsProportions ? scaledInProportion(*this, target, mode) : target;
}

void YSizeF::scale(const YSizeF &target, Yx::AspectRatioMode mode)
{
    const bool keepsProportions = mode != Yx::IgnoreAspectRatio
                                  && !YxPrivate::isPositiveZero(m_width)
                                  && !YxPrivate::isPositiveZero(m_height);
    *this = keepsProportions ? scaledInProportion(*this, target, mode) : target;
}

} // namespace Tovrane
