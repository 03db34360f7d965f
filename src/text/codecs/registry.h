#pragma once

#include <tovrane/text/text_codec.h>

namespace Tovrane::codecs {

/// Returns the codec for the locale, or null while there is none and "System" is meant. Unlike
/// YTextCodec::codecForLocale() it neither builds the registry nor locks, so messages can be
/// converted while the library loads and unloads.
const YTextCodec *localeCodecIfSet();

} // namespace Tovrane::codecs
