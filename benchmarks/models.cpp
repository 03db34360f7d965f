#include "benchmark.h"

#include <tovrane/models/flat_models.h>
#include <tovrane/text/regexp.h>

#include <unordered_map>
#include <vector>

namespace Tovrane::bench {
namespace {

constexpr int itemCount = 10'000;

class Numbers : public YAbstractListModel {
public:
    int rowCount(const YModelIndex & = {}) const override { return m_rows; }
    YVariant data(const YModelIndex &item, int) const override { return item.row(); }

    void prependRow()
    {
        beginInsertRows({}, 0, 0);
        ++m_rows;
        endInsertRows();
    }

private:
    int m_rows = itemCount;
};

const Row shifting("models: insert a row above 10,000 persistent indexes", 2.0, [] {
    Numbers model;
    std::vector<YPersistentModelIndex> indexes;
    std::vector<int> rows(itemCount);
    std::unordered_multimap<int, int *> table;
    for (int row = 0; row < itemCount; ++row) {
        indexes.emplace_back(model.index(row));
        rows[row] = row;
        table.emplace(row, &rows[row]);
    }
    const auto rekey = [&] {
        std::vector<int *> moved;
        for (const auto &[key, row] : table)
            moved.push_back(row);
        for (int *row : moved) {
            auto entry = table.equal_range(*row).first;
            while (entry->second != row)
                ++entry;
            table.erase(entry);
            table.emplace(++*row, row);
        }
    };
    return compare([&] { model.prependRow(); }, rekey);
});

// The peer compiles the pattern once; doing so for every item would cost many times as much.
const Row matching("models: match a pattern in 10,000 rows", 1.5, [] {
    const Numbers model;
    const YString pattern = YLatin1String("[1-4]+(00|55)");
    return compare(
        [&] {
            keep(model.match(model.index(0), Yx::DisplayRole, pattern, Numbers::AllHits,
                             Yx::MatchRegularExpression | Yx::MatchCaseSensitive));
        },
        [&] {
            const YRegExp regExp(pattern);
            YModelIndexList found;
            for (int row = 0; row < itemCount; ++row) {
                if (const YModelIndex item = model.index(row);
                    regExp.exactMatch(item.data().toString()))
                    found.append(item);
            }
            keep(found);
        });
});

} // namespace
} // namespace Tovrane::bench
