// The ANSI code page of the process. A decoder's state holds at most one byte, in its first word.

#include "core/bytes/byte_view.h"
#include "core/locks/once.h"
#include "core/strings/ansi_decoding.h"
#include "core/strings/ascii_blocks.h"
#include "core/strings/text.h"
#include "core/unicode/tables.h"
#include "text/codecs/built_in.h"
#include "text/codecs/mib.h"

#include <tovrane/core/ansi_text.h>

#include <algorithm>
#include <bitset>
#include <string>
#include <utility>

#include <windows.h>

namespace Tovrane::codecs {
namespace {

class YWindowsLocalCodec final : public BuiltInCodec {
public:
    YWindowsLocalCodec() : BuiltInCodec({"System", mib::System}) {}

    YString convertToUnicode(const char *in, int length, State *state) const override
    {
        return decodeLocal(in, length, state);
    }

    YByteArray convertFromUnicode(const YChar *in, int length, State *state) const override
    {
        return encodeLocal(in, length, state);
    }
};

/// Windows can make UTF-8 the ANSI code page. Its characters are too long for the lead and trail
/// bytes below, so it is left to the UTF-8 codec.
bool isUtf8()
{
    return GetACP() == CP_UTF8;
}

/// Local text has no byte-order mark.
State *withoutHeader(State *state)
{
    if (state)
        state->flags |= YTextCodec::NoHeader;
    return state;
}

bool canLead(char byte)
{
    return IsDBCSLeadByte(BYTE(byte));
}

/// Returns whether the last byte has to wait for the next chunk: a lead byte for its trail byte,
/// and a 0 byte because it counts only when it does not end the text.
bool endsOpen(std::string_view bytes)
{
    if (bytes.ends_with('\0'))
        return true;
    // A trail byte may look like a lead byte, but a run of such bytes begins with a real one.
    const auto run = std::find_if_not(bytes.rbegin(), bytes.rend(), canLead) - bytes.rbegin();
    return run % 2 != 0;
}

/// Decodes character by character and drops those that are invalid.
char16_t *decodeValidCharacters(char16_t *out, std::string_view bytes, Replacer replacer)
{
    while (!bytes.empty()) {
        const bool isPair = canLead(bytes[0]) && bytes.size() > 1 && bytes[1] != '\0';
        const std::string_view character = bytes.substr(0, isPair ? 2 : 1);
        bytes.remove_prefix(character.size());

        const int length = ansi::decode(out, character, ansi::RejectInvalid).value_or(0);
        out += length;
        if (length == 0)
            replacer.count(1);
    }
    return out;
}

YString decodeWhole(std::string_view bytes, Replacer replacer)
{
    std::optional<int> length = 0;
    const YString text = strings::build(bytes.size(), [&](char16_t *out) {
        length = ansi::decode(out, bytes, ansi::RejectInvalid);
        return length == 0 ? decodeValidCharacters(out, bytes, replacer) : out + length.value_or(0);
    });
    return length ? text : YString();
}

constexpr std::size_t UnitCount = 0x10000;
using UnitSet = std::bitset<UnitCount>;

/// Returns whether Windows converts `unit` to the code page as it is, rather than to something
/// that looks alike.
bool windowsConverts(char16_t unit)
{
    BOOL replaced = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t *>(&unit), 1,
                        nullptr, 0, nullptr, &replaced);
    return !replaced;
}

/// Sets the units that the code page has, asking Windows once for all but the surrogates, which
/// no ANSI code page has, and which would pair up.
void findCodePageUnits(UnitSet &has)
{
    std::u16string units;
    for (uint unit = 0; unit < UnitCount; ++unit) {
        if (!unicode::isSurrogate(unit))
            units += char16_t(unit);
    }
    // A unit that does not come back as itself is one that the code page lacks.
    const auto *const wide = reinterpret_cast<const wchar_t *>(units.data());
    const int size = int(units.size());
    std::string bytes(2 * units.size(), '\0');
    const int byteCount = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, size,
                                              bytes.data(), int(bytes.size()), nullptr, nullptr);
    std::u16string back(units.size(), u'\0');
    const int backCount = byteCount > 0
                              ? MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount,
                                                    reinterpret_cast<wchar_t *>(back.data()), size)
                              : 0;
    // Every ANSI code page but UTF-8, which is left to its own codec, extends ASCII.
    for (int i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        has[unit] = unit < ascii::FirstNonAscii
                    || (backCount == size ? back[i] == unit : windowsConverts(unit));
    }
}

