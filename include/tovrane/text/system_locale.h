#pragma once

#include <tovrane/object/variant.h>
#include <tovrane/text/locale.h>

namespace Tovrane {

/// Tells the library the settings behind `YLocale::system()`.
///
/// This class reads the user's national settings from Windows; a locale name in the environment
/// variable LANG overrides the language and the country. For other settings, derive from it and
/// make an object with `new` before other threads use locales. Any thread may then call that
/// object.
class Y_CORE_EXPORT YSystemLocale {
public:
    /// The questions. The answer is a string unless the question says otherwise.
    enum QueryType : int {
        LanguageQuery, ///< a YLocale::Language, as an int
        CountryQuery,  ///< a YLocale::Country, as an int
        DecimalPointQuery,
        GroupSeparatorQuery,
        ZeroDigitQuery,
        NegativeSignQuery,
        LongDateFormatQuery,
        ShortDateFormatQuery,
        LongTimeFormatQuery,
        ShortTimeFormatQuery,
        LongDayNameQuery, ///< of the day `in`, 1 (Monday) to 7
        ShortDayNameQuery,
        LongMonthNameQuery, ///< of the month `in`, 1 to 12
        ShortMonthNameQuery,
        LongDateTextQuery, ///< of the YDate `in`
        ShortDateTextQuery,
        LongTimeTextQuery, ///< of the YTime `in`
        ShortTimeTextQuery,
        LongDateTimeFormatQuery,
        ShortDateTimeFormatQuery,
        LongDateTimeTextQuery, ///< of the YDateTime `in`
        ShortDateTimeTextQuery,
        MeasurementQuery, ///< a YLocale::MeasurementSystem, as an int
        PositiveSignQuery,
        AmTextQuery,
        PmTextQuery,
    };

    /// Installs this provider, and deletes the one that was installed before.
    YSystemLocale();
    /// A copy is not installed.
    YSystemLocale(const YSystemLocale &other) = default;
    YSystemLocale &operator=(const YSystemLocale &other) = default;
    /// If this provider is installed, the Windows settings apply again.
    virtual ~YSystemLocale();

    /// Returns the answer, or a null variant to leave it to the fallback locale. The language, the
    /// country and the symbols are asked once, everything else at each use.
    virtual YVariant query(QueryType type, YVariant in) const;
    /// Returns the locale that supplies whatever query() leaves open.
    virtual YLocale fallbackLocale() const;

private:
    friend struct YLocalePrivate;

    /// Makes a provider that is not installed.
    explicit YSystemLocale(bool) {}
};

/// Returns the locale with the language and the country of a Windows locale id.
Y_CORE_EXPORT YLocale yx_localeFromLCID(ulong lcid);

} // namespace Tovrane
