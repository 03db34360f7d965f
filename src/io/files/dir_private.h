#pragma once

#include <tovrane/io/abstract_file_engine.h>

#include <memory>
#include <optional>

namespace Tovrane {

/// What one YDir owns.
class YDirPrivate {
public:
    /// What copies share.
    struct Data : YSharedData {
        Data() = default;
        /// A copy has neither an engine nor a listing.
        Data(const Data &other)
            : YSharedData(), path(other.path), nameFilters(other.nameFilters), sort(other.sort),
              filters(other.filters)
        {}

        YString path;
        YStringList nameFilters{YLatin1String("*")};
        YDir::SortFlags sort = YDir::IgnoreCase;
        YDir::Filters filters = YDir::AllEntries;
        /// Null only between a detach and the end of the change that caused it.
        std::unique_ptr<YAbstractFileEngine> engine;

        /// The listing with the settings above; empty while stale.
        mutable std::optional<YFileInfoList> listing;
    };

    const Data &data() const { return *shared; }
    const YAbstractFileEngine &engine() const { return *data().engine; }

    /// Returns a record of this directory's own, with a new engine and no listing.
    Data &renewedData()
    {
        Data &own = *shared;
        own.engine.reset(YAbstractFileEngine::create(own.path));
        own.listing.reset();
        return own;
    }

    YSharedDataPointer<Data> shared;
    YChar filterSeparator = {};
    bool matchAllDirs = false;
};

} // namespace Tovrane
