#include "greeter.h"
#include "plugin_directory.h"

#include "support/application.h"
#include "support/messages.h"

#include <tovrane/core/environment.h>
#include <tovrane/io/settings.h>
#include <tovrane/plugins/factory_loader.h>
#include <tovrane/plugins/plugin_loader.h>
#include <tovrane/text/date_time.h>
#include <tovrane/text/text_codec.h>

#include <thread>

namespace Tovrane::test {
namespace {

class BuiltInGreeter : public YObject, public Greeter {
    Y_META_OBJECT
    Y_META_INTERFACE(Greeter, YFactoryInterface)

public:
    YStringList keys() const override { return {u"Static"_y}; }
    YString origin() const override { return u"built in"_y; }
};

Y_REGISTER_STATIC_PLUGIN(BuiltInGreeter)

YString originOf(YObject *root)
{
    return root ? yObjectCast<Greeter *>(root)->origin() : u"none"_y;
}

YString listed(const YFactoryLoader &loader)
{
    return loader.keys().join(u" "_y);
}

class FactoryLoader : public testing::Test {
protected:
    FactoryLoader() { YCoreApplication::setLibraryPaths({directory.canonicalPath()}); }

    static YFactoryLoader scan(Yx::CaseSensitivity sensitivity = Yx::CaseSensitive)
    {
        return YFactoryLoader(Greeter::interfaceId, u"/greeters"_y, sensitivity);
    }

