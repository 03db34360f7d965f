#include "plugins/declaration.h"

#include "plugins/diagnostics.h"
#include "plugins/version.h"

#include <tovrane/core/messages.h>
#include <tovrane/io/file.h>
#include <tovrane/plugins/library.h>
#include <tovrane/plugins/plugin.h>

#include <string_view>

namespace Tovrane::plugins {
namespace {

using namespace std::string_view_literals;

/// Cuts the text up to the first `separator`, or all of it, off `text` and returns it.
std::string_view takeField(std::string_view &text, char separator)
{
    const std::string_view field = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    return field;
}

YByteArray toBytes(std::string_view text)
{
    return YByteArray(text.data(), int(text.size()));
}

/// Reads "major.minor.patch-anything". A number that is missing or malformed counts as 0.
uint parseVersion(std::string_view text)
{
    uint version = 0;
    for (const char separator : "..-"sv)
        version = version << 8 | toBytes(takeField(text, separator)).toUInt();
    return version;
}

YString versionObjection(const YString &fileName, Version version, bool isDebug)
{
    const char *const build = isDebug ? "debug" : "release";
    if (showsDiagnostics()) {
        yWarning("In %s:\n  Plugin uses incompatible Yx library (%d.%d.%d) [%s]",
                 YFile::encodeName(fileName).constData(), version.major, version.minor,
                 version.patch, build);
    }
    return YLibrary::tr("The plugin '%1' uses incompatible Yx library. (%2.%3.%4) [%5]")
        .arg(fileName, YString::number(version.major), YString::number(version.minor),
             YString::number(version.patch), YString::fromLatin1(build));
}

YString keyObjection(const YString &fileName, const YByteArray &buildKey)
{
    const char *const key = buildKey.isEmpty() ? "<null>" : buildKey.constData();
    if (showsDiagnostics()) {
        yWarning("In %s:\n  Plugin uses incompatible Yx library\n"
                 "  expected build key \"%s\", got \"%s\"",
                 YFile::encodeName(fileName).constData(), YX_BUILD_KEY, key);
    }
    return YLibrary::tr("The plugin '%1' uses incompatible Yx library. "
                        "Expected build key \"%2\", got \"%3\"")
        .arg(fileName, YString::fromLatin1(YX_BUILD_KEY), YString::fromLatin1(key));
}

} // namespace

std::optional<Declaration> Declaration::parse(const char *text)
{
    if (!text)
        return std::nullopt;

    // Keys, and the word "true", may be cut short.
    Declaration declaration;
    std::string_view rest = text;
    do {
        const bool hasValue = rest.find('=') != rest.npos;
        const std::string_view key = takeField(rest, '=');
        const std::string_view value = takeField(rest, '\n');
        if ("version"sv.starts_with(key)) {
            if (!hasValue)
                return std::nullopt;
            declaration.version = parseVersion(value);
        } else if ("debug"sv.starts_with(key)) {
            declaration.isDebug = hasValue && "true"sv.starts_with(value);
        } else if ("buildkey"sv.starts_with(key)) {
            declaration.buildKey = toBytes(value);
        }
    } while (!rest.empty());
    return declaration;
}

YString Declaration::objection(const YString &fileName) const
{
    const Version numbers = Version::unpack(version);
    if (version > YX_VERSION || numbers.major < thisVersion.major)
        return versionObjection(fileName, numbers, isDebug);
    if (buildKey != YX_BUILD_KEY)
        return keyObjection(fileName, buildKey);
    if (isDebug) {
        return YLibrary::tr("The plugin '%1' uses incompatible Yx library. "
                            "(Cannot mix debug and release libraries.)")
            .arg(fileName);
    }
    return {};
}

} // namespace Tovrane::plugins
