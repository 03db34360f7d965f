// The answers of the built-in provider.

#include <tovrane/text/system_locale.h>

#include "core/bytes/byte_view.h"
#include "text/datetime/calendar.h"
#include "text/locale/locale_table.h"
#include "text/locale/windows_settings.h"

#include <tovrane/text/date_time.h>

namespace Tovrane {
namespace {

using namespace locales;

struct LocaleIds {
    YLocale::Language language = YLocale::C;
    YLocale::Country country = YLocale::AnyCountry;
};

LocaleIds userLocaleIds()
{
    const YByteArray name = windowsLocaleName(LOCALE_USER_DEFAULT);
    const std::optional<NameParts> parts = splitName(bytes::view(name));
    const YLocale::Language language = parts ? languageFromCode(parts->language) : YLocale::C;
    if (language == YLocale::C)
        return {};
    return {language, countryFromCode(parts->country)};
}

/// Returns one of `count` names whose settings follow each other from `first` on.
YVariant numberedName(LCTYPE first, int count, const YVariant &in)
{
    const int number = in.toInt();
    if (number < 1 || number > count)
        return {};
    return windowsLocaleInfo(first + number - 1);
}

YString pictureOf(LCTYPE type)
{
    return convertWindowsPicture(windowsLocaleInfo(type));
}

/// Half an answer is no answer.
YVariant joined(const YVariant &date, const YVariant &time)
{
    if (date.isNull() || time.isNull())
        return {};
    return date.toString() + u' ' + time.toString();
}

YVariant dateTimeText(const YDateTime &value, YLocale::FormatType type)
{
    return joined(windowsDateText(value.date(), type), windowsTimeText(value.time()));
}

} // namespace

YVariant YSystemLocale::query(QueryType type, YVariant in) const
{
    switch (type) {
    case LanguageQuery:
        return int(userLocaleIds().language);
    case CountryQuery: {
        const YLocale::Country country = userLocaleIds().country;
        return int(country != YLocale::AnyCountry ? country : fallbackLocale().country());
    }
    case MeasurementQuery: {
        const bool isImperial = wideLocaleInfo(LOCALE_IMEASURE) == YLatin1String("1");
        return int(isImperial ? YLocale::Imperial : YLocale::Metric);
    }

    case DecimalPointQuery:
        return windowsLocaleInfo(LOCALE_SDECIMAL);
    case GroupSeparatorQuery:
        return windowsLocaleInfo(LOCALE_STHOUSAND);
    case ZeroDigitQuery:
        return windowsLocaleInfo(LOCALE_SNATIVEDIGITS);
    case NegativeSignQuery:
        return windowsLocaleInfo(LOCALE_SNEGATIVESIGN);
    case PositiveSignQuery:
        return windowsLocaleInfo(LOCALE_SPOSITIVESIGN);

    case LongDateFormatQuery:
        return pictureOf(LOCALE_SLONGDATE);
    case ShortDateFormatQuery:
        return pictureOf(LOCALE_SSHORTDATE);
    case LongTimeFormatQuery:
    case ShortTimeFormatQuery:
        return pictureOf(LOCALE_STIMEFORMAT);
    case LongDateTimeFormatQuery:
        return joined(query(LongDateFormatQuery, {}), query(LongTimeFormatQuery, {}));
    case ShortDateTimeFormatQuery:
        return joined(query(ShortDateFormatQuery, {}), query(ShortTimeFormatQuery, {}));

    case LongDayNameQuery:
        return numberedName(LOCALE_SDAYNAME1, dates::DaysPerWeek, in);
    case ShortDayNameQuery:
        return numberedName(LOCALE_SABBREVDAYNAME1, dates::DaysPerWeek, in);
    case LongMonthNameQuery:
        return numberedName(LOCALE_SMONTHNAME1, dates::MonthsPerYear, in);
    case ShortMonthNameQuery:
        return numberedName(LOCALE_SABBREVMONTHNAME1, dates::MonthsPerYear, in);
    case AmTextQuery:
        return wideLocaleInfo(LOCALE_S1159);
    case PmTextQuery:
        return wideLocaleInfo(LOCALE_S2359);

    case LongDateTextQuery:
        return windowsDateText(in.toDate(), YLocale::LongForm);
    case ShortDateTextQuery:
        return windowsDateText(in.toDate(), YLocale::ShortForm);
    case LongTimeTextQuery:
    case ShortTimeTextQuery:
        return windowsTimeText(in.toTime());
    case LongDateTimeTextQuery:
        return dateTimeText(in.toDateTime(), YLocale::LongForm);
    case ShortDateTimeTextQuery:
        return dateTimeText(in.toDateTime(), YLocale::ShortForm);
    }
    return {};
}

YLocale YSystemLocale::fallbackLocale() const
{
    return yx_localeFromLCID(LOCALE_USER_DEFAULT);
}

YLocale yx_localeFromLCID(ulong lcid)
{
    return YString::fromLatin1(windowsLocaleName(lcid).constData());
}

} // namespace Tovrane
