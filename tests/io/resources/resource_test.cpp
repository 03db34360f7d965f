/*
 * Runs the resource system through YFile, YDir, YFileInfo and YResource, whose resource names
 * begin with a colon. Most tests build a buffer, register it through Mounted and read it back with
 * contentsOf; the last ones hand over raw blocks or files on disk. Registrations, search paths and
 * the default locale are shared by the whole process. Mounted ends its registration at the end of
 * its scope, but added search paths stay, so a test that searches needs directory names of its
 * own.
 */
#include "support/messages.h"
#include "support/mutation.h"
#include "support/resources.h"
#include "support/temporary_directory.h"

#include <tovrane/core/compression.h>
#include <tovrane/io/abstract_file_engine.h>
#include <tovrane/io/dir_iterator.h>
#include <tovrane/io/resource.h>

#include <algorithm>
#include <climits>
#include <random>

namespace Tovrane::test {
namespace {

/// Keeps a buffer registered while it lives.
struct Mounted {
    explicit Mounted(std::vector<ResourceNode> entries, const YString &at = {})
        : bytes(buildResources(entries)), at(at)
    {
        // The destructor must pass the same address and mount point, so neither member may change
        // while the object lives.
        EXPECT_TRUE(YResource::registerResource(buffer(), at));
    }
    ~Mounted() { EXPECT_TRUE(YResource::unregisterResource(buffer(), at)); }
    const uchar *buffer() const { return reinterpret_cast<const uchar *>(bytes.data()); }

