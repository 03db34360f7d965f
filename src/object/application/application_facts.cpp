// What the application object knows: names, attributes and the command line.

#include <tovrane/object/private/core_application_private.h>

#include "object/application/command_line.h"
#include "object/application/executable_name.h"
#include "object/application/require_instance.h"
#include "windows/text.h"

#include <tovrane/core/global_static.h>
#include <tovrane/core/messages.h>
#include <tovrane/object/win_main.h>

#include <algorithm>
#include <string>

#include <windows.h>

namespace Tovrane {

uint YCoreApplicationPrivate::attribs = 0;

namespace {

struct Names {
    YString organizationName;
    YString organizationDomain;
    YString applicationName;
    YString applicationVersion;
};

Names *names()
{
    return yGlobalStatic([] { return new Names; });
}

YString readName(YString Names::*name)
{
    return names() ? names()->*name : YString();
}

void writeName(YString Names::*name, const YString &value)
{
    if (names())
        names()->*name = value;
}

uint attributeBit(int attribute)
{
    constexpr uint attributeCount = 32;
    return 1u << (uint(attribute) % attributeCount);
}

YStringList processArguments()
{
    std::wstring line =
        windows::wideText(windows::isDosBased() ? windows::toString(GetCommandLineA())
                                                : windows::toString(GetCommandLineW()));

    YStringList arguments;
    for (const wchar_t *piece : splitCommandLine(line.data()))
        arguments.append(YString::fromWCharArray(piece));
    return arguments;
}

YStringList withoutGuiOptions(const YStringList &arguments)
{
    static constexpr const char *switches[] = {"-ydevel",     "-ydebug",      "-reverse",
                                               "-stylesheet", "-widgetcount", "-direct3d"};
    static constexpr const char *optionsWithValue[] = {"-style", "-session", "-graphicssystem"};

    YStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        const YString &argument = arguments.at(i);
        const auto equalsArgument = [&](const char *name) {
            return argument == YLatin1String(name);
        };
        if (std::ranges::any_of(optionsWithValue, equalsArgument))
            ++i;
        else if (std::ranges::none_of(switches, equalsArgument)
                 && !argument.startsWith(YLatin1String("-style=")))
            kept.append(argument);
    }
    return kept;
}

} // namespace

YString YCoreApplication::organizationName()
{
    return readName(&Names::organizationName);
}

void YCoreApplication::setOrganizationName(const YString &name)
{
    writeName(&Names::organizationName, name);
}

YString YCoreApplication::organizationDomain()
{
    return readName(&Names::organizationDomain);
}

void YCoreApplication::setOrganizationDomain(const YString &domain)
{
    writeName(&Names::organizationDomain, domain);
}

YString YCoreApplication::applicationName()
{
    return readName(&Names::applicationName);
}

void YCoreApplication::setApplicationName(const YString &name)
{
    writeName(&Names::applicationName, name);
}

YString YCoreApplication::applicationVersion()
{
    return readName(&Names::applicationVersion);
}

void YCoreApplication::setApplicationVersion(const YString &version)
{
    writeName(&Names::applicationVersion, version);
}

void YCoreApplication::setAttribute(int attribute, bool on)
{
    if (on)
        YCoreApplicationPrivate::attribs |= attributeBit(attribute);
    else
        YCoreApplicationPrivate::attribs &= ~attributeBit(attribute);
}

bool YCoreApplicationPrivate::testAttribute(int attribute)
{
    return attribs & attributeBit(attribute);
}

yint64 YCoreApplication::applicationPid()
{
    return GetCurrentProcessId();
}

int YCoreApplication::argc()
{
    return requireInstance("argc") ? self->d_func()->argc : 0;
}

char **YCoreApplication::argv()
{
    return requireInstance("argv") ? self->d_func()->argv : nullptr;
}

YStringList YCoreApplication::arguments()
{
    if (!requireInstance("arguments"))
        return {};
    if (self->d_func()->applicationType == YCoreApplicationPrivate::CoreType)
        return processArguments();
    return withoutGuiOptions(processArguments());
}

YString YCoreApplicationPrivate::appName() const
{
    recordExecutableName();
    return YString::fromLocal8Bit(theAppName);
}

YString yAppName()
{
    if (!YCoreApplicationPrivate::checkInstance("yAppName"))
        return {};
    return static_cast<YCoreApplicationPrivate *>(YObjectPrivate::get(YCoreApplication::instance()))
        ->appName();
}

} // namespace Tovrane
