#pragma once

#include <tovrane/core/messages.h>

namespace Tovrane {

/// Sets the handler that `yInstallMsgHandler` installs from now on when it is given null.
void setDefaultMsgHandler(YxMsgHandler handler);

} // namespace Tovrane
