#pragma once

#include <tovrane/text/text_codec.h>

namespace Tovrane::codecs {

/// Returns the codec for the locale, or null while there is none and "System" is meant. Unlike
/// YTextCodec::codecForLocale() it neither builds the registry nor locks, so messages can be
/// converted while the library loads and unloads.
const YTextCodec *localeCodecIfSet();

/// Compares the ASCII letters and digits of two names without regard to case.
bool namesMatch(const char *a, const char *b);

} // namespace Tovrane::codecs
