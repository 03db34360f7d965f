#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/plugins/plugin.h>

namespace Tovrane {

/// The base of the interfaces whose plug-ins a YFactoryLoader finds.
class YFactoryInterface {
public:
    Y_INTERFACE_ID("com.brenholt.Yx.YFactoryInterface");

    virtual ~YFactoryInterface() = default;

    /// The names of what the plug-in can make. They are cached until the plug-in's file changes.
    virtual YStringList keys() const = 0;
};

} // namespace Tovrane
