#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace Tovrane::test {

/// A copy of some bytes that ends where an inaccessible page begins: a read past the end crashes.
class GuardedBytes {
public:
    explicit GuardedBytes(std::string_view bytes);
    ~GuardedBytes();
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;

    std::string_view view() const { return m_view; }
    const char *data() const { return m_view.data(); }
    int size() const { return static_cast<int>(m_view.size()); }

private:
    char *m_pages;
    std::string_view m_view;
};

/// Returns the most memory that the process has had in use at once, in bytes.
std::size_t peakMemory();

/// Calls `read` with `rounds` damaged copies of `sample`, the same ones on every run, each held in
/// `GuardedBytes`. The test fails when `read` crashes, hangs or makes memory run away.
void forEachMutation(std::string_view sample, int rounds,
                     const std::function<void(std::string_view)> &read);

} // namespace Tovrane::test
