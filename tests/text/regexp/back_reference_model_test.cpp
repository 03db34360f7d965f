// Random patterns with back references against a model that follows every way of matching. Whether
// a text matches, and where the first match starts, do not depend on which way the captures are
// taken from, so the model needs no rule to choose between ways. The captures are compared with
// those of the same pattern with the texts that its back references read in their place.

#include "support/strings.h"

#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <ranges>
#include <set>
#include <span>
#include <string>

namespace Tovrane::test {
namespace {

constexpr int maxGroups = 3;
constexpr int unbounded = -1;

struct Node {
    enum Kind { Set, Group, BackReference, Sequence, Alternatives, Repetition };

    Kind kind;
    std::string members = {}; ///< Of a set.
    int number = 0;           ///< Of a group, or of the group that a back reference reads.
    int minimum = 0;
    int maximum = 0;
    std::vector<Node> children = {};
};

/// The extents of the groups. A back reference reads them as they were before the groups that
/// open or close at its position did so, and after those that a new round starts afresh.
class Groups {
public:
    auto operator<=>(const Groups &) const = default;

    struct Capture {
        auto operator<=>(const Capture &) const = default;

        int begin = -1; ///< -1 while it has not captured.
        int end = -1;   ///< -1 while it is open.
    };

    Capture operator[](int group) const { return m_now[group]; }

    void set(int group, Capture capture, int position)
    {
        if (m_changedAt[group] != position) {
            m_before[group] = m_now[group];
            m_changedAt[group] = position;
        }
        m_now[group] = capture;
    }

    void startAfresh(int group) { m_now[group] = m_before[group] = {}; }

    std::string_view read(const std::string &text, int group, int position) const
    {
        if (group > maxGroups)
            return {};
        const Capture capture = m_changedAt[group] == position ? m_before[group] : m_now[group];
        if (capture.begin < 0)
            return {};
        const int end = capture.end < 0 ? position : capture.end;
        return std::string_view(text).substr(capture.begin, end - capture.begin);
    }

private:
    std::array<Capture, maxGroups + 1> m_now = {};
    std::array<Capture, maxGroups + 1> m_before = {};
    std::array<int, maxGroups + 1> m_changedAt = {-1, -1, -1, -1};
};

/// Where a way of matching has got to.
struct Outcome {
    auto operator<=>(const Outcome &) const = default;

    int position;
    Groups groups;
};

using Outcomes = std::set<Outcome>;

/// Finds every way of matching, as the automaton would have it: a group that matches the empty text
/// keeps what it held; a repetition captures only in its last copy, and each further round of an
/// unbounded one reads at least one unit and starts the groups inside it afresh.
class Model {
public:
    explicit Model(const std::string &text) : m_text(text) {}

    Outcomes ends(const Node &node, const Outcome &from, bool captures) const
    {
        const auto [position, groups] = from;
        switch (node.kind) {
        case Node::Set:
            if (position < int(m_text.size())
                && node.members.find(m_text[position]) != std::string::npos)
                return {{position + 1, groups}};
            return {};
        case Node::BackReference: {
            const std::string_view repeated = groups.read(m_text, node.number, position);
            if (std::string_view(m_text).substr(position).starts_with(repeated))
                return {{position + int(repeated.size()), groups}};
            return {};
        }
        case Node::Group:
            return endsOfGroup(node, from, captures);
        case Node::Sequence: {
            Outcomes reached = {from};
            for (const Node &child : node.children)
                reached = endsFromAll(child, reached, captures);
            return reached;
        }
        case Node::Alternatives: {
            Outcomes reached;
            for (const Node &child : node.children)
                reached.merge(ends(child, from, captures));
            return reached;
        }
        case Node::Repetition:
            return endsOfRepetition(node, from, captures);
        }
        return {};
    }

private:
    Outcomes endsFromAll(const Node &node, const Outcomes &starts, bool captures) const
    {
        Outcomes reached;
        for (const Outcome &start : starts)
            reached.merge(ends(node, start, captures));
        return reached;
    }

    Outcomes endsOfGroup(const Node &group, const Outcome &from, bool captures) const
    {
        const Node &body = group.children.front();
        if (!captures)
            return ends(body, from, captures);
        Outcome opened = from;
        opened.groups.set(group.number, {from.position, -1}, from.position);
        Outcomes reached;
        for (Outcome end : ends(body, opened, captures)) {
            if (end.position == from.position) {
                reached.insert(from);
                continue;
            }
            end.groups.set(group.number, {from.position, end.position}, end.position);
            reached.insert(end);
        }
        return reached;
    }

