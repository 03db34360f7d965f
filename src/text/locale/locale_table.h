// The compiled-in locale data (generated/locale_data.cpp) and the ways to find a row in it.

#pragma once

#include <tovrane/text/private/locale_private.h>

#include <optional>
#include <span>
#include <string_view>

namespace Tovrane::locales {

/// The ISO code, empty where there is none, and the English name of a language or a country.
struct Label {
    const char *code;
    const char *name;
};

/// Indexed by `YLocale::Language` and `YLocale::Country`.
extern const Label languageLabels[YLocale::LastLanguage + 1];
extern const Label countryLabels[YLocale::LastCountry + 1];

/// Sorted by language, each language's likeliest country first. The C locale comes first of all.
extern const std::span<const YLocalePrivate> localeRows;

/// The pool that the rows' text runs point into.
extern const char16_t localeTexts[];

inline const YLocalePrivate &cRow()
{
    return localeRows.front();
}

/// The parts of a locale's name, as views into it.
struct NameParts {
    std::string_view language; ///< Two or three lower-case letters.
    std::string_view country;  ///< Unchecked, and empty when the name has none.
};

/// Splits "language[_COUNTRY][.codeset][@modifier]"; returns nothing for a malformed language.
std::optional<NameParts> splitName(std::string_view name);

/// Return the owner of an ISO code, or `C` and `AnyCountry` for an unknown one.
YLocale::Language languageFromCode(std::string_view code);
YLocale::Country countryFromCode(std::string_view code);

/// Returns the rows of `language`, if it has any.
std::span<const YLocalePrivate> rowsOf(YLocale::Language language);

/// Returns the row of the pair, else the language's first row, else the C row.
const YLocalePrivate &findRow(YLocale::Language language, YLocale::Country country);
const YLocalePrivate &findRowByName(std::string_view name);

} // namespace Tovrane::locales
