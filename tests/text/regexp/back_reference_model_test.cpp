// Random patterns with back references against a model that follows every way of matching. Whether
// a text matches, and where the first match starts, do not depend on which way the captures are
// taken from, so the model needs no rule to choose between ways.

#include "support/strings.h"

#include <tovrane/text/regexp.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <set>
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
/// open, close or start afresh at its position did so.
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
                forEachGroup(body, [&](int group) { start.groups.set(group, {}, start.position); });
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
        m_groups = 0;
        m_references = 0;
        std::string source;
        Node root = sequence(2, source);
        return {std::move(root), source};
    }

    bool hasGroupsAndReferences() const { return m_groups > 0 && m_references > 0; }

private:
    Node sequence(int depth, std::string &source)
    {
        Node node{Node::Sequence};
        for (int count = 1 + int(m_random() % 3); count > 0; --count)
            node.children.push_back(factor(depth, source));
        return node;
    }

    Node factor(int depth, std::string &source)
    {
        Node atom = depth > 0 && m_random() % 2 == 0 ? group(depth - 1, source) : leaf(source);
        static const struct {
            const char *text;
            int minimum, maximum;
        } quantifiers[] = {{"*", 0, unbounded},   {"+", 1, unbounded}, {"?", 0, 1},
                           {"{2}", 2, 2},         {"{0,2}", 0, 2},     {"{1,3}", 1, 3},
                           {"{2,}", 2, unbounded}};
        if (m_random() % 3 != 0)
            return atom;
        const auto &quantifier = quantifiers[m_random() % std::size(quantifiers)];
        source += quantifier.text;
        return {Node::Repetition, {}, 0, quantifier.minimum, quantifier.maximum, {std::move(atom)}};
    }

    Node group(int depth, std::string &source)
    {
        const bool captures = m_groups < maxGroups && m_random() % 3 != 0;
        source += captures ? "(" : "(?:";
        Node node{Node::Group, {}, captures ? ++m_groups : 0};
        Node body = sequence(depth, source);
        if (m_random() % 3 == 0) {
            source += "|";
            Node alternatives{Node::Alternatives};
            alternatives.children.push_back(std::move(body));
            alternatives.children.push_back(sequence(depth, source));
            body = std::move(alternatives);
        }
        source += ")";
        node.children.push_back(std::move(body));
        if (!captures) // A plain group adds nothing but its body.
            return std::move(node.children.front());
        return node;
    }

    Node leaf(std::string &source)
    {
        static const struct {
            const char *text, *members;
        } sets[] = {{"a", "a"}, {"b", "b"}, {".", "ab"}, {"[ab]", "ab"}};
        if (m_random() % 4 == 0) {
            const int number = 1 + int(m_random() % maxGroups);
            ++m_references;
            source += "\\" + std::to_string(number);
            return {Node::BackReference, {}, number};
        }
        const auto &set = sets[m_random() % std::size(sets)];
        source += set.text;
        return {Node::Set, set.members};
    }

    std::mt19937 &m_random;
    int m_groups = 0;
    int m_references = 0;
};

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
            ASSERT_EQ(expression.indexIn(text.c_str()), first > int(text.size()) ? -1 : first);
        }
    }
}

} // namespace
} // namespace Tovrane::test
