#pragma once

// The codecs that plug-ins offer, for the registry; defined in plugins/text_codec_plugin.cpp. The
// first call scans the library paths, so the caller must not hold the registry's lock.

#include <tovrane/core/byte_array.h>
#include <tovrane/core/list.h>

namespace Tovrane {

class YTextCodec;

namespace codecs {

/// Return the names, aliases among them, and the MIB numbers that are on offer.
YList<YByteArray> pluginNames();
YList<int> pluginMibs();

/// Return a new codec from the first plug-in that offers one, or null.
YTextCodec *createFromPlugin(const YByteArray &name);
YTextCodec *createFromPlugin(int mib);

} // namespace codecs
} // namespace Tovrane
