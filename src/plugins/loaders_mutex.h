#pragma once

#include <tovrane/core/mutex.h>

namespace Tovrane::plugins {

/// Guards the list of factory loaders and all that they know; null once the library is being
/// unloaded. It is one recursive lock for all, because a plug-in's code runs under it and may use
/// any loader.
YMutex *loadersMutex();

} // namespace Tovrane::plugins
