// The texts that stand for values in INI files and in the registry.
//
// Strings, numbers and booleans are plain text, with a leading "@" doubled. Other values read
// @ByteArray(bytes), @Rect(x y width height), @Size(width height), @Point(x y), @Invalid(), or
// @Variant(bytes of the data-stream form). Bytes appear as the Latin-1 characters of their values.

#pragma once

#include <tovrane/object/variant.h>

namespace Tovrane::settings {

inline constexpr char ByteArrayOpening[] = "@ByteArray(";
inline constexpr char VariantOpening[] = "@Variant(";

YString valueToText(const YVariant &value);
/// Returns the texts of the elements of a list or a string list.
YStringList elementTexts(const YVariant &list);

/// Returns the value; a text that matches no form exactly is a string.
YVariant textToValue(const YString &text);
/// Returns a string list if all texts stand for strings, else a variant list.
YVariant textListToValue(const YStringList &texts);

} // namespace Tovrane::settings