    /// `x{m,n}` is `max(m - 1, 0)` to `n - 1` copies that do not capture, then the last one, which
    /// captures, may be left out when `m` is 0, and repeats when there is no upper bound.
    Outcomes endsOfRepetition(const Node &node, const Outcome &from, bool captures) const
    {
        const Node &body = node.children.front();
        const int required = std::max(node.minimum - 1, 0);
        const int optional = node.maximum == unbounded ? 0 : node.maximum - 1 - required;

        Outcomes copies = {from};
        for (int count = 0; count < required; ++count)
            copies = endsFromAll(body, copies, false);
        Outcomes beforeLast = copies;
        for (int count = 0; count < optional; ++count) {
            copies = endsFromAll(body, copies, false);
            beforeLast.insert(copies.begin(), copies.end());
        }

        Outcomes reached = node.minimum == 0 ? beforeLast : Outcomes();
        for (const Outcome &start : beforeLast)
            reached.merge(endsOfLast(node, start, captures));
        return reached;
    }

    Outcomes endsOfLast(const Node &node, const Outcome &from, bool captures) const
    {
        const Node &body = node.children.front();
        Outcomes reached = ends(body, from, captures);
        if (node.maximum != unbounded)
            return reached;

        std::vector<Outcome> rounds;
        for (const Outcome &end : reached) {
            if (end.position > from.position)
                rounds.push_back(end);
        }
        while (!rounds.empty()) {
            Outcome start = rounds.back();
            rounds.pop_back();
            if (captures && body.kind == Node::Group)
                forEachGroup(body, [&](int group) { start.groups.startAfresh(group); });
            for (const Outcome &end : ends(body, start, captures)) {
                if (end.position > start.position && reached.insert(end).second)
                    rounds.push_back(end);
            }
        }
        return reached;
    }

    static void forEachGroup(const Node &node, const std::function<void(int)> &call)
    {
        if (node.kind == Node::Group)
            call(node.number);
        for (const Node &child : node.children)
            forEachGroup(child, call);
    }

    const std::string &m_text;
};

/// Makes random patterns with up to three groups, numbered as they open.
class Generator {
public:
    explicit Generator(std::mt19937 &random) : m_random(random) {}

    std::pair<Node, std::string> pattern()
    {
        m_groups.clear();
        m_references.clear();
        m_source.clear();
        Node root = sequence(2);
        return {std::move(root), m_source};
    }

    bool hasGroupsAndReferences() const { return !m_groups.empty() && !m_references.empty(); }

    /// The last pattern with each back reference replaced by a text, and the groups it read.
    struct Replaced {
        std::string pattern;
        std::vector<int> groups;
    };

    /// Returns the last pattern with each back reference replaced by what `captured` gives for its
    /// group, or nothing when a reference may read something else: when it is repeated, or reads a
    /// group that is repeated or has not ended before it.
    std::optional<Replaced> withReferencesRead(const std::function<std::string(int)> &captured)
    {
        Replaced replaced{m_source, {}};
        for (const Place &reference : std::views::reverse(m_references)) {
            const std::size_t group = reference.number;
            const bool readsCapture = group > m_groups.size()
                                      || (!m_groups[group - 1].isRepeated
                                          && m_groups[group - 1].offset <= reference.offset);
            if (reference.isRepeated || !readsCapture)
                return std::nullopt;
            replaced.pattern.replace(reference.offset, 2, captured(reference.number));
            replaced.groups.push_back(reference.number);
        }
        return replaced;
    }

private:
    /// Where a back reference starts or a group ends in the pattern.
    struct Place {
        std::size_t offset;
        int number;
        bool isRepeated = false;
    };

    Node sequence(int depth)
    {
        Node node{Node::Sequence};
        for (int count = 1 + int(m_random() % 3); count > 0; --count)
            node.children.push_back(factor(depth));
        return node;
    }

    Node factor(int depth)
    {
        const std::size_t groupsBefore = m_groups.size();
        const std::size_t referencesBefore = m_references.size();
        Node atom = depth > 0 && m_random() % 2 == 0 ? group(depth - 1) : leaf();
        static const struct {
            const char *text;
            int minimum, maximum;
        } quantifiers[] = {{"*", 0, unbounded},   {"+", 1, unbounded}, {"?", 0, 1},
                           {"{2}", 2, 2},         {"{0,2}", 0, 2},     {"{1,3}", 1, 3},
                           {"{2,}", 2, unbounded}};
        if (m_random() % 3 != 0)
            return atom;
        const auto &quantifier = quantifiers[m_random() % std::size(quantifiers)];
        m_source += quantifier.text;
        const auto repeat = [](std::vector<Place> &places, std::size_t first) {
            for (Place &place : std::span(places).subspan(first))
                place.isRepeated = true;
        };
        repeat(m_groups, groupsBefore);
        repeat(m_references, referencesBefore);
        return {Node::Repetition, {}, 0, quantifier.minimum, quantifier.maximum, {std::move(atom)}};
    }

