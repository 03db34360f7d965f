#pragma once

// The enumerations of the namespace Yx that its meta-object describes.

#include <tovrane/core/namespace.h>
#include <tovrane/object/object.h>

namespace Tovrane::Yx {

Y_META_NAMESPACE(YObject::staticYxMetaObject)
Y_META_ENUM(Orientation)
Y_META_FLAGS(Orientations, Orientation)
Y_META_ENUM(SortOrder)
Y_META_ENUM(AspectRatioMode)
Y_META_ENUM(DateFormat)
Y_META_ENUM(TimeSpec)
Y_META_ENUM(DayOfWeek)
Y_META_ENUM(CaseSensitivity)
Y_META_ENUM(ConnectionType)
Y_META_FLAGS(ItemFlags, ItemFlag)
Y_META_FLAGS(MatchFlags, MatchFlag)

} // namespace Tovrane::Yx
