#include "greeter.h"
#include "plugin_directory.h"

#include <tovrane/io/settings.h>
#include <tovrane/plugins/plugin_loader.h>
#include <tovrane/text/date_time.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

const std::string goodKey = "buildkey=Tovrane Windows msvc release full-config no-stl";
const std::string release = "debug=false\n" + goodKey;

/// A declaration that is accepted lets the load go on to the missing instance function.
constexpr char Accepted[] = "Cannot resolve symbol \"yx_plugin_instance\" in %1: ";
constexpr char NoPlugin[] = "The file '%1' is not a valid Yx plugin.";

void expectRefusal(const YString &path, const std::string &beginning)
{
    YPluginLoader loader(path);
    EXPECT_FALSE(loader.instance());
    const YString expected = YString::fromLatin1(beginning.c_str()).arg(path);
    EXPECT_EQ(loader.errorString().left(expected.size()), expected);
    EXPECT_FALSE(isMapped(path));
}

TEST(PluginLoader, SharesOneRootObjectUntilTheLastUnload)
{
    const PluginDirectory directory;
    const YString path = directory.addGreeter(u"sub/one.dll"_y);
    YPluginLoader first(path), second(directory.path(u"sub/../sub/one.dll"_y));
    EXPECT_EQ(second.fileName(), path);
    EXPECT_FALSE(first.unload());
    EXPECT_EQ(first.errorString(), u"The plugin was not loaded."_y);

    const YGuardedPointer<YObject> root = first.instance();
    ASSERT_TRUE(root) << first.errorString().toLatin1().constData();
    EXPECT_EQ(yObjectCast<Greeter *>(root.data())->origin(), u"one"_y);
    EXPECT_TRUE(second.isLoaded());
    EXPECT_EQ(second.instance(), root.data());
    EXPECT_FALSE(first.unload());
    EXPECT_TRUE(root);
    EXPECT_TRUE(second.unload());
    EXPECT_FALSE(root || isMapped(path) || first.isLoaded());
}

TEST(PluginLoader, ReportsAMissingFile)
{
    YPluginLoader loader(u"no/such.dll"_y);
    EXPECT_FALSE(loader.load());
    EXPECT_TRUE(loader.fileName().isEmpty());
    EXPECT_EQ(loader.errorString(), u"The shared library was not found."_y);
}

TEST(PluginLoader, JudgesTheDeclaration)
{
    const std::string incompatible = "The plugin '%1' uses incompatible Yx library. ";
    const std::string wrongKey = incompatible + "Expected build key \"" + goodKey.substr(9);
    const std::string mixed = incompatible + "(Cannot mix debug and release libraries.)";
    const std::pair<std::string, std::string> cases[] = {
        {"version=4.5.3\n" + release + "\n", Accepted},
        {"other=1\nver=4.0.0-beta.9\n" + release, Accepted},
        {"version=4\n" + goodKey + "\ndebug", Accepted},
        {"version=4.5.4\n" + release, incompatible + "(4.5.4) [release]"},
        {"version=3.3.0\n", incompatible + "(3.3.0) [debug]"},
        {"version=4.5.3\ndebug=false\nbuildkey=a=b", wrongKey + "\", got \"a=b\""},
        {"version=4.5.3", wrongKey + "\", got \"<null>\""},
        {"version=4.5.3\n" + goodKey, mixed},
        {"version=4.5.3\ndebug=\n" + goodKey, mixed},
        {release + "\nversion", NoPlugin},
        {"", NoPlugin},
    };
    const PluginDirectory directory;
    for (int number = 0; const auto &[declaration, error] : cases) {
        SCOPED_TRACE(declaration);
        const YString name = YString::number(++number) + u".dll"_y;
        const YString path = directory.addDeclaring(name, declaration);
        expectRefusal(path, error);
        expectRefusal(path, error); // from the cache
    }
}

TEST(PluginLoader, TrustsItsCacheUntilTheFileChanges)
{
    const PluginDirectory directory;
    const YString path = YFileInfo(directory.write(u"a.dll"_y, "text")).canonicalFilePath();
    const YString key = u"Yx Plugin Cache 4.5.false/"_y + path;
    const auto time = [&] { return YFileInfo(path).lastModified().toString(Yx::IsoDateFormat); };
    expectRefusal(path, NoPlugin);
    EXPECT_EQ(cacheEntry(key), YStringList() << u"0"_y << u"1"_y << u"unknown"_y << time());

    directory.addDeclaring(u"a.dll"_y, "version=4.5.10\ndebug=false\nbuildkey=k");
    touch(path);
    expectRefusal(path, "The plugin '%1' uses incompatible Yx library. (4.5.10) [release]");
    EXPECT_EQ(cacheEntry(key), YStringList() << u"4050a"_y << u"0"_y << u"k"_y << time());

    YSettings(u"Brenholt"_y).setValue(key, YStringList{u"0"_y, u"0"_y, u"k"_y, time()});
    expectRefusal(path, NoPlugin);
}

TEST(PluginLoader, RunsNoStartUpCodeOfAPluginThatItRefuses)
{
    const PluginDirectory directory;
    std::string image = builtFile("samples/greeter_plugin.dll");
    patch(image, "version=4.5.3\n", "version=5.0.0\n");
    expectRefusal(YFileInfo(directory.write(u"new.dll"_y, image)).canonicalFilePath(),
                  "The plugin '%1' uses incompatible Yx library. (5.0.0)");
    EXPECT_FALSE(takeStarted());
}

} // namespace
} // namespace Tovrane::test
