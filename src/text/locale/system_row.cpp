// The provider in force, and the record that is filled from its answers.

#include "text/locale/system_row.h"

#include "text/locale/locale_table.h"
#include "windows/this_library.h"

#include <tovrane/core/mutex.h>

namespace Tovrane {
namespace {

using Row = YLocalePrivate;

constexpr yuint32 NoLanguage = 0;

constinit YSystemLocale *installedProvider = nullptr;

constinit Row record = {};
constinit std::atomic<bool> isFilled = false;
/// A provider may use locales itself. It then sees the record as far as it has been filled.
constinit bool isBeingFilled = false;

YMutex *fillMutex()
{
    struct RecursiveMutex {
        YMutex mutex{YMutex::Recursive};
    };
    RecursiveMutex *const shared = windows::sharedStatic<RecursiveMutex>();
    return shared ? &shared->mutex : nullptr;
}

void install(YSystemLocale *provider)
{
    installedProvider = provider;
    record.m_languageId = NoLanguage;
    isFilled = false;
}

void takeId(const YVariant &answer, int first, int last, yuint32 &id)
{
    bool isNumber = false;
    const int value = answer.toInt(&isNumber);
    if (!answer.isNull() && isNumber && value >= first && value <= last)
        id = value;
}

void fillFrom(const YSystemLocale &provider)
{
    using enum YSystemLocale::QueryType;
    static constexpr std::pair<YSystemLocale::QueryType, char16_t Row::*> symbols[] = {
        {DecimalPointQuery, &Row::m_decimal}, {GroupSeparatorQuery, &Row::m_group},
        {ZeroDigitQuery, &Row::m_zero},       {NegativeSignQuery, &Row::m_minus},
        {PositiveSignQuery, &Row::m_plus},
    };

    record = *provider.fallbackLocale().d();
    takeId(provider.query(LanguageQuery, {}), YLocale::C, YLocale::LastLanguage,
           record.m_languageId);
    takeId(provider.query(CountryQuery, {}), YLocale::AnyCountry, YLocale::LastCountry,
           record.m_countryId);
    for (const auto &[type, symbol] : symbols) {
        if (const YString text = provider.query(type, {}).toString(); !text.isEmpty())
            record.*symbol = text.at(0).unicode();
    }
}

} // namespace

YSystemLocale::YSystemLocale()
{
    delete installedProvider;
    install(this);
}

YSystemLocale::~YSystemLocale()
{
    if (installedProvider == this)
        install(nullptr);
}

const YSystemLocale *YLocalePrivate::systemProvider()
{
    if (installedProvider)
        return installedProvider;
    return yGlobalStatic([] { return new YSystemLocale(true); });
}

void YLocalePrivate::updateSystemPrivate()
{
    const YMutexLocker locker(fillMutex());
    if (std::exchange(isBeingFilled, true))
        return;

    // The record must be fit for use even if the provider falls back on the record itself.
    if (record.m_zero == 0)
        record = locales::cRow();
    if (record.m_languageId == NoLanguage)
        record.m_languageId = YLocale::C;

    if (const YSystemLocale *provider = systemProvider())
        fillFrom(*provider);
    isBeingFilled = false;
    isFilled = true;
}

const YLocalePrivate &locales::systemRow()
{
    if (!isFilled) [[unlikely]] {
        const YMutexLocker locker(fillMutex());
        if (!isFilled)
            YLocalePrivate::updateSystemPrivate();
    }
    return record;
}

const YLocalePrivate &locales::systemRecord()
{
    return record;
}

YVariant locales::askSystem(const YLocale &locale, YSystemLocale::QueryType type,
                            const YVariant &in)
{
    if (locale.d() != &systemRow())
        return {};
    const YSystemLocale *const provider = YLocalePrivate::systemProvider();
    return provider ? provider->query(type, in) : YVariant();
}

} // namespace Tovrane
