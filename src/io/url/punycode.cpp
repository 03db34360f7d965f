#include "io/url/punycode.h"

#include "core/bytes/latin1.h"
#include "core/unicode/tables.h"

#include <tovrane/core/vector.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <vector>

namespace Tovrane::url {
namespace {

// The parameters of RFC 3492, section 5.
constexpr int Base = 36;
constexpr int MinThreshold = 1;
constexpr int MaxThreshold = 26;
constexpr int Skew = 38;
constexpr int Damp = 700;
constexpr int InitialBias = 72;
constexpr uint FirstExtended = 0x80;
constexpr char Delimiter = '-';
constexpr std::string_view Digits = "abcdefghijklmnopqrstuvwxyz0123456789";

constexpr yint64 MaxDelta = std::numeric_limits<yint32>::max();
constexpr uint LastCodePoint = 0x10FFFF;

int threshold(int k, int bias)
{
    return std::clamp(k - bias, MinThreshold, MaxThreshold);
}

int adapt(yint64 delta, int points, bool first)
{
    delta /= first ? Damp : 2;
    delta += delta / points;
    int k = 0;
    for (; delta > (Base - MinThreshold) * MaxThreshold / 2; k += Base)
        delta /= Base - MinThreshold;
    return k + int(Base * delta / (delta + Skew));
}

void appendNumber(YByteArray &code, int number, int bias)
{
    for (int k = Base; number >= threshold(k, bias); k += Base) {
        const int t = threshold(k, bias);
        code += Digits[t + (number - t) % (Base - t)];
        number = (number - t) / (Base - t);
    }
    code += Digits[number];
}

/// Takes a number, which the end of `code` may cut short. Fails on a bad digit and on overflow.
std::optional<yint64> takeNumber(std::string_view &code, int bias)
{
    yint64 number = 0;
    yint64 weight = 1;
    for (int k = Base; !code.empty(); k += Base) {
        const std::size_t digit = Digits.find(latin1::toLower(code.front()));
        if (digit == Digits.npos)
            return std::nullopt;
        code.remove_prefix(1);
        number += yint64(digit) * weight;
        if (number > MaxDelta)
            return std::nullopt;
        if (int(digit) < threshold(k, bias))
            break;
        weight *= Base - threshold(k, bias);
    }
    return number;
}

/// Counts places of a label in a Fenwick tree, so that the count before a place, and the place
/// with a given count before it, are found in time that grows with the logarithm of the label's
/// length. Both codings need that to avoid a pass over the label for each insertion.
class PlaceCounts {
public:
    /// Counts `size` places, each once when `counted` and not at all otherwise.
    PlaceCounts(int size, bool counted) : m_counts(size + 1, 0)
    {
        if (!counted)
            return;
        for (int node = 1; node <= size; ++node) {
            m_counts[node] += 1;
            if (const int parent = node + (node & -node); parent <= size)
                m_counts[parent] += m_counts[node];
        }
    }

    void add(int place, int amount = 1)
    {
        for (int node = place + 1; node < int(m_counts.size()); node += node & -node)
            m_counts[node] += amount;
    }

    /// Returns the count of the places before `end`.
    int before(int end) const
    {
        int count = 0;
        for (int node = end; node > 0; node -= node & -node)
            count += m_counts[node];
        return count;
    }

    /// Returns the first place whose count, with those before it, is above `rank`: among places
    /// counted once, the one with `rank` counted places before it.
    int placeOfRank(int rank) const
    {
        const int size = int(m_counts.size()) - 1;
        int place = 0;
        for (int step = std::bit_floor(uint(size)); step > 0; step /= 2) {
            if (place + step <= size && m_counts[place + step] <= rank) {
                place += step;
                rank -= m_counts[place];
            }
        }
        return place;
    }

private:
    std::vector<int> m_counts;
};

/// Appends the deltas that insert the extended code points among the `basicCount` others. The
/// delta of an insertion counts the smaller code points between it and the previous insertion in
/// the label's order of passes: by value, then by place.
bool appendDeltas(YByteArray &code, const YVector<uint> &points, int basicCount)
{
    const int size = points.size();
    std::vector<int> order(size);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](int place) { return points[place]; });
    PlaceCounts smaller(size, false);
    for (int place = 0; place < size; ++place) {
        if (points[place] < FirstExtended)
            smaller.add(place);
    }

