#pragma once

#include <tovrane/core/string.h>
#include <tovrane/object/variant.h>

#include <map>

namespace Tovrane {

/// A key of a configuration file. Only `compareForm` counts in comparisons, so an entry of a map
/// keeps the spelling and the position that it was first given.
struct YSettingsKey {
    static constexpr int NoPosition = -1;

    YSettingsKey(const YString &key, Yx::CaseSensitivity sensitivity, int position = NoPosition)
        : compareForm(sensitivity == Yx::CaseSensitive ? key : key.toLower()), spelling(key),
          position(position)
    {}

    bool operator<(const YSettingsKey &other) const { return compareForm < other.compareForm; }

    YString compareForm;
    YString spelling;
    /// Orders the keys when the file is written.
    int position;
};

using YSettingsKeyMap = std::map<YSettingsKey, YVariant>;

/// The unparsed lines of INI sections, under their names followed by "/". The root's key is empty.
using YRawIniSections = std::map<YSettingsKey, YByteArray>;

} // namespace Tovrane
