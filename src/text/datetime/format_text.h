// What the readers of format strings have in common.

#pragma once

#include "core/strings/text.h"

#include <tovrane/text/locale.h>

namespace Tovrane::dates {

constexpr char16_t Quote = u'\'';

/// How many letters d or M ask for a name in place of a number.
constexpr int ShortNameLetters = 3;
constexpr int LongNameLetters = 4;

inline YLocale::FormatType nameFormOf(int letters)
{
    return letters == LongNameLetters ? YLocale::LongForm : YLocale::ShortForm;
}

/// Returns how often the first unit of `format`, which is not empty, repeats; at most `limit`.
int runLength(strings::View format, int limit);

/// Returns the length of the "A", "AP", "a" or "ap" that `format` begins with.
int amPmLength(strings::View format);

/// Returns whether one of `letters` stands outside quotes.
bool hasUnquoted(strings::View format, strings::View letters);

/// Takes the quoted text off the front of a locale's format and returns it. Two quotes stand for
/// one, inside the text and in its place.
YString readQuotedText(strings::View &format);

} // namespace Tovrane::dates
