#pragma once

#include "support/temporary_directory.h"

#include <tovrane/core/rect.h>
#include <tovrane/io/private/conf_file.h>
#include <tovrane/io/settings.h>

#include <gtest/gtest.h>

#include <vector>

namespace Tovrane::test {

/// Gives a test an INI file of its own.
class IniFileTest : public testing::Test {
protected:
    /// Opens the file as a new process would; no other object may have it open.
    YSettings open() const
    {
        YConfFile::clearCache();
        return YSettings(path, YSettings::IniFile);
    }

    YSettings openWith(std::string_view contents) const
    {
        directory.write("settings.ini", contents);
        return open();
    }

    YByteArray contents() const { return directory.read("settings.ini"); }

    const TemporaryDirectory directory;
    const YString path = directory.path("settings.ini");
};

inline YString joined(const YStringList &names)
{
    return names.join("|");
}

/// Values that every store gives back equal and with the same type.
inline std::vector<YVariant> awkwardValues()
{
    YByteArray everyByte;
    for (int byte = 255; byte >= 0; --byte)
        everyByte.append(char(byte));
    return {YVariant(),
            "",
            " padded ",
            "tab at the end\t",
            "a=b, c; \"d\" \\",
            "two\r\nlines",
            u"nul\0001"_y,
            u"\u00e91"_y,
            "@",
            "@@x",
            "@Invalid()",
            "@ByteArray(x)",
            everyByte,
            everyByte.left(255),
            YRect(-1, 2, 30, 40),
            YSize(3, -4),
            YPoint(5, 6),
            YPointF(0.5, -128),
            YStringList{"a, b", "@c", " d"},
            YStringList{"", "x", ""},
            YVariantList{YPoint(1, 2), "@text", YByteArray("bytes")},
            YVariantMap{{"inner", YVariantList{1, 2.5}}}};
}

} // namespace Tovrane::test
