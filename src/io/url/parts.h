// The parts of a URL that have a decoded and an encoded form.

#pragma once

#include "core/strings/text.h"

#include <tovrane/core/byte_array.h>
#include <tovrane/core/string.h>

#include <optional>
#include <string_view>

namespace Tovrane::url {

/// What each part writes without an escape, besides the unreserved characters. Names are those of
/// hosts and users; a password keeps no colon plain either (see Part::Colons).
constexpr char PlainInName[] = "!$&'()*+,;=";
constexpr char PlainInAddress[] = "!$&'()*+,;=:";
constexpr char PlainInPath[] = "!$&'()*+,;=:@/";
constexpr char PlainInQuery[] = "!$&'()*+,;=:@/?";

/// Convert between text and percent-encoded UTF-8. Null stays null; a null view counts as null.
YByteArray encodePart(const YString &text, const char *plain, const char *escaped = nullptr);
YString decodePart(const YByteArray &encoded);
YString decodePart(std::string_view encoded);

/// Returns a copy of the bytes, which is null only for a null view.
inline YByteArray toByteArray(std::string_view bytes)
{
    return bytes.data() ? YByteArray(bytes.data(), int(bytes.size())) : YByteArray();
}

/// A part that is set in either form and makes the other when it is first asked for. A parsed part
/// is a view into the parsed text, which its owner keeps, and is copied only when it is asked for.
class Part {
public:
    /// The parts of the user information escape every colon, also one of an encoded form that
    /// they are given: a reader takes the last colon there for the end of the user name.
    enum class Colons { MayBePlain, Escaped };

    explicit Part(const char *plain, Colons colons = Colons::MayBePlain)
        : m_plain(plain), m_colons(colons)
    {}
    /// A copy owns its bytes, since it may outlive the text that the original points into.
    Part(const Part &other);
    Part &operator=(const Part &other);

    void setDecoded(const YString &text);
    void setEncoded(const YByteArray &bytes);
    void setParsed(std::string_view bytes);
    const YString &decoded();
    const YByteArray &encoded();
    /// The encoded form without a copy; valid until the part changes.
    std::string_view encodedView();

    bool isEmpty() const { return m_decoded.isEmpty() && m_encoded.isEmpty() && m_parsed.empty(); }

private:
    const char *m_plain;
    Colons m_colons;
    YString m_decoded;
    YByteArray m_encoded;
    std::string_view m_parsed; ///< null unless it is the encoded form
};

/// A registered name, or an IP literal with its brackets. The kind is kept apart from the text, so
/// that escaped brackets in a name never turn it into an address.
class Host {
public:
    /// Takes the host as the grammar found it.
    void setParsed(std::string_view encoded);
    /// Takes a text with a colon, or in brackets, as an IP literal.
    void setDecoded(const YString &text);

    /// The text as it was set, until displayed() replaces it by the form to show.
    const YString &stored() const { return m_text; }
    const YString &displayed();

    /// The decoded and the encoded form without brackets.
    YString name();
    YByteArray encodedName();

    /// The form for an encoded URL. No byte of it can end the host or start another part.
    YByteArray encoded();
    /// The displayed text when encoded() gives just its units as bytes, as for most names.
    std::optional<strings::View> plainText();

private:
    YString m_text;
    bool m_isLiteral = false;
    bool m_isDisplayed = false;
};

} // namespace Tovrane::url
