#pragma once

// Fast paths read 16 bytes at a time. These helpers put every value of a unit at every place of
// such a block, at two alignments, and expect a conversion to agree with the same conversion of
// the units one by one.

#include <tovrane/core/byte_array.h>
#include <tovrane/core/string.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Tovrane::test {

/// The bytes that a fast path reads at once.
constexpr int BlockBytes = 16;

/// Units of `Unit` laid out in memory at a chosen distance from a block border.
template <typename Unit>
class PlacedUnits {
public:
    PlacedUnits(std::basic_string_view<Unit> units, int offset)
        : m_storage(units.size() + offset + BlockBytes)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(m_storage.data());
        const std::size_t misalignment = address % BlockBytes;
        m_start = m_storage.data() + (misalignment ? BlockBytes - misalignment : 0) + offset;
        std::ranges::copy(units, m_start);
        m_size = int(units.size());
    }

    Unit *data() { return m_start; }
    const Unit *data() const { return m_start; }
    int size() const { return m_size; }

private:
    std::vector<Unit> m_storage;
    Unit *m_start = nullptr;
    int m_size = 0;
};

/// The lanes of a block of `Unit`, and the two alignments tried: on a border and one unit past it.
template <typename Unit>
constexpr int LaneCount = BlockBytes / sizeof(Unit);
constexpr int Alignments[] = {0, 1};

/// Returns `filler` repeated, with each of `values` in a block of its own at `lane`.
template <typename Unit>
std::basic_string<Unit> laneText(std::span<const Unit> values, int lane, Unit filler)
{
    std::basic_string<Unit> text(values.size() * LaneCount<Unit> + 1, filler);
    for (std::size_t i = 0; i < values.size(); ++i)
        text[i * LaneCount<Unit> + lane] = values[i];
    return text;
}

/// Every value of `Unit`: 0 to 0xFF or 0 to 0xFFFF.
template <typename Unit>
std::vector<Unit> allValues()
{
    std::vector<Unit> values(std::size_t(1) << 8 * sizeof(Unit));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = Unit(i);
    return values;
}

/// The bytes of an array, or the units of a string, as a view.
inline std::string_view view(const YByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

inline std::u16string_view view(const YString &text)
{
    return {reinterpret_cast<const char16_t *>(text.unicode()), std::size_t(text.size())};
}

/// Expects `convert(const Unit *, int size)` of a text that holds each of `values` in a block of
/// its own, at every lane and alignment, to equal the results for its units one by one, joined.
/// The filler must convert on its own. The results are bytes or strings.
template <typename Unit, typename Convert>
void expectBlocksAgreeWithUnits(std::span<const Unit> values, Unit filler, Convert convert)
{
    using Element = typename decltype(view(convert(values.data(), 1)))::value_type;
    // Short texts, so that the heap keeps no block for each of them.
    std::vector<std::basic_string<Element>> alone(std::size_t(1) << 8 * sizeof(Unit));
    const auto keepAlone = [&](Unit unit) {
        alone[std::make_unsigned_t<Unit>(unit)] = view(convert(&unit, 1));
    };
    std::ranges::for_each(values, keepAlone);
    keepAlone(filler);

    for (int lane = 0; lane < LaneCount<Unit>; ++lane) {
        const std::basic_string<Unit> text = laneText(values, lane, filler);
        std::basic_string<Element> expected;
        for (const Unit unit : text)
            expected += alone[std::make_unsigned_t<Unit>(unit)];
        for (const int offset : Alignments) {
            const PlacedUnits<Unit> placed(text, offset);
            EXPECT_TRUE(view(convert(placed.data(), placed.size())) == expected)
                << "lane " << lane << ", offset " << offset;
        }
    }
}

/// Expects `check(const Unit *, int size, Unit value, int lane)` to hold for a text of one block,
/// filled with `filler` but for one of `values` at one lane, for every value, lane and alignment.
/// For conversions that choose a path for the text as a whole.
template <typename Unit, typename Check>
void expectEachBlockAgrees(std::span<const Unit> values, Unit filler, Check check)
{
    int failures = 0;
    for (int lane = 0; lane < LaneCount<Unit>; ++lane) {
        for (const int offset : Alignments) {
            PlacedUnits<Unit> placed(std::basic_string<Unit>(LaneCount<Unit>, filler), offset);
            Unit *const place = placed.data() + lane;
            for (const Unit value : values) {
                *place = value;
                if (check(std::as_const(placed).data(), placed.size(), value, lane))
                    continue;
                ADD_FAILURE() << "value " << std::hex << uint(std::make_unsigned_t<Unit>(value))
                              << std::dec << " at lane " << lane << ", offset " << offset;
                if (++failures == 5)
                    return;
            }
        }
    }
}

/// Returns whether `converted` is `alone` at `lane` of a block of `length` elements of `filler`.
template <typename Element>
bool isAloneInBlock(std::basic_string_view<Element> converted,
                    std::basic_string_view<Element> alone, int lane, int length, Element filler)
{
    const auto isFiller = [filler](Element element) { return element == filler; };
    return converted.size() == alone.size() + length - 1
           && std::ranges::all_of(converted.substr(0, lane), isFiller)
           && converted.substr(lane, alone.size()) == alone
           && std::ranges::all_of(converted.substr(lane + alone.size()), isFiller);
}

} // namespace Tovrane::test