    // A copied Mounted would hold bytes at another address that were not registered, and its
    // destructor would still expect to unregister them.
    std::string bytes;
    YString at;
};

std::string compressed(const char *text)
{
    // The length comes from the array, because compressed bytes may contain zeros that would end a
    // C string early.
    const YByteArray bytes = yCompress(YByteArray(text));
    return {bytes.constData(), std::size_t(bytes.size())};
}

YByteArray contentsOf(const YString &path)
{
    // The marker keeps a file that does not open apart from an empty one, which gives "".
    YFile file(path);
    return file.open(YIODevice::ReadOnly) ? file.readAll() : "<refused>";
}

TEST(Resource, IsReadAndListedAsAFile)
{
    // Both names must have the same hash, so that a lookup by hash alone cannot tell them apart.
    // If the hash function changes, this stops the test instead of letting it pass for nothing.
    ASSERT_EQ(yHash(YString("ab")), yHash(YString("bR")));
    const Mounted mounted({{"data",
                            "",
                            {{"ab", "plain"},
                             {"bR", compressed("packed"), {}, true},
                             {"none", compressed(""), {}, true}}}});
    EXPECT_EQ(contentsOf(":/data/ab"), "plain");
    EXPECT_EQ(contentsOf(":/data/../data//bR"), "packed");
    EXPECT_EQ(contentsOf(":/data/none"), "");
    // "ab" is a file, so nothing can be found below it.
    EXPECT_EQ(contentsOf(":/data/ab/below"), "<refused>");
    EXPECT_EQ(YDir(":/data").entryList(), (YStringList{"ab", "bR", "none"}));
    EXPECT_TRUE(YFileInfo(":").isRoot());

    const YFileInfo info(":/data/bR");
    EXPECT_TRUE(info.isFile() && info.isReadable() && !info.isWritable());
    // The size is that of the unpacked text "packed", not of the stored bytes.
    EXPECT_EQ(info.size(), 6);
    EXPECT_EQ(info.path(), ":/data");

    YFile file(":/data/ab");
    EXPECT_FALSE(file.open(YIODevice::ReadWrite));
    ASSERT_TRUE(file.open(YIODevice::ReadOnly));
    // "plain" has 5 bytes, so position 6 lies behind its end.
    EXPECT_FALSE(file.seek(6));
    // Mapping gives an address inside the resource's own data. Offset 1 and length 4 reach exactly
    // to the end of the 5 bytes.
    EXPECT_EQ(file.map(1, 4), YResource("data/ab").data() + 1);
    // Offset plus length exceeds the largest 64-bit number here, so a range check that simply adds
    // them would overflow.
    EXPECT_EQ(file.map(1, LLONG_MAX), nullptr);
}

TEST(Resource, DoesNotOpenWhenItsCompressedBytesAreCorrupt)
{
    MessageCatcher catcher;
    // Only the first eight bytes are kept, so the packed data breaks off. Opening has to fail with
    // a single message, not give an empty file.
    const Mounted mounted({{"bad", compressed("packed").substr(0, 8), {}, true}});
    EXPECT_EQ(contentsOf(":/bad"), "<refused>");
    EXPECT_EQ(catcher.take().size(), 1u);
}

TEST(Resource, ChoosesTheVariantForTheDefaultLocale)
{
    // The three nodes share a name and differ only in locale. de_DE fits language and country,
    // de_CH only the language, and fr_FR neither, which leaves the neutral one.
    const Mounted mounted({{"f", "exact", {}, false, YLocale::German, YLocale::Germany},
                           {"f", "language", {}, false, YLocale::German},
                           {"f", "neutral"}});
    // Holds the default locale so that it can be put back. The loop uses EXPECT, not ASSERT,
    // because a fatal failure would return before that.
    const YLocale before;
    for (const auto &[locale, expected] :
         {std::pair("de_DE", "exact"), {"de_CH", "language"}, {"fr_FR", "neutral"}}) {
        YLocale::setDefault(YLocale(locale));
        EXPECT_EQ(contentsOf(":/f"), expected);
    }
    YLocale::setDefault(before);
}

TEST(Resource, MergesRootsAndMountPoints)
{
    // The order of these objects matters: for a file that both have, the root registered first
    // wins, while directories are merged.
    const Mounted first({{"a", "", {{"same", "first"}}}});
    const Mounted second({{"a", "", {{"same", "second"}, {"more", "2"}}}});
    const Mounted deep({{"x", "3"}}, ":/m/n/");
    EXPECT_EQ(contentsOf(":/a/same"), "first");
    // Unsorted shows the order of the merge itself, with "same" listed once.
    EXPECT_EQ(YDir(":/a").entryList(YDir::Files, YDir::Unsorted), (YStringList{"same", "more"}));
    // No node is called "m". It is listed because the mount point "/m/n" lies below it.
    EXPECT_EQ(YDir(":/").entryList(), (YStringList{"a", "m"}));
    EXPECT_EQ(YDir(":/m").entryList(), YStringList("n"));
    EXPECT_EQ(contentsOf(":/m/n/x"), "3");
    // "/m/nx" starts with the text of the mount point, but a mount point matches whole segments
    // only.
    EXPECT_EQ(contentsOf(":/m/nx"), "<refused>");

    YResource::addSearchPath("/m/n");
    YDir::addResourceSearchPath("/a");
    // "x" has no slash in front, so it is looked for in the search paths and found under "/m/n".
    EXPECT_EQ(YResource("x").absoluteFilePath(), ":/m/n/x");

    MessageCatcher catcher;
    // "a" is already a directory in two other roots, so adding it as a file makes the node
    // contradictory. The lookup then reports this and gives no data.
    const Mounted clash({ResourceNode{"a", "file"}});
    EXPECT_EQ(YResource(":/a").data(), nullptr);
    EXPECT_FALSE(YResource::registerResource("f.yres", "m"));
    EXPECT_EQ(catcher.take(), (Messages{"YResourceInfo: Resource [/a] has both data and children!",
                                        "YDir::registerResource: Registering a resource [f.yres] "
                                        "must be rooted in an absolute path (start with /) [m]"}));
}

TEST(Resource, IsNamedByItsCleanPath)
{
    const Mounted mounted({{"data", "", {{"f", "1"}}}});
    const Mounted deep({{"x", "3"}}, ":/m/n");
    const YFileInfo clean(":/data/f");
    // The last two names have no separator behind the colon and still end at the same file,
    // because the search reaches the top directory.
    for (const char *name : {"://data/f", ":/./data/f", ":/data/../data//f", ":///data/./f",
                             ":\\data\\f", ":data/f", ":./data/f"}) {
        const YFileInfo info(name);
        EXPECT_EQ(info.canonicalFilePath(), ":/data/f") << name;
        EXPECT_EQ(info.canonicalPath(), ":/data") << name;
        EXPECT_EQ(info.absolutePath(), ":/data") << name;
        EXPECT_TRUE(info == clean) << name;
    }
    for (const char *name : {":/.", "://", ":/data/.."})
        EXPECT_TRUE(YFileInfo(name).isRoot()) << name;
    EXPECT_EQ(YDir(":/./m").entryList(), YStringList("n"));
    EXPECT_EQ(YResource(":/m/./n//x").absoluteFilePath(), ":/m/n/x");
    // A name that is not found stays as it was given, whereas a found one is cleaned.
    EXPECT_EQ(YResource(":/./missing").absoluteFilePath(), ":/./missing");

    // Every spelling of one path names the same file.
    std::mt19937 random(9);
    // Each step cancels itself out as text, even where its directory does not exist:
    // "://data/m/../f" becomes ":/data/f" although there is no "/data/m". The fixed seed repeats
    // the same names in each run.
    constexpr const char *Steps[] = {"/", "//", "/./", "/m/../", "/data/../"};
    for (int round = 0; round < 200; ++round) {
        YString name = ":";
        for (const char *segment : {"data", "f"})
            name += YLatin1String(Steps[std::uniform_int_distribution(0, 4)(random)]) + segment;
        EXPECT_EQ(YFileInfo(name).canonicalFilePath(), ":/data/f") << name;
        EXPECT_EQ(contentsOf(name), "1") << name;
    }
}

TEST(Resource, ABackslashBehindTheColonIsASeparator)
{
    const Mounted mounted({{"bs", "", {{"f", "1"}}}});
    YResource::addSearchPath("/bs");
    // A backslash behind the colon makes the name absolute, so ":\f" means "/f" and is not
    // searched for. ":f" has no separator and is found through the search path "/bs".
    const std::tuple<const char *, const char *, bool> cases[] = {
        // name, canonical name, whether it exists
        {":\\", ":/", true},        {":\\bs\\f", ":/bs/f", true}, {":\\f", ":/f", false},
        {":\\.\\bs", ":/bs", true}, {":f", ":/bs/f", true},
    };
    for (const auto &[name, canonical, exists] : cases) {
        const YFileInfo info(name);
        EXPECT_EQ(info.exists(), exists) << name;
        EXPECT_EQ(info.canonicalFilePath(), canonical) << name;
        EXPECT_EQ(YResource(name).isValid(), exists) << name;
    }
    const YFileInfo file(":\\bs\\f");
    EXPECT_EQ(file.fileName(), "f");
    EXPECT_EQ(file.path(), ":/bs");
    EXPECT_TRUE(YFileInfo(":\\").isRoot());
    EXPECT_EQ(YDir(":\\").entryList(), YDir(":/").entryList());
    EXPECT_EQ(contentsOf(":\\bs\\f"), "1");
}

TEST(Resource, AMountPointIsCleanedAsLookupsAre)
{
    // All of these clean to "/srv". Each mount ends with its round of the loop, so no spelling can
    // be served by the one before.
    for (const char *at : {"//srv", ":\\srv", "\\\\srv\\", ":///srv/./", "/x/../srv"}) {
        const Mounted mounted({{"q", "1"}}, at);
        for (const char *name : {":/srv/q", "://srv/q", ":\\srv\\q"})
            EXPECT_EQ(contentsOf(name), "1") << at << " " << name;
        // A single entry shows that neither "x" nor an empty segment is left over from the mount
        // point.
        EXPECT_EQ(YDir(":/").entryList(), (YStringList{"srv"})) << at;
    }
}

TEST(Resource, DirectoriesCombineEverySpellingOfANameAlike)
{
    const Mounted mounted({{"rd", "", {{"f", "1"}, {"sub", "", {{"g", "2"}}}}}});
    for (const char *spelling : {":/rd", ":rd", ":./rd", ":rd/.", ":\\rd"}) {
        const YDir directory(spelling);
        EXPECT_EQ(directory.absolutePath(), ":/rd") << spelling;
        EXPECT_EQ(directory.relativeFilePath(":/rd/f"), "f") << spelling;
        EXPECT_EQ(directory.relativeFilePath(":rd/sub/g"), "sub/g") << spelling;
        // This is worked out from the paths alone, as there is no "/g".
        EXPECT_EQ(directory.relativeFilePath(":/g"), "../g") << spelling;
        EXPECT_EQ(directory.absoluteFilePath("f"), ":/rd/f") << spelling;
        EXPECT_EQ(YFileInfo(directory.filePath("sub/g")).canonicalFilePath(), ":/rd/sub/g")
            << spelling;
        EXPECT_TRUE(directory.exists("f") && !directory.exists("g")) << spelling;
        EXPECT_TRUE(directory == YDir(":/rd")) << spelling;

        YDir down = directory;
        EXPECT_TRUE(down.cd("sub")) << spelling;
        EXPECT_EQ(down.canonicalPath(), ":/rd/sub") << spelling;
        EXPECT_EQ(down.entryList(), YStringList("g")) << spelling;
        YDir up = directory;
        EXPECT_TRUE(up.cdUp()) << spelling;
        EXPECT_TRUE(up.isRoot()) << spelling;
        // The root has no parent, so going up fails there.
        EXPECT_FALSE(up.cdUp()) << spelling;
    }
}

TEST(Resource, ASearchedDirectoryHoldsOnlyItsOwnEntries)
{
    // The search finds "sd" under "/sp"; the "sd" at the top holds what it lacks.
    const Mounted mounted({{"sp", "", {{"sd", "", {{"g", "1"}}}}},
                           {"sd", "", {{"f", "2"}, {"sub", "", {{"h", "3"}}}}}});
    YResource::addSearchPath("/sp");
    // Once found, the directory stays bound to "/sp/sd". Searching for ":sd/f" anew would reach
    // the other "sd", so the entries below must not be looked up that way.
    const YDir directory(":sd");
    EXPECT_EQ(directory.canonicalPath(), ":/sp/sd");
    EXPECT_EQ(directory.entryList(), YStringList("g"));
    EXPECT_TRUE(directory.exists("g"));
    EXPECT_FALSE(directory.exists("f"));
    EXPECT_EQ(directory.filePath("g"), ":/sp/sd/g");
    EXPECT_EQ(directory.absoluteFilePath("f"), ":/sp/sd/f");
    EXPECT_EQ(directory.relativeFilePath(":sd/g"), "g");
    // Two steps up lead from "/sp/sd" to the root, and from there down into the other "sd".
    EXPECT_EQ(directory.relativeFilePath(":/sd/f"), "../../sd/f");

    YDir down = directory;
    EXPECT_FALSE(down.cd("sub"));
    YDir up = directory;
    EXPECT_TRUE(up.cdUp());
    EXPECT_EQ(up.canonicalPath(), ":/sp");
}

TEST(Resource, CompiledInBlocksCountOnce)
{
    const std::string bytes = buildResources({{"f", "1"}});
    const auto *base = reinterpret_cast<const uchar *>(bytes.data());
    // Each block's start is read from one byte and so lies at most 255 bytes into the buffer. The
    // sample must stay this small.
    const uchar *tree = base + base[11], *data = base + base[15], *names = base + base[19];
    EXPECT_FALSE(yRegisterResourceData(2, tree, names, data));
    // Registering the same blocks twice counts once, so the single call below removes them.
    EXPECT_TRUE(yRegisterResourceData(1, tree, names, data)
                && yRegisterResourceData(1, tree, names, data));
    EXPECT_EQ(contentsOf(":/f"), "1");
    EXPECT_TRUE(yUnregisterResourceData(1, tree, names, data));
    EXPECT_FALSE(YResource(":/f").isValid());
}

TEST(Resource, OneHandlerServesTheNamesWithAColon)
{
    YAbstractFileEngineHandler *const handler = resourceFileEngineHandler();
    ASSERT_TRUE(handler);
    EXPECT_EQ(resourceFileEngineHandler(), handler);
    // Nothing is mounted here: the handler goes by the colon, not by whether the resource exists.
    // The caller owns the engine.
    const std::unique_ptr<YAbstractFileEngine> engine(handler->create(":/f"));
    EXPECT_TRUE(engine);
    EXPECT_FALSE(handler->create("f"));
}

TEST(Resource, OutlivesTheRegistrationOfItsFile)
{
    const TemporaryDirectory directory;
    const YString path = directory.write("a.yres", buildResources({{"f", "bytes"}}));
    ASSERT_TRUE(YResource::registerResource(path));
    const YResource resource(":/f");
    ASSERT_EQ(resource.size(), 5);
    // The name is gone at once, but the result is false because `resource` still uses the data,
    // which stays readable through it.
    EXPECT_FALSE(YResource::unregisterResource(path));
    EXPECT_FALSE(YResource(":/f").isValid());
    EXPECT_EQ(std::string(resource.data(), resource.data() + 5), "bytes");
}

TEST(Resource, SurvivesDamagedFiles)
{
    const TemporaryDirectory directory;
    std::string circle = buildResources({{"d", "", {{"f", "1"}}}});
    circle[20 + 14 + 13] = 0; // The first child of "d" becomes the root.
    // A directory that contains the root would make a recursive walk endless, so the file has to
    // be refused.
    EXPECT_FALSE(YResource::registerResource(directory.write("a.yres", circle)));

    MessageCatcher catcher;
    const std::string sample = buildResources(
        {{"d", "", {{"f", "plain"}, {"g", compressed("packed"), {}, true}}}, {"h", "1"}});
    forEachMutation(sample, 400, [&](std::string_view bytes) {
        const YString path = directory.write("a.yres", bytes);
        // Refusing a damaged file is fine. One that is accepted must survive a walk that reads
        // each entry, whatever the contents turn out to be.
        if (!YResource::registerResource(path))
            return;
        for (YDirIterator entries(":/", YDirIterator::Recursive); entries.hasNext();)
            contentsOf(entries.next());
        // The iterator is gone by now, so nothing uses the file any more and unregistering
        // succeeds.
        EXPECT_TRUE(YResource::unregisterResource(path));
    });
    catcher.take();
}

} // namespace
} // namespace Tovrane::test
