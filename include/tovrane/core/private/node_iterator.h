#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Tovrane::YxPrivate {

/// The bidirectional iterator of the containers that are made of nodes.
///
/// `Nodes` describes the container: its type `Link` is the untyped part of a node, and its static
/// functions `next`, `previous`, `value` and, where there are keys, `key` each take a `Link *`.
/// `Element` is what the iterator yields, const for a const iterator.
template <class Nodes, class Element>
class NodeIterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = std::remove_const_t<Element>;
    using pointer = Element *;
    using reference = Element &;

    NodeIterator() = default;
    explicit NodeIterator(typename Nodes::Link *node) : m_node(node) {}

    operator NodeIterator<Nodes, const Element>() const requires(!std::is_const_v<Element>)
    {
        return NodeIterator<Nodes, const Element>(m_node);
    }

    /// Return the key and the value of the entry.
    const auto &key() const { return Nodes::key(m_node); }
    reference value() const { return Nodes::value(m_node); }

    reference operator*() const { return value(); }
    pointer operator->() const { return &value(); }

    NodeIterator &operator++() { return *this = NodeIterator(Nodes::next(m_node)); }
    NodeIterator &operator--() { return *this = NodeIterator(Nodes::previous(m_node)); }
    NodeIterator operator++(int) { return std::exchange(*this, ++NodeIterator(*this)); }
    NodeIterator operator--(int) { return std::exchange(*this, --NodeIterator(*this)); }

    friend bool operator==(NodeIterator, NodeIterator) = default;

    /// Returns the node, for the container's own use.
    typename Nodes::Link *node() const { return m_node; }

private:
    typename Nodes::Link *m_node = nullptr;
};

} // namespace Tovrane::YxPrivate
