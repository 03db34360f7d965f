// The normalization forms of Unicode Standard Annex 15.

#include <tovrane/core/string.h>

#include "core/strings/text.h"
#include "core/unicode/tables.h"

#include <tovrane/core/var_length_array.h>

namespace Tovrane {
namespace {

using strings::View;

struct Form {
    bool compatibility;
    bool composes;
    char16_t stableBelow; ///< text made of lower units is in the form already
};

/// In the order of YString::NormalizationForm.
constexpr Form Forms[] = {
    {false, false, u'\u00c0'},
    {false, true, u'\u0300'},
    {true, false, u'\u00a0'},
    {true, true, u'\u00a0'},
};

/// Decomposes and orders text as a given version of Unicode does: characters that it did not have
/// stay whole and count as no marks.
class Decomposer {
public:
    Decomposer(bool compatibility, YChar::UnicodeVersion version)
        : m_compatibility(compatibility), m_version(version)
    {}

    YString run(View text)
    {
        decompose(text);
        flushMarks();
        return m_result.take();
    }

private:
    struct Mark {
        uint codePoint;
        uchar combiningClass;
    };

    void decompose(View text)
    {
        for (std::size_t i = 0; i < text.size();)
            decompose(uncorrected(unicode::nextCodePoint(text, i)));
    }

    /// The recursion is as deep as the tables nest, which is a few levels.
    void decompose(uint codePoint)
    {
        const unicode::Properties &record = unicode::propertiesOf(codePoint);
        if (record.unicodeVersion > m_version)
            return put(codePoint, 0);
        unicode::JamoBuffer buffer;
        const auto [units, tag] = unicode::decompositionLookup(codePoint, buffer);
        if (tag == YChar::Canonical || (m_compatibility && tag != YChar::NoDecomposition))
            return decompose(units);
        put(codePoint, record.combiningClass);
    }

    uint uncorrected(uint codePoint) const
    {
        if (m_version == YChar::Version5_0)
            return codePoint;
        for (const unicode::Correction &correction : unicode::corrections) {
            if (correction.codePoint == codePoint && correction.version > m_version)
                return correction.oldMapping;
        }
        return codePoint;
    }

    void put(uint codePoint, uchar combiningClass)
    {
        if (combiningClass != 0)
            return m_marks.append({codePoint, combiningClass});
        flushMarks();
        write(codePoint);
    }

    void flushMarks()
    {
        if (!std::ranges::is_sorted(m_marks, {}, &Mark::combiningClass))
            std::ranges::stable_sort(m_marks, {}, &Mark::combiningClass);
        for (const Mark &mark : m_marks)
            write(mark.codePoint);
        m_marks.clear();
    }

    void write(uint codePoint)
    {
        char16_t units[2];
        m_result.append(View(units, unicode::putCodePoint(units, codePoint)));
    }

    const bool m_compatibility;
    const YChar::UnicodeVersion m_version;
    YVarLengthArray<Mark, 32> m_marks; // since the last starter, and not written yet
    strings::Builder m_result;
};

/// Writes the canonical composition of decomposed and ordered `text`, and returns its end.
char16_t *compose(char16_t *out, View text)
{
    char16_t *starter = nullptr;
    uchar lastClass = 0;
    for (std::size_t i = 0; i < text.size();) {
        const uint codePoint = unicode::nextCodePoint(text, i);
        const uchar combiningClass = unicode::propertiesOf(codePoint).combiningClass;
        const bool reachesStarter = starter && (starter + 1 == out || combiningClass > lastClass);
        if (const char16_t pair = reachesStarter ? unicode::composePair(*starter, codePoint) : 0) {
            *starter = pair;
            continue;
        }
        if (combiningClass == 0)
            starter = out;
        lastClass = combiningClass;
        out = unicode::putCodePoint(out, codePoint);
    }
    return out;
}

} // namespace

YString YString::normalized(NormalizationForm form, YChar::UnicodeVersion version) const
{
    const Form &rules = Forms[form];
    const View text = strings::view(*this);
    if (std::ranges::all_of(text, [&](char16_t unit) { return unit < rules.stableBelow; }))
        return *this;

    YString result = Decomposer(rules.compatibility, version).run(text);
    if (rules.composes && !result.isNull()) {
        result = strings::build(result.size(),
                                [&](char16_t *out) { return compose(out, strings::view(result)); });
    }
    return result == *this ? *this : result;
}

} // namespace Tovrane
