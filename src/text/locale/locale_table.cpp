/*
 * Finds rows of the compiled-in locale table by ids or by name. A name is split into codes, the
 * codes become ids, and the pair of ids is looked up among the rows of its language. Unknown parts
 * fall back step by step, so the lookups for a single row return one in every case, if need be the
 * C row.
 */
#include "text/locale/locale_table.h"

#include <algorithm>

namespace Tovrane {
namespace locales {
namespace {

/// Returns the position of the label with the given code, or `fallback`.
template <typename Id>
Id findCode(std::span<const Label> labels, std::string_view code, Id fallback)
{
    const auto found = std::ranges::find(labels, code, &Label::code);
    // Labels without a code hold an empty one, so an empty search text would match the first of
    // them.
    return code.empty() || found == labels.end() ? fallback : Id(found - labels.begin());
}

} // namespace

std::optional<NameParts> splitName(std::string_view name)
{
    // Drops the codeset and modifier: "de_DE.UTF-8@euro" becomes "de_DE".
    name = name.substr(0, name.find_first_of(".@"));
    const std::string_view language = name.substr(0, name.find('_'));
    const bool allLetters =
        std::ranges::all_of(language, [](char c) { return c >= 'a' && c <= 'z'; });
    // The size must be checked too, since all_of() is true for an empty text.
    if (!allLetters || language.size() < 2 || language.size() > 3)
        return std::nullopt;
    // Skips the '_' as well. For "de" that would be position 3 in a text of size 2, where substr()
    // throws, so the position is capped at the end.
    return NameParts{language, name.substr(std::min(language.size() + 1, name.size()))};
}

YLocale::Language languageFromCode(std::string_view code)
{
    return code == "no" ? YLocale::Norwegian : findCode(languageLabels, code, YLocale::C);
}

YLocale::Country countryFromCode(std::string_view code)
{
    return findCode(countryLabels, code, YLocale::AnyCountry);
}

std::span<const YLocalePrivate> rowsOf(YLocale::Language language)
{
    // A binary search, which relies on the table being sorted by language.
    return std::ranges::equal_range(localeRows, yuint32(language), {},
                                    &YLocalePrivate::m_languageId);
}

const YLocalePrivate &findRow(YLocale::Language language, YLocale::Country country)
{
    const std::span<const YLocalePrivate> rows = rowsOf(language);
    if (rows.empty())
        return cRow();
    const auto found = std::ranges::find(rows, yuint32(country), &YLocalePrivate::m_countryId);
    // The language's rows start with its likeliest country, which makes the first one the
    // fallback.
    return found != rows.end() ? *found : rows.front();
}

const YLocalePrivate &findRowByName(std::string_view name)
{
    const std::optional<NameParts> parts = splitName(name);
    if (!parts)
        return cRow();
    return findRow(languageFromCode(parts->language), countryFromCode(parts->country));
}

} // namespace locales

std::u16string_view YLocalePrivate::text(Text which) const
{
    return {locales::localeTexts + m_texts[which].index, m_texts[which].length};
}

YLocale::MeasurementSystem YLocalePrivate::measurementSystem() const
{
    using Pair = std::pair<yuint32, yuint32>;
    static constexpr Pair imperialLocales[] = {
        {YLocale::English, YLocale::UnitedStates},
        {YLocale::English, YLocale::UnitedStatesMinorOutlyingIslands},
        {YLocale::Spanish, YLocale::UnitedStates},
        {YLocale::Hawaiian, YLocale::UnitedStates},
    };
    // Language and country must both match, so French in the United States counts as Metric.
    const bool listed = std::ranges::count(imperialLocales, Pair(m_languageId, m_countryId)) != 0;
    return listed ? YLocale::Imperial : YLocale::Metric;
}

} // namespace Tovrane
