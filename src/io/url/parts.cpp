/*
 * Keeps the parts of a URL in the form in which they were set and converts them on demand. A Part
 * has up to three forms, where null means "not made": a setter fills one and clears the others,
 * and the getters fill in what is missing. So a form that is left uncleared would be returned as a
 * stale value. A Host has a single text, which displayed() replaces in place, and flags that tell
 * its kind and whether that has happened. The getters of both therefore change the object.
 */
#include "io/url/parts.h"

#include "core/bytes/byte_view.h"
#include "core/bytes/percent_encoding.h"
#include "io/url/domain_names.h"

#include <tovrane/io/url.h>

#include <algorithm>

namespace Tovrane::url {
namespace {

constexpr char EscapedColon[] = "%3A";

} // namespace

YByteArray encodePart(const YString &text, const char *plain, const char *escaped)
{
    // An empty part stays distinct from an absent one: "" gives an array that is empty but not
    // null.
    if (text.isEmpty())
        return text.isNull() ? YByteArray() : YByteArray("");
    YByteArray encoded = text.toUtf8();
    percentEncodeInPlace(&encoded, plain, escaped);
    return encoded;
}

YString decodePart(const YByteArray &encoded)
{
    return encoded.isNull() ? YString() : decodePart(bytes::view(encoded));
}

YString decodePart(std::string_view encoded)
{
    if (encoded.find('%') == encoded.npos)
        return YString::fromUtf8(encoded.data(), int(encoded.size()));
    YByteArray decoded = toByteArray(encoded);
    percentDecodeInPlace(&decoded);
    return YString::fromUtf8(decoded.constData(), decoded.size());
}

Part::Part(const Part &other)
    : m_plain(other.m_plain), m_colons(other.m_colons), m_decoded(other.m_decoded),
      m_encoded(other.m_parsed.data() ? toByteArray(other.m_parsed) : other.m_encoded)
{}

Part &Part::operator=(const Part &other)
{
    m_plain = other.m_plain;
    m_colons = other.m_colons;
    m_decoded = other.m_decoded;
    m_encoded = other.m_parsed.data() ? toByteArray(other.m_parsed) : other.m_encoded;
    // Reset only after the copy above, so that a part assigned to itself still finds its view.
    m_parsed = {};
    return *this;
}

void Part::setDecoded(const YString &text)
{
    m_decoded = text;
    m_encoded.clear();
    m_parsed = {};
}

void Part::setEncoded(const YByteArray &bytes)
{
    m_encoded = bytes;
    if (m_colons == Colons::Escaped && bytes.contains(':'))
        m_encoded.replace(':', EscapedColon);
    m_decoded.clear();
    m_parsed = {};
}

void Part::setParsed(std::string_view bytes)
{
    // A view cannot be altered, so a part with a colon to escape needs bytes of its own.
    if (m_colons == Colons::Escaped && bytes.find(':') != bytes.npos)
        return setEncoded(toByteArray(bytes));
    m_parsed = bytes;
    m_encoded.clear();
    m_decoded.clear();
}

const YString &Part::decoded()
{
    // Goes through the view, so that decoding a parsed part does not first copy its encoded form.
    if (m_decoded.isNull())
        m_decoded = decodePart(encodedView());
    return m_decoded;
}

const YByteArray &Part::encoded()
{
    // The bytes replace the view, and only a null view gives null bytes, so an empty parsed part
    // is not encoded anew below.
    if (m_parsed.data()) {
        m_encoded = toByteArray(m_parsed);
        m_parsed = {};
    }
    if (m_encoded.isNull() && !m_decoded.isNull())
        m_encoded = encodePart(m_decoded, m_plain);
    return m_encoded;
}

std::string_view Part::encodedView()
{
    if (m_parsed.data())
        return m_parsed;
    const YByteArray &bytes = encoded();
    return bytes.isNull() ? std::string_view() : bytes::view(bytes);
}

void Host::setParsed(std::string_view encoded)
{
    m_text = decodePart(encoded);
    // Judged before decoding: "%5Bx%5D" has the text "[x]" but remains a name.
    m_isLiteral = encoded.starts_with('[');
    m_isDisplayed = false;
}

void Host::setDecoded(const YString &text)
{
    const bool hasBrackets = text.startsWith(YChar(u'[')) && text.endsWith(YChar(u']'));
    m_isLiteral = hasBrackets || text.contains(YChar(u':'));
    // Both "::1" and "[::1]" are stored as "[::1]", since name() cuts off one unit at each end of
    // a literal.
    m_text = m_isLiteral && !hasBrackets ? '[' + text + ']' : text;
    m_isDisplayed = false;
}

const YString &Host::displayed()
{
    // Done once per setter call, because the result overwrites the text; stored() returns the new
    // form from then on.
    if (!m_isDisplayed)
        m_text = m_isLiteral ? m_text.toLower() : displayForm(m_text);
    m_isDisplayed = true;
    return m_text;
}

YString Host::name()
{
    return m_isLiteral ? m_text.mid(1, m_text.size() - 2) : displayed();
}

YByteArray Host::encodedName()
{
    if (m_isLiteral)
        return encodePart(name().toLower(), PlainInAddress);
    YByteArray ace = YUrl::toAce(displayed());
    // The domain's ASCII form can still hold bytes that need an escape: a space in the name
    // becomes "%20".
    percentEncodeInPlace(&ace, PlainInName);
    return ace;
}

std::optional<strings::View> Host::plainText()
{
    // Letters stay as they are only when already lowered; the other unreserved characters and
    // those that a name keeps plain need no escape, and the domain's ASCII form of a text of them
    // is the text itself.
    constexpr std::string_view OtherUnreserved = "-._~";
    constexpr std::string_view KeptPlain = PlainInName;
    const auto isPlain = [](char16_t unit) {
        // The sets are ASCII, so a unit beyond it matches none of their bytes.
        const auto isOneOf = [unit](std::string_view set) {
            return std::ranges::find(set, unit) != set.end();
        };
        return (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')
               || isOneOf(OtherUnreserved) || isOneOf(KeptPlain);
    };
    if (m_isLiteral)
        return std::nullopt;
    // The view points into m_text, so it is valid only until the host is changed.
    const strings::View text = strings::view(displayed());
    if (!std::ranges::all_of(text, isPlain))
        return std::nullopt;
    return text;
}

YByteArray Host::encoded()
{
    // The brackets are added after the encoding, which would otherwise escape them.
    return m_isLiteral ? '[' + encodedName() + ']' : encodedName();
}

} // namespace Tovrane::url