    uint current = FirstExtended;
    yint64 delta = 0;
    int bias = InitialBias;
    int done = basicCount;
    // The basic code points are the smallest, so the extended ones follow them in `order`.
    for (auto first = order.begin() + basicCount; first != order.end();) {
        const uint point = points[*first];
        const auto last =
            std::find_if(first, order.end(), [&](int place) { return points[place] != point; });
        delta += yint64(point - current) * (done + 1);
        int from = 0;
        for (auto place = first; place != last; ++place) {
            delta += smaller.before(*place) - smaller.before(from);
            if (delta > MaxDelta)
                return false;
            appendNumber(code, int(delta), bias);
            bias = adapt(delta, done + 1, done == basicCount);
            delta = 0;
            ++done;
            from = *place + 1;
        }
        delta += smaller.before(size) - smaller.before(from) + 1;
        for (auto place = first; place != last; ++place)
            smaller.add(*place);
        current = point + 1;
        first = last;
    }
    return true;
}

/// A code point that goes in before the one at `position` among those already decoded.
struct Insertion {
    int position;
    uint point;
};

/// Returns the code points after all insertions into `basic`. Inserting one by one would take time
/// that grows with the square of the label, so each insertion, from the last, takes the free place
/// that is `position` free places from the front; the basic code points fill the rest in order.
std::vector<uint> placed(std::string_view basic, const std::vector<Insertion> &insertions)
{
    const int size = int(basic.size() + insertions.size());
    PlaceCounts free(size, true);
    std::vector<uint> points(size, 0);
    std::vector<bool> taken(size, false);
    for (auto insertion = insertions.rbegin(); insertion != insertions.rend(); ++insertion) {
        const int place = free.placeOfRank(insertion->position);
        free.add(place, -1);
        points[place] = insertion->point;
        taken[place] = true;
    }
    auto next = basic.begin();
    for (int place = 0; place < size; ++place) {
        if (!taken[place])
            points[place] = uchar(*next++);
    }
    return points;
}

} // namespace

YByteArray encodeLabel(strings::View label)
{
    YVector<uint> points;
    YByteArray code;
    for (std::size_t position = 0; position < label.size();) {
        const uint point = unicode::nextCodePoint(label, position);
        points.append(point);
        if (point < FirstExtended)
            code += char(point);
    }
    const int basicCount = code.size();
    if (basicCount == points.size())
        return code;
    if (basicCount > 0)
        code += Delimiter;
    return appendDeltas(code, points, basicCount) ? code.prepend(AcePrefix.data()) : YByteArray();
}

std::optional<YString> decodeLabel(std::string_view code)
{
    std::string_view basic;
    if (const std::size_t delimiter = code.rfind(Delimiter); delimiter != code.npos) {
        basic = code.substr(0, delimiter);
        code.remove_prefix(delimiter + 1);
    }
    std::vector<Insertion> insertions;
    yint64 point = FirstExtended;
    int bias = InitialBias;
    for (yint64 position = 0; !code.empty(); ++position) {
        const std::optional<yint64> delta = takeNumber(code, bias);
        if (!delta || position + *delta > MaxDelta)
            return std::nullopt;
        const int places = int(basic.size() + insertions.size()) + 1;
        bias = adapt(*delta, places, position == 0);
        point += (position + *delta) / places;
        position = (position + *delta) % places;
        if (point > LastCodePoint)
            return std::nullopt;
        insertions.push_back({int(position), uint(point)});
    }
    const std::vector<uint> points = placed(basic, insertions);
    return points.empty() ? YString() : YString::fromUcs4(points.data(), int(points.size()));
}

} // namespace Tovrane::url
