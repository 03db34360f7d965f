/*
 * Represents a locale as a row index and number options, and answers questions about it from the
 * row that the index leads to. One reserved index leads to the system's record instead of the
 * compiled-in table. A default-constructed locale copies the file-wide default, so setDefault()
 * affects only locales constructed afterwards. The measurement system is asked of the system first
 * and taken from the row when there is no answer.
 */
#include <tovrane/core/list.h>
#include <tovrane/text/locale.h>

#include "core/bytes/byte_view.h"
#include "text/locale/locale_table.h"
#include "text/locale/system_row.h"

namespace Tovrane {
namespace {

using namespace locales;

/// The row index that stands for the system locale's record.
constexpr yuint16 SystemLocaleIndex = 0xffff;

constinit yuint16 defaultRowIndex = SystemLocaleIndex;
constinit yuint16 defaultNumberOptions = 0;

// The row must be an element of `localeRows` itself, since its position is found from its address;
// a copy would give a meaningless index.
yuint16 indexOf(const YLocalePrivate &row)
{
    return yuint16(&row - localeRows.data());
}

YString nameOf(std::span<const Label> labels, std::size_t id)
{
    return YLatin1String(id < labels.size() ? labels[id].name : "Unknown");
}

} // namespace

bool yx_locale_initialized = false;

YLocale::YLocale() : m_rowIndex(defaultRowIndex), m_numberOptions(defaultNumberOptions)
{
    // Called before d() can reach the system's record through this index, as in system().
    if (m_rowIndex == SystemLocaleIndex)
        systemRow();
}

YLocale::YLocale(Language language, Country country)
    : m_rowIndex(indexOf(findRow(language, country)))
{
    // A language without rows ends up at the C row, and the default locale takes its place. An
    // unknown country does not lead here, since the language's first row is used for it. The
    // constructor from a name keeps the C row.
    if (this->language() != language)
        *this = YLocale();
}

YLocale::YLocale(const YString &name)
    : m_rowIndex(indexOf(findRowByName(bytes::view(name.toLatin1()))))
{}

YLocale YLocale::system()
{
    systemRow();
    YLocale locale = c();
    locale.m_rowIndex = SystemLocaleIndex;
    return locale;
}

void YLocale::setDefault(const YLocale &locale)
{
    defaultRowIndex = locale.m_rowIndex;
    defaultNumberOptions = locale.m_numberOptions;
}

const YLocalePrivate *YLocale::d() const
{
    return m_rowIndex == SystemLocaleIndex ? &systemRecord() : &localeRows[m_rowIndex];
}

YLocale::Language YLocale::language() const
{
    return Language(d()->languageId());
}

YLocale::Country YLocale::country() const
{
    return Country(d()->countryId());
}

YString YLocale::name() const
{
    // C is written alone, without a country; other names look like "en_US".
    if (language() == C)
        return YLatin1String("C");
    YByteArray name = languageLabels[language()].code;
    if (country() != AnyCountry)
        name.append('_').append(countryLabels[country()].code);
    return YLatin1String(name);
}

YLocale::MeasurementSystem YLocale::measurementSystem() const
{
    const YVariant answer = askSystem(*this, YSystemLocale::MeasurementQuery);
    if (answer.isNull())
        return d()->measurementSystem();
    // Any answer other than Imperial counts as Metric.
    return answer.toInt() == Imperial ? Imperial : Metric;
}

YString YLocale::languageToString(Language language)
{
    return nameOf(languageLabels, language);
}

YString YLocale::countryToString(Country country)
{
    return nameOf(countryLabels, country);
}

YList<YLocale::Country> YLocale::countriesForLanguage(Language language)
{
    YList<Country> countries;
    for (const YLocalePrivate &row : rowsOf(language))
        countries.append(Country(row.countryId()));
    return countries;
}

YChar YLocale::decimalPoint() const
{
    return d()->decimal();
}

YChar YLocale::groupSeparator() const
{
    return d()->group();
}

YChar YLocale::percent() const
{
    return d()->percent();
}

YChar YLocale::zeroDigit() const
{
    return d()->zero();
}

YChar YLocale::negativeSign() const
{
    return d()->minus();
}

YChar YLocale::positiveSign() const
{
    return d()->plus();
}

YChar YLocale::exponential() const
{
    return d()->exponential();
}

} // namespace Tovrane