const UnitSet &codePageUnits()
{
    static constinit UnitSet units;
    static constinit Once once;
    once.run([] { findCodePageUnits(units); });
    return units;
}

/// Returns the position of the first unit of `text` from `from` on that the code page lacks, or
/// npos.
std::size_t findLacking(strings::View text, std::size_t from)
{
    const UnitSet &has = codePageUnits();
    for (std::size_t i = from; i < text.size(); ++i) {
        i += ascii::prefixLength(text.substr(i));
        if (i < text.size() && !has[text[i]])
            return i;
    }
    return text.npos;
}

/// Returns the position of the first lone surrogate of `text` from `from` on, or npos.
std::size_t findLoneSurrogate(strings::View text, std::size_t from)
{
    for (std::size_t next = from; next < text.size();) {
        const std::size_t start = next;
        if (unicode::isSurrogate(unicode::nextCodePoint(text, next)))
            return start;
    }
    return text.npos;
}

/// Returns the bytes of text that is all ASCII, which every ANSI code page but UTF-8 shares.
YByteArray narrowedAscii(strings::View text)
{
    return bytes::build(std::ssize(text), [&](char *out) {
        return ascii::convertEach(out, text, [](char16_t unit) { return char(unit); });
    });
}

} // namespace

YString decodeLocal(const char *in, int length, State *state)
{
    std::string_view bytes = bytes::view(in, length);
    if (bytes.empty())
        return {};
    if (isUtf8())
        return decodeUtf8(in, !state && bytes.ends_with('\0') ? length - 1 : length,
                          withoutHeader(state));

    std::string joined;
    if (state && std::exchange(state->pendingCount, 0) != 0)
        bytes = joined.append(1, char(state->stateData[0])).append(bytes);

    if (endsOpen(bytes)) {
        if (state) {
            state->pendingCount = 1;
            state->stateData[0] = uchar(bytes.back());
        }
        bytes.remove_suffix(1);
    }
    return decodeWhole(bytes, Replacer(state));
}

YByteArray encodeLocal(const YChar *in, int length, State *state)
{
    if (in && isUtf8())
        return encodeUtf8(in, length, withoutHeader(state));
    const strings::View text = strings::view(in, length);
    if (!text.empty() && ascii::isAll(text))
        return narrowedAscii(text);
    if (!state || text.empty())
        return yx_winYString2MB(in, length);

    // Windows chooses the replacements, unless 0 is asked for.
    const Replacer replacer(state);
    std::u16string units;
    for (std::size_t i = findLacking(text, 0); i != text.npos; i = findLacking(text, i + 1)) {
        replacer.count(1);
        if (!replacer.wantsNull())
            continue;
        if (units.empty())
            units = text;
        units[i] = 0;
    }
    if (units.empty())
        return yx_winYString2MB(in, length);
    return yx_winYString2MB(reinterpret_cast<const YChar *>(units.data()), length);
}

bool isLocalCodec(const YTextCodec &codec)
{
    return dynamic_cast<const YWindowsLocalCodec *>(&codec) != nullptr;
}

std::size_t findLocalMisfit(strings::View text, std::size_t from)
{
    // Surrogates are lacking units of every other code page.
    return isUtf8() ? findLoneSurrogate(text, from) : findLacking(text, from);
}

void addLocalCodec()
{
    new YWindowsLocalCodec;
}

} // namespace Tovrane::codecs
