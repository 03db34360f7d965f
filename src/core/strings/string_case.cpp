// Case conversion of whole strings.

#include <tovrane/core/string.h>

#include "core/strings/text.h"
#include "core/unicode/tables.h"

namespace Tovrane {
namespace {

using strings::View;
using unicode::Properties;

/// One of the case mappings of a record.
struct Mapping {
    short difference;
    bool special;
};

/// Returns `text` with the mapping that `select` takes from a record applied to each unit.
template <typename Select>
YString convertCase(const YString &text, Select select)
{
    const View units = strings::view(text);
    const auto mappingAt = [&](std::size_t i) -> Mapping {
        return select(unicode::propertiesInContext(units[i], i > 0 ? units[i - 1] : u'\0'));
    };
    const auto specialUnits = [](Mapping mapping) {
        return View(unicode::specialCaseMap + mapping.difference);
    };

    bool changes = false;
    yint64 size = text.size();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Mapping mapping = mappingAt(i);
        changes |= mapping.special || mapping.difference != 0;
        if (mapping.special)
            size += specialUnits(mapping).size() - 1;
    }
    if (!changes)
        return text;

    return strings::build(size, [&](char16_t *out) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (const Mapping mapping = mappingAt(i); mapping.special)
                out = units::put(out, specialUnits(mapping));
            else
                *out++ = char16_t(units[i] + mapping.difference);
        }
        return out;
    });
}

} // namespace

YString YString::toLower() const
{
    return convertCase(*this, [](const Properties &record) {
        return Mapping{record.lowerCaseDifference, record.lowerCaseSpecial != 0};
    });
}

YString YString::toUpper() const
{
    return convertCase(*this, [](const Properties &record) {
        return Mapping{record.upperCaseDifference, record.upperCaseSpecial != 0};
    });
}

YString YString::toCaseFolded() const
{
    return convertCase(*this, [](const Properties &record) {
        return Mapping{record.caseFoldDifference, false};
    });
}

} // namespace Tovrane
