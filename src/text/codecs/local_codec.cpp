// The ANSI code page of the process. A decoder's state holds at most one byte, in its first word.

#include "core/bytes/byte_view.h"
#include "core/strings/ansi_decoding.h"
#include "core/strings/ascii_blocks.h"
#include "core/strings/text.h"
#include "text/codecs/built_in.h"
#include "text/codecs/mib.h"

#include <tovrane/core/ansi_text.h>

#include <algorithm>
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

/// Returns whether the code page has all of `text`, as opposed to something that looks alike.
bool isInCodePage(strings::View text)
{
    // Every ANSI code page but UTF-8, which is left to its own codec, extends ASCII.
    if (ascii::isAll(text))
        return true;
    BOOL replaced = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS,
                        reinterpret_cast<const wchar_t *>(text.data()), int(text.size()), nullptr,
                        0, nullptr, &replaced);
    return !replaced;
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
    if (!state || text.empty() || isInCodePage(text))
        return yx_winYString2MB(in, length);

    // Windows chooses the replacements, unless 0 is asked for.
    const Replacer replacer(state);
    std::u16string units(text);
    for (char16_t &unit : units) {
        if (isInCodePage({&unit, 1}))
            continue;
        replacer.count(1);
        if (replacer.wantsNull())
            unit = 0;
    }
    return yx_winYString2MB(reinterpret_cast<const YChar *>(units.data()), length);
}

void addLocalCodec()
{
    new YWindowsLocalCodec;
}

} // namespace Tovrane::codecs