    Node group(int depth)
    {
        const bool captures = m_groups.size() < maxGroups && m_random() % 3 != 0;
        m_source += captures ? "(" : "(?:";
        const int number = captures ? int(m_groups.size()) + 1 : 0;
        if (captures)
            m_groups.push_back({0, number});
        Node node{Node::Group, {}, number};
        Node body = sequence(depth);
        if (m_random() % 3 == 0) {
            m_source += "|";
            Node alternatives{Node::Alternatives};
            alternatives.children.push_back(std::move(body));
            alternatives.children.push_back(sequence(depth));
            body = std::move(alternatives);
        }
        m_source += ")";
        if (captures)
            m_groups[number - 1].offset = m_source.size();
        node.children.push_back(std::move(body));
        if (!captures) // A plain group adds nothing but its body.
            return std::move(node.children.front());
        return node;
    }

    Node leaf()
    {
        static const struct {
            const char *text, *members;
        } sets[] = {{"a", "a"}, {"b", "b"}, {".", "ab"}, {"[ab]", "ab"}};
        if (m_random() % 4 == 0) {
            const int number = 1 + int(m_random() % maxGroups);
            m_references.push_back({m_source.size(), number});
            m_source += "\\" + std::to_string(number);
            return {Node::BackReference, {}, number};
        }
        const auto &set = sets[m_random() % std::size(sets)];
        m_source += set.text;
        return {Node::Set, set.members};
    }

    std::mt19937 &m_random;
    std::string m_source;
    std::vector<Place> m_groups; ///< Each at its end.
    std::vector<Place> m_references;
};

/// Expects the groups of the last match of `expression` to be those of the same pattern with each
/// back reference replaced by the text that it read, unless that pattern prefers a way on which
/// the groups hold other texts: a reference decides whether and where the pattern matches, never
/// which of the ways that read the same the groups are taken from.
void expectCapturesAsIfRead(const YRegExp &expression, Generator &generator, const YString &text)
{
    const YStringList captured = expression.capturedTexts();
    const auto replaced = generator.withReferencesRead(
        [&](int group) { return std::string(captured.value(group).toLatin1().constData()); });
    if (!replaced)
        return;
    SCOPED_TRACE("as " + replaced->pattern);
    const YRegExp asRead(YString::fromLatin1(("^(?:" + replaced->pattern + ")").c_str()));
    ASSERT_EQ(asRead.indexIn(text, expression.pos(), YRegExp::CaretAtOffset), expression.pos());
    const auto readsTheSame = [&](int group) { return asRead.cap(group) == captured.value(group); };
    if (std::ranges::all_of(replaced->groups, readsTheSame)) {
        EXPECT_EQ(asRead.capturedTexts(), captured.mid(0, asRead.numCaptures() + 1));
    }
}

TEST(RegExpBackReferenceModel, EveryMatchIsFound)
{
    std::mt19937 random(22);
    Generator generator(random);
    for (int round = 0; round < 1000;) {
        const auto [root, source] = generator.pattern();
        if (!generator.hasGroupsAndReferences())
            continue;
        ++round;
        const YRegExp expression(source.c_str());
        ASSERT_TRUE(expression.isValid()) << source;

        for (int attempt = 0; attempt < 6; ++attempt) {
            std::string text(random() % 13, 'a');
            std::ranges::generate(text, [&] { return "ab"[random() % 2]; });
            SCOPED_TRACE(source + " in '" + text + "'");
            const Model model(text);
            const auto endsFrom = [&](int start) { return model.ends(root, {start, {}}, true); };

            ASSERT_EQ(expression.exactMatch(text.c_str()),
                      std::ranges::any_of(endsFrom(0), [&](const Outcome &end) {
                          return end.position == int(text.size());
                      }));
            int first = 0;
            while (first <= int(text.size()) && endsFrom(first).empty())
                ++first;
            const int position = expression.indexIn(text.c_str());
            ASSERT_EQ(position, first > int(text.size()) ? -1 : first);
            if (position >= 0)
                expectCapturesAsIfRead(expression, generator, text.c_str());

            const int size = int(text.size());
            const int from = int(random() % (size + 1));
            int last = from;
            while (last >= 0 && endsFrom(last).empty())
                --last;
            // A negative offset counts from the end.
            const int offset = attempt % 2 && from < size ? from - size : from;
            ASSERT_EQ(expression.lastIndexIn(text.c_str(), offset), last) << "from " << offset;
            if (last >= 0)
                expectCapturesAsIfRead(expression, generator, text.c_str());
        }
    }
}

/// A group of a pattern whose groups split long runs, and the texts that it may take.
struct RunGroup {
    const char *pattern;
    std::string_view units;
    bool repeatsUnits; ///< Else it takes them in any order.
    int minimum;

