// The search for items by their data.

#include <tovrane/models/abstract_item_model.h>
#include <tovrane/text/regexp.h>

#include <optional>

namespace Tovrane {
namespace {

/// The bits of the match flags that choose the kind of comparison.
constexpr int comparisonMask = 0x0F;

/// What a search looks for, prepared once for all its items.
class Criterion {
public:
    Criterion(const YVariant &value, Yx::MatchFlags flags)
        : m_value(value), m_comparison(flags & comparisonMask),
          m_case(flags.testFlag(Yx::MatchCaseSensitive) ? Yx::CaseSensitive : Yx::CaseInsensitive)
    {
        if (m_comparison != Yx::MatchEqualValue)
            m_text = value.toString();
        if (m_comparison == Yx::MatchRegularExpression)
            m_pattern.emplace(m_text, m_case, YRegExp::RegularExpression);
        else if (m_comparison == Yx::MatchWildcard)
            m_pattern.emplace(m_text, m_case, YRegExp::Wildcard);
    }

    /// The value to search for further down, as a text when it has been converted to one.
    YVariant value() const { return m_text.isEmpty() ? m_value : YVariant(m_text); }

    bool isMetBy(const YVariant &candidate) const
    {
        if (m_comparison == Yx::MatchEqualValue)
            return m_value == candidate;
        const YString text = candidate.toString();
        if (m_pattern)
            return m_pattern->exactMatch(text);
        switch (m_comparison) {
        case Yx::MatchStartsWith:
            return text.startsWith(m_text, m_case);
        case Yx::MatchEndsWith:
            return text.endsWith(m_text, m_case);
        case Yx::MatchFixedString:
            return text.compare(m_text, m_case) == 0;
        default:
            return bool(text.contains(m_text, m_case));
        }
    }

private:
    YVariant m_value;
    int m_comparison;
    Yx::CaseSensitivity m_case;
    YString m_text;
    std::optional<YRegExp> m_pattern;
};

} // namespace

YModelIndexList YAbstractItemModel::match(const YModelIndex &start, int role, const YVariant &value,
                                          int hits, Yx::MatchFlags flags) const
{
    const Criterion criterion(value, flags);
    const YModelIndex above = parent(start);
    YModelIndexList found;

    const auto wantsMore = [&] { return hits == AllHits || found.size() < hits; };
    const auto searchRows = [&](int from, int to) {
        for (int row = from; row < to && wantsMore(); ++row) {
            const YModelIndex item = index(row, start.column(), above);
            if (!item.isValid())
                continue;
            if (criterion.isMetBy(data(item, role)))
                found.append(item);
            if (flags.testFlag(Yx::MatchRecursive) && wantsMore() && hasChildren(item)) {
                found += match(index(0, item.column(), item), role, criterion.value(),
                               hits == AllHits ? AllHits : hits - found.size(), flags);
            }
        }
    };

    searchRows(start.row(), rowCount(above));
    if (flags.testFlag(Yx::MatchWrapAround))
        searchRows(0, start.row());
    return found;
}

} // namespace Tovrane
