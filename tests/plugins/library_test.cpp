#include "plugin_directory.h"

#include <tovrane/core/sys_info.h>
#include <tovrane/core/system_error.h>
#include <tovrane/object/variant.h>
#include <tovrane/plugins/library.h>

#include <gtest/gtest.h>

#include <windows.h>

namespace Tovrane::test {
namespace {

TEST(Library, IsFreedWhenEveryObjectThatLoadedItUnloads)
{
    const PluginDirectory directory;
    const YString path = directory.addGreeter(u"one.dll"_y);
    YLibrary first(path), second(path, 3), idle(path, u"1.0"_y);

    EXPECT_TRUE(first.load() && first.load());
    EXPECT_TRUE(second.resolve("yx_plugin_instance"));
    EXPECT_TRUE(idle.isLoaded());
    EXPECT_FALSE(idle.unload());
    EXPECT_FALSE(first.unload());
    EXPECT_FALSE(first.unload());
    EXPECT_TRUE(isMapped(path));
    EXPECT_TRUE(second.unload());
    EXPECT_FALSE(isMapped(path) || first.isLoaded());

    EXPECT_TRUE(YLibrary::resolve(path, "yx_plugin_instance"));
    EXPECT_TRUE(isMapped(path));
}

TEST(Library, AFailedLoadDoesNotCount)
{
    const PluginDirectory directory;
    const YString path = directory.path(u"late%2.dll"_y);
    YLibrary early(path), retrying(path);
    EXPECT_EQ(early.errorString(), u"Unknown error"_y);
    EXPECT_FALSE(early.load() || retrying.resolve("yx_plugin_instance"));
    const bool isDosBased = YSysInfo::WindowsVersion & YSysInfo::DosFamily;
    const int notFound = isDosBased ? ERROR_DLL_NOT_FOUND : ERROR_MOD_NOT_FOUND;
    EXPECT_EQ(early.errorString(),
              u"Cannot load library "_y + path + u": "_y + yx_error_string(notFound));

    directory.addGreeter(u"late%2.dll"_y);
    EXPECT_TRUE(retrying.load());
    EXPECT_EQ(early.errorString(), u"Unknown error"_y);
    EXPECT_FALSE(early.unload());
    EXPECT_TRUE(retrying.unload());
}

TEST(Library, CompletesTheFileNameAndNamesAMissingSymbol)
{
    const PluginDirectory directory;
    directory.addGreeter(u"one.2.dll"_y);
    YLibrary dotted(directory.path(u"one.2"_y));
    EXPECT_TRUE(dotted.load());
    EXPECT_EQ(dotted.fileName(), directory.path(u"one.2.dll"_y));

    YLibrary system(u"kernel32"_y);
    EXPECT_FALSE(system.resolve("Nothing"));
    EXPECT_EQ(system.fileName().toLower(), u"kernel32.dll"_y);
    EXPECT_EQ(system.errorString(), u"Cannot resolve symbol \"Nothing\" in kernel32: "_y
                                        + yx_error_string(ERROR_PROC_NOT_FOUND));

    EXPECT_TRUE(YLibrary::isLibrary(u"a.DlL"_y));
    EXPECT_FALSE(YLibrary::isLibrary(u"a.dll.1"_y));
}

TEST(Library, KeepsItsHintsAcrossNames)
{
    YLibrary library;
    EXPECT_TRUE(library.setProperty("loadHints", u"LoadArchiveMemberHint"_y));
    EXPECT_FALSE(library.load());
    EXPECT_EQ(library.errorString(), u"Unknown error"_y);
    library.setProperty("fileName", u"other"_y);
    EXPECT_EQ(library.fileName(), u"other"_y);
    EXPECT_EQ(int(library.loadHints()), YLibrary::LoadArchiveMemberHint);
}

} // namespace
} // namespace Tovrane::test