    std::string text(int length, std::mt19937 &random) const
    {
        std::string text;
        if (repeatsUnits)
            length -= length % int(units.size());
        for (int i = std::max(length, minimum); i > 0; --i)
            text +=
                repeatsUnits ? units[text.size() % units.size()] : units[random() % units.size()];
        return text;
    }
};

/// The groups split one or two runs. Then each is read back once, in any order, and one may be read
/// again: "(a*)(a*)-(a*)=\3y\1y\2y\1y". Between separators no group can take, what each back
/// reference reads fixes how long its group is, and so where the match starts and what each group
/// captures. A copy made one unit longer leaves no match at all.
TEST(RegExpBackReferenceModel, GroupsSplitLongRunsAsTheBackReferencesRequire)
{
    static const RunGroup kinds[] = {
        {"(a*)", "a", true, 0},
        {"((?:a|b)*)", "ab", false, 0},
        {"([ab]+)", "ab", false, 1},
        {"((?:ab)*)", "ab", true, 0},
    };
    // The ways of splitting a run grow as its length to the number of its groups, less one; they
    // stay far below what a search keeps apart.
    const int longestRun[] = {2000, 2000, 200, 50};

    std::mt19937 random(27);
    for (int round = 0; round < 120; ++round) {
        const int groupCount = 1 + int(random() % 4);
        const int firstRun = groupCount == 1 ? 1 : 1 + int(random() % groupCount);
        const int runs[] = {firstRun, groupCount - firstRun};
        const bool isMissing = round % 3 == 0;

        std::string pattern;
        std::string text(random() % 4, 'c');
        const int matchStart = int(text.size());
        std::vector<std::string> parts;
        for (const int groupsInRun : runs) {
            if (groupsInRun == 0)
                continue;
            if (!parts.empty()) {
                pattern += "-";
                text += "-";
            }
            // Every way of splitting the first run goes on through the second; without a match,
            // every start is tried, on the copies too.
            const int shared = runs[0] > 1 && runs[1] > 0 ? 10 : 1;
            const int longest =
                isMissing ? longestRun[groupCount - 1] / 10 : longestRun[groupsInRun - 1] / shared;
            int left = int(random() % (longest + 1));
            for (int group = 0; group < groupsInRun; ++group) {
                const RunGroup &kind = kinds[random() % std::size(kinds)];
                const int length = group + 1 == groupsInRun ? left : int(random() % (left + 1));
                parts.push_back(kind.text(length, random));
                left -= std::min(left, int(parts.back().size()));
                pattern += kind.pattern;
                text += parts.back();
            }
        }

        std::vector<int> order(groupCount);
        std::iota(order.begin(), order.end(), 1);
        std::ranges::shuffle(order, random);
        if (random() % 2 == 0)
            order.push_back(1 + int(random() % groupCount));
        const std::size_t longer = isMissing ? random() % order.size() : order.size();
        pattern += "=";
        text += "=";
        for (std::size_t i = 0; i < order.size(); ++i) {
            pattern += "\\" + std::to_string(order[i]) + "y";
            text += (i == longer ? "a" : "") + parts[order[i] - 1] + "y";
        }

        SCOPED_TRACE(pattern + " in a text of " + std::to_string(text.size()));
        const YRegExp expression(pattern.c_str());
        if (isMissing) {
            EXPECT_EQ(expression.indexIn(text.c_str()), -1);
            continue;
        }
        ASSERT_EQ(expression.indexIn(text.c_str()), matchStart);
        EXPECT_EQ(expression.matchedLength(), int(text.size()) - matchStart);
        for (int group = 1; group <= groupCount; ++group)
            EXPECT_EQ(expression.cap(group), parts[group - 1].c_str()) << group;
    }
}

} // namespace
} // namespace Tovrane::test
