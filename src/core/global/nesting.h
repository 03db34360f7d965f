#pragma once

namespace Tovrane {

/// How deep outside input (streams, patterns, signatures) may nest, so that it cannot use up the
/// stack.
constexpr int maxNestingDepth = 256;

/// Counts one level of a recursive reader in `depth` for a scope.
class NestingLevel {
public:
    explicit NestingLevel(int &depth) : m_depth(++depth) {}
    ~NestingLevel() { --m_depth; }
    NestingLevel(const NestingLevel &) = delete;
    NestingLevel &operator=(const NestingLevel &) = delete;

    bool isTooDeep() const { return m_depth > maxNestingDepth; }

private:
    int &m_depth;
};

} // namespace Tovrane
