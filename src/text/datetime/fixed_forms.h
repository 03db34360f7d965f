// Which of the fixed forms are a locale's.

#pragma once

#include <tovrane/text/locale.h>

#include <optional>

namespace Tovrane::dates {

// Pairs a locale with the length of its format, so that callers can hand the text straight to that
// locale.
struct LocaleForm {
    YLocale locale;
    YLocale::FormatType type;
};

inline std::optional<LocaleForm> localeFormOf(Yx::DateFormat format)
{
    switch (format) {
    case Yx::SystemLocaleFormat:
    case Yx::SystemShortFormat:
        return LocaleForm{YLocale::system(), YLocale::ShortForm};
    case Yx::SystemLongFormat:
        return LocaleForm{YLocale::system(), YLocale::LongForm};
    case Yx::DefaultLocaleFormat:
    case Yx::DefaultShortFormat:
        return LocaleForm{YLocale(), YLocale::ShortForm};
    case Yx::DefaultLongFormat:
        return LocaleForm{YLocale(), YLocale::LongForm};
    // Yx::IsoDateFormat and Yx::TextDateFormat end here; the empty result sends fromString on to
    // its own readers.
    default:
        return std::nullopt;
    }
}

} // namespace Tovrane::dates
