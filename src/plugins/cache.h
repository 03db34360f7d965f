#pragma once

// What is known about plug-in files lasts from run to run in the user's settings.

#include "plugins/version.h"

#include <tovrane/io/settings.h>

namespace Tovrane::plugins {

inline YSettings openCache()
{
    return YSettings(YSettings::PerUser, YString::fromLatin1("Brenholt"));
}

/// The key of a file's version in hexadecimal, debug flag, build key and time. The word "false"
/// says that this is no debug library.
inline YString declarationKey(const YString &fileName)
{
    return YString::fromLatin1("Yx Plugin Cache %1.%2.false/%3")
        .arg(thisVersion.major)
        .arg(thisVersion.minor)
        .arg(fileName);
}

/// The key of a file's time, followed by the keys that it offers for an interface.
inline YString factoryKey(const YByteArray &interfaceId, const YString &fileName)
{
    return YString::fromLatin1("Yx Factory Cache %1.%2/%3:/%4")
        .arg(thisVersion.major)
        .arg(thisVersion.minor)
        .arg(YString::fromLatin1(interfaceId), fileName);
}

} // namespace Tovrane::plugins
