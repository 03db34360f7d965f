// International domain names: their ASCII form, and when they are shown in Unicode.

#include "io/url/domain_names.h"

#include "core/bytes/byte_view.h"
#include "io/url/nameprep.h"
#include "io/url/punycode.h"

#include <tovrane/core/global_static.h>
#include <tovrane/io/url.h>

#include <algorithm>

namespace Tovrane {
namespace {

using strings::View;

// Must stay sorted by code units, since isWhitelisted() does a binary search: "info" comes before
// "io".
constexpr View BuiltInWhitelist[] = {
    u"ac", u"at",  u"br",   u"cat", u"ch", u"cl", u"cn", u"de", u"dk", u"fi",
    u"gr", u"hu",  u"info", u"io",  u"is", u"jp", u"kr", u"li", u"lt", u"museum",
    u"no", u"org", u"se",   u"sh",  u"th", u"tm", u"tw", u"vn",
};

// Holds no list until setIdnWhitelist() is called, which differs from holding an empty one: an
// empty list replaces the built-in domains and so allows none. Callers test the pointer as well as
// the optional.
std::optional<YStringList> *userWhitelist()
{
    return yGlobalStatic([] { return new std::optional<YStringList>; });
}

bool isWhitelisted(View topLevelDomain)
{
    if (const auto *user = userWhitelist(); user && *user)
        return (*user)->contains(strings::toString(topLevelDomain));
    return std::ranges::binary_search(BuiltInWhitelist, topLevelDomain);
}

bool isAscii(View text)
{
    return std::ranges::all_of(text, [](char16_t unit) { return unit <= u'\x7F'; });
}

/// Decodes a label only if it encodes back to itself, so that no other name can pass for it.
YString unicodeLabel(const YByteArray &ace)
{
    const YString label = url::prepareName(YUrl::fromPunycode(ace));
    // A label that fails to decode becomes an empty text, which does not encode back to `ace`, so
    // the ASCII form is shown.
    return YUrl::toAce(label) == ace ? label : YString::fromLatin1(ace.constData(), ace.size());
}

} // namespace

YString url::displayForm(const YString &domain)
{
    const YString lowered = domain.toLower();
    const View units = strings::view(lowered);
    // An ASCII name without this prefix has nothing to decode, so lowering is all it needs.
    if (isAscii(units) && units.find(u"xn--") == View::npos)
        return lowered;
    const std::size_t lastSeparator = units.find_last_of(url::LabelSeparators);
    // A single label has no top-level domain to look up, so it is not decoded even when it has the
    // prefix.
    if (lastSeparator == View::npos)
        return prepareName(lowered);

    // Normalization can bring forth capitals.
    const YByteArray ace = YUrl::toAce(lowered).toLower();
    // With the built-in list, "bücher.de" goes on to be shown in Unicode, while "bücher.com" comes
    // back as "xn--bcher-kva.com".
    if (!isWhitelisted(units.substr(lastSeparator + 1)))
        return YString::fromLatin1(ace.constData(), ace.size());
    YStringList labels;
    // In the ASCII form a full stop stands for each kind of separator, so this split finds every
    // label.
    for (const YByteArray &label : ace.split('.'))
        labels.append(unicodeLabel(label));
    return labels.join(YLatin1String("."));
}

YByteArray YUrl::toPunycode(const YString &label)
{
    return url::encodeLabel(strings::view(label));
}

YString YUrl::fromPunycode(const YByteArray &label)
{
    const std::string_view text = bytes::view(label);
    // The prefix is compared byte for byte, which is why displayForm() lowers the name before its
    // labels get here.
    if (!text.starts_with(url::AcePrefix))
        return YString::fromLatin1(label.constData(), label.size());
    return url::decodeLabel(text.substr(url::AcePrefix.size())).value_or(strings::toString({}));
}

YByteArray YUrl::toAce(const YString &domain)
{
    const YString prepared = url::prepareName(domain);
    // An ASCII name bypasses encodeLabel(), so labels that are already encoded pass through,
    // merely lowered.
    if (isAscii(strings::view(prepared)))
        return prepared.toLatin1();
    YByteArray ace;
    url::forEachLabel(strings::view(prepared), [&](View label, View separator) {
        ace += url::encodeLabel(label);
        if (!separator.empty())
            ace += '.';
    });
    return ace;
}

YString YUrl::fromAce(const YByteArray &domain)
{
    return url::displayForm(YString::fromLatin1(domain.constData(), domain.size()));
}

YStringList YUrl::idnWhitelist()
{
    if (const auto *user = userWhitelist(); user && *user)
        return **user;
    YStringList domains;
    for (const View domain : BuiltInWhitelist)
        domains.append(strings::toString(domain));
    return domains;
}

void YUrl::setIdnWhitelist(const YStringList &domains)
{
    if (auto *user = userWhitelist())
        *user = domains;
}

} // namespace Tovrane