    const PluginDirectory directory;
    const Application application;
};

TEST_F(FactoryLoader, TheFirstPluginKeepsAKeyAndAStaticOneBeatsAll)
{
    directory.addGreeter(u"greeters/One+Two.dll"_y);
    directory.write(u"greeters/notes.txt"_y, "no plug-in");
    directory.addDeclaring(u"greeters/half.dll"_y,
                           "version=4.5.3\ndebug=false\nbuildkey=" YX_BUILD_KEY);
    directory.addGreeter(u"later/greeters/TWO+static.dll"_y);
    const YFactoryLoader exact = scan();
    const YFactoryLoader folding = scan(Yx::CaseInsensitive);
    EXPECT_EQ(listed(exact), u"One Two Static"_y);

    YCoreApplication::addLibraryPath(directory.path(u"later"_y));
    YCoreApplication::removeLibraryPath(directory.path());
    EXPECT_EQ(listed(exact), u"One Two TWO static Static"_y);
    EXPECT_EQ(listed(folding), u"One Two static Static"_y);
    EXPECT_EQ(originOf(exact.instance(u"TWO"_y)), u"TWO+static"_y);
    EXPECT_EQ(originOf(folding.instance(u"TWO"_y)), u"One+Two"_y);
    EXPECT_EQ(originOf(exact.instance(u"one"_y)), u"none"_y);
    EXPECT_EQ(originOf(exact.instance(u"static"_y)), u"built in"_y);
}

TEST_F(FactoryLoader, ASecondScanLoadsNoUnchangedPlugin)
{
    const YString path = directory.addGreeter(u"greeters/One.dll"_y);
    const auto scanAfresh = [&] {
        const YString keys = listed(scan());
        freeModule(path);
        return keys;
    };
    EXPECT_EQ(scanAfresh(), u"One Static"_y);
    EXPECT_TRUE(takeStarted());
    EXPECT_EQ(scanAfresh(), u"One Static"_y);
    EXPECT_FALSE(takeStarted());

    touch(path);
    scanAfresh();
    EXPECT_TRUE(takeStarted());
    EXPECT_EQ(originOf(scan().instance(u"One"_y)), u"One"_y);
}

TEST_F(FactoryLoader, APluginOfAnotherInterfaceIsUnloadedAndRemembered)
{
    const YString path = directory.addGreeter(u"greeters/One.dll"_y);
    EXPECT_EQ(listed(YFactoryLoader("org.Other", u"/greeters"_y)), u""_y);
    EXPECT_FALSE(isMapped(path));
    EXPECT_EQ(cacheEntry(u"Yx Factory Cache 4.5/org.Other:/"_y + path),
              YStringList(YFileInfo(path).lastModified().toString(Yx::IsoDateFormat)));
}

TEST_F(FactoryLoader, KeepsAPluginThatItUsesFromBeingUnloaded)
{
    const YString path = directory.addGreeter(u"greeters/One.dll"_y);
    scan();
    freeModule(path);

    YPluginLoader other(path);
    ASSERT_TRUE(other.load());
    const YFactoryLoader loader = scan();
    const YGuardedPointer<YObject> root = loader.instance(u"One"_y);
    EXPECT_FALSE(other.unload());
    EXPECT_EQ(originOf(root), u"One"_y);
}

TEST_F(FactoryLoader, HandsWhatAnotherThreadMadeToTheMainThread)
{
    directory.addGreeter(u"greeters/One.dll"_y);
    YPluginLoader::staticInstances();
    const MessageCatcher noWarning;
    std::unique_ptr<YFactoryLoader> loader;
    std::thread([&] { loader.reset(new YFactoryLoader(scan())); }).join();
    EXPECT_EQ(loader->thread(), application.thread());
    EXPECT_EQ(loader->instance(u"One"_y)->thread(), application.thread());
}

TEST_F(FactoryLoader, ScansWhileAnotherThreadChangesThePaths)
{
    constexpr int Rounds = 200;
    std::thread changer([] {
        for (int i = 0; i < Rounds; ++i)
            YCoreApplication::setLibraryPaths({u"C:/nowhere/"_y + YString::number(i)});
    });
    for (int i = 0; i < Rounds; ++i)
        EXPECT_FALSE(scan().instance(u"One"_y));
    changer.join();
}

TEST_F(FactoryLoader, FindsCodecsForTheRegistry)
{
    YSettings(u"Brenholt"_y)
        .remove(u"Yx Factory Cache 4.5/com.brenholt.Yx.YTextCodecFactoryInterface:"_y);
    YCoreApplication::addLibraryPath(builtPath("samples"));
    EXPECT_EQ(YTextCodec::availableCodecs().last(), "Shifted");
    EXPECT_EQ(YTextCodec::availableMibs().last(), 6000);

    YTextCodec *const byName = YTextCodec::codecForName("shift_5000");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->toUnicode("A"), YString(YChar('A' + 5000)));
    EXPECT_EQ(YTextCodec::codecForMib(5000), byName);
    YTextCodec *const byNumber = YTextCodec::codecForMib(6000);
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(YTextCodec::codecForName("Shift-6000"), byNumber);

    EXPECT_EQ(YTextCodec::availableCodecs().count("Shift-5000"), 1);
    EXPECT_EQ(YTextCodec::availableMibs().count(6000), 1);
    EXPECT_FALSE(YTextCodec::codecForMib(7000) || YTextCodec::codecForName("Shift-7000"));
}

void scanWithDiagnostics()
{
    yputenv("YX_DEBUG_PLUGINS", "2");
    const PluginDirectory directory;
    directory.addDeclaring(u"old.dll"_y, "version=3.1.2");
    YCoreApplication::setLibraryPaths({directory.canonicalPath()});
    const YFactoryLoader loader(Greeter::interfaceId);
}

// The switch is read once, so this needs a process of its own.
TEST(FactoryDiagnostics, TellWhyAFileIsSkipped)
{
    EXPECT_EXIT((scanWithDiagnostics(), std::exit(0)), testing::ExitedWithCode(0),
                "looking at \".*old.dll\"\\s+In .*old.dll:\\s+Plugin uses incompatible Yx library "
                "\\(3.1.2\\) .debug.\\s+\"The plugin .*\"\\s+not a plugin");
}

} // namespace
} // namespace Tovrane::test

#include "factory_loader_test.meta.inc"
