#include "plugin_directory.h"

#include "support/application.h"
#include "support/resources.h"

#include <tovrane/core/environment.h>
#include <tovrane/plugins/library_info.h>

#include <gtest/gtest.h>

#include <process.h>

namespace Tovrane::test {
namespace {

using enum YLibraryInfo::LibraryLocation;

/// A program and a copy of the library in the directory "bin".
class Installation : public testing::Test {
protected:
    enum Line { Licensee = ExamplesPath + 1, LaterPrefix, LineCount };

    Installation() { patch(library, "yx_prfxpath=", "yx_prfxpath=Q:\\Moved"); }

    /// Returns the lines that helpers/location_writer.cpp describes.
    YStringList run() const
    {
        directory.write(u"bin/YxCoreTovrane4.dll"_y, library);
        const YString program = directory.write(u"bin/app.exe"_y, builtFile("location_writer.exe"));
        const YByteArray native = YDir::toNativeSeparators(program).toLocal8Bit();
        EXPECT_EQ(_spawnl(_P_WAIT, native, '"' + native + '"', nullptr), 0);
        YStringList lines =
            YString::fromUtf8(directory.read(u"bin/locations.txt"_y)).split(u"\n"_y);
        while (lines.size() < LineCount)
            lines += YString();
        return lines;
    }

    const TemporaryDirectory directory;
    std::string library = builtFile("YxCoreTovrane4.dll");
};

TEST_F(Installation, WithoutAReadableFileThePatchedFieldsAnswer)
{
    EXPECT_EQ(library.find("yx_docspath=") - library.find("yx_prfxpath="), 528u);
    patch(library, "yx_plugpath=", "yx_plugpath=extras");
    patch(library, "yx_lcnsuser=", "yx_lcnsuser=Ada");
    library.replace(library.find("yx_datapath=") + 12, 516, "R:\\" + std::string(513, 'x'));
    directory.makeDirectory(u"bin/yx.conf"_y);

    const YStringList lines = run();
    EXPECT_EQ(lines[PrefixPath], u"Q:/Moved"_y);
    EXPECT_EQ(lines[PluginsPath], u"Q:/Moved/extras"_y);
    EXPECT_EQ(lines[SettingsPath], u"Q:/Moved"_y);
    EXPECT_EQ(lines[DataPath].size(), 516);
    EXPECT_TRUE(lines[HeadersPath].endsWith(u"/include"_y));
    EXPECT_EQ(lines[Licensee], u"Ada"_y);
}

TEST_F(Installation, TheConfigurationFileRulesWhileTheApplicationLives)
{
    yputenv("OUTER", "S:/$(INNER)");
    yputenv("INNER", "deep");
    yputenv("LOOP", "$(LOOP)");
    directory.write(u"bin/yx.conf"_y, R"([Paths]
Prefix=..
Data=$(OUTER)/$(UNSET)data
Demos=$(LOOP)
Headers=plain
Plugins=plain
4/Headers=major
4.5/Headers=minor
4.5/Plugins=minor
4.5.3/Plugins=patch
3.2.3/Binaries=older
4.0.0/Binaries=newer
04.5/Examples=higher
4/Examples=lower
4.6/Headers=future
4.5.4/Headers=future
5/Headers=future
4.5.x/Headers=malformed
4.5.3.0/Headers=malformed
)");
    const YStringList lines = run();
    const std::pair<int, const char *> belowPrefix[] = {
        {LibrariesPath, "lib"},  {HeadersPath, "minor"},   {PluginsPath, "patch"},
        {BinariesPath, "newer"}, {ExamplesPath, "higher"}, {DemosPath, "$(LOOP)"},
    };
    EXPECT_EQ(lines[PrefixPath], directory.path());
    for (const auto &[location, name] : belowPrefix)
        EXPECT_EQ(lines[location], directory.path(YLatin1String(name)));
    EXPECT_EQ(lines[DataPath], u"S:/deep/data"_y);
    EXPECT_EQ(lines[LaterPrefix], u"Q:\\Moved"_y);
}

TEST_F(Installation, TheConfigurationAmongTheResourcesComesFirst)
{
    const ResourceNode file{u"yx.conf"_y, "[Paths]\nPrefix=T:/Resource"};
    directory.write(u"bin/app.yres"_y, buildResources({{u"yx"_y, "", {{u"etc"_y, "", {file}}}}}));
    directory.write(u"bin/yx.conf"_y, "[Paths]\nPrefix=T:/Beside");
    EXPECT_EQ(run()[PluginsPath], u"T:/Resource/plugins"_y);
}

TEST(InstallPaths, EachFunctionGivesItsLocation)
{
    int location = PrefixPath;
    for (const auto function :
         {yInstallPath, yInstallPathDocs, yInstallPathHeaders, yInstallPathLibs, yInstallPathBins,
          yInstallPathPlugins, yInstallPathData, yInstallPathTranslations, yInstallPathSysconf}) {
        EXPECT_EQ(YString::fromLatin1(function()),
                  YLibraryInfo::location(YLibraryInfo::LibraryLocation(location++)));
    }
}

TEST(LibraryPaths, AreBuiltForEachApplicationAndKeptCanonical)
{
    const PluginDirectory directory;
    const YString a = YDir(directory.makeDirectory(u"a"_y)).canonicalPath();
    const YString euro = YDir(directory.makeDirectory(u"\u20ac"_y)).canonicalPath();
    const YString own = YDir(builtPath(".")).canonicalPath();
    YCoreApplication::setLibraryPaths({u"as/../given"_y});
    {
        const Application application;
        EXPECT_EQ(YCoreApplication::libraryPaths(), (YStringList{u"as/../given"_y, own}));
        YCoreApplication::addLibraryPath(a + u"/../a"_y);
        YCoreApplication::addLibraryPath(own);
        YCoreApplication::addLibraryPath(a + u"/missing"_y);
        YCoreApplication::removeLibraryPath(own + u"/."_y);
        EXPECT_EQ(YCoreApplication::libraryPaths(), (YStringList{a, u"as/../given"_y}));
    }

    yputenv("YX_PLUGIN_PATH", (euro + u";;missing;"_y + a + u";"_y + a + u"/."_y).toLocal8Bit());
    const Application application;
    yputenv("YX_PLUGIN_PATH", "");
    EXPECT_EQ(YCoreApplication::libraryPaths(), (YStringList{own, euro, a}));
}

} // namespace
} // namespace Tovrane::test
