#pragma once

#include <tovrane/core/messages.h>
#include <tovrane/object/core_application.h>

namespace Tovrane {

/// Returns whether there is an application object, and warns in the name of `member` if not.
inline bool requireInstance(const char *member)
{
    if (!YCoreApplication::instance())
        yWarning("YCoreApplication::%s: Please instantiate the YApplication object first", member);
    return YCoreApplication::instance();
}

} // namespace Tovrane
