/*
 * Instantiates the two point vectors here for export from the library.
 */
#include <tovrane/core/point.h>

namespace Tovrane {

template class Y_CORE_EXPORT YVector<YPoint>;
template class Y_CORE_EXPORT YVector<YPointF>;

} // namespace Tovrane
