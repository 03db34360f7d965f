#pragma once

#include <tovrane/object/private/object_private.h>
#include <tovrane/object/variant.h>

#include <map>
#include <memory>

namespace Tovrane {

/// What few objects need.
struct YObjectPrivate::ExtraData {
    std::map<uint, std::unique_ptr<YObjectUserData>> userData;
    YList<YByteArray> propertyNames;
    YList<YVariant> propertyValues; ///< at the indexes of their names
};

} // namespace Tovrane
