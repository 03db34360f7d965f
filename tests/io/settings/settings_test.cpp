/*
 * Checks settings kept in an INI file: how keys and groups are normalised, what removal takes
 * along, how arrays are numbered, when changes reach the disk, and the older entry functions. The
 * fixture's open drops the cached files first, so an object starts from the bytes on disk, and
 * contents reads those bytes back. Changes wait in memory, so tests call sync or deliver posted
 * events before they compare the file.
 */
#include "settings_fixture.h"

#include "support/application.h"
#include "support/messages.h"

namespace Tovrane::test {
namespace {

using Settings = IniFileTest;

TEST_F(Settings, NormaliseKeysAndNestGroups)
{
    YSettings settings = open();
    settings.beginGroup("//a//b/");
    // This name normalises to nothing and leaves the group at "a/b", but it still opens a level,
    // so two calls of endGroup are needed.
    settings.beginGroup("/");
    EXPECT_EQ(settings.group(), "a/b");
    settings.setValue("/c//d/", 1);
    settings.setValue("e", 2);
    EXPECT_EQ(joined(settings.childKeys()), "e");
    EXPECT_EQ(joined(settings.childGroups()), "c");
    settings.endGroup();
    settings.endGroup();

    EXPECT_EQ(joined(settings.allKeys()), "a/b/c/d|a/b/e");
    EXPECT_EQ(settings.value("A/B/E", 7).toInt(), 2);
    EXPECT_EQ(settings.value("a/b", 7).toInt(), 7);
    EXPECT_FALSE(settings.contains("a/b"));
}

TEST_F(Settings, RemoveAKeyAGroupOrEverything)
{
    YSettings settings = openWith("a=1\nab=2\n[a]\nx=3\n[g]\ny=4\n[h]\nz=5\n");
    settings.setValue("a/added", 6);
    // Takes the value "a", the group "a" and the key added but not yet written, whatever their
    // case. "ab" stays, since a group's name must end at a slash.
    settings.remove("A");
    EXPECT_EQ(joined(settings.allKeys()), "ab|g/y|h/z");

    settings.beginGroup("g");
    // An empty name means the whole current group; outside any group, as with "/" below, it means
    // everything.
    settings.remove("");
    settings.endGroup();
    settings.setValue("a", 7);
    settings.sync();
    EXPECT_EQ(contents(), "[General]\r\na=7\r\nab=2\r\n\r\n[h]\r\nz=5\r\n");

    settings.remove("/");
    settings.sync();
    EXPECT_EQ(contents(), "");
}

TEST_F(Settings, NumberArrayElementsFromOne)
{
    YSettings settings = open();
    settings.beginWriteArray("guessed");
    // Elements are stored from 1, so index 11 becomes "12", and a negative index falls to the
    // first element. The size is guessed from the highest element, 12; a size given up front stays
    // 3 even after index 7.
    for (const int index : {11, -3}) {
        settings.setArrayIndex(index);
        settings.setValue("v", index);
    }
    settings.endArray();
    settings.beginWriteArray("given", 3);
    settings.setArrayIndex(7);
    settings.endArray();
    EXPECT_EQ(joined(settings.allKeys()), "given/size|guessed/1/v|guessed/12/v|guessed/size");

    for (const auto &[name, size] : {std::pair{"guessed", 12}, {"given", 3}, {"missing", 0}}) {
        EXPECT_EQ(settings.beginReadArray(name), size);
        EXPECT_EQ(settings.group(), name);
        settings.endArray();
    }
}

TEST_F(Settings, KeepTheirGroupAroundAnUnnamedArray)
{
    YSettings settings = open();
    settings.beginGroup("g");
    settings.beginWriteArray("");
    settings.setArrayIndex(0);
    settings.setValue("v", 1);
    // The array adds no name to the path, so closing it must take away the index alone and leave
    // "g".
    settings.endArray();
    EXPECT_EQ(settings.group(), "g");
    EXPECT_EQ(joined(settings.allKeys()), "1/v|size");
}

TEST_F(Settings, WarnOfMismatchedLevels)
{
    MessageCatcher catcher;
    YSettings settings = open();
    settings.endGroup();
    settings.endArray();
    settings.beginGroup("g");
    settings.setArrayIndex(0);
    // A mismatched end warns but still closes the innermost level: this one closes "g" and the
    // endGroup below closes the array, which leaves the group empty.
    settings.endArray();
    settings.beginReadArray("a");
    settings.endGroup();
    EXPECT_EQ(settings.group(), "");
    EXPECT_EQ(catcher.take(), (Messages{"YSettings::endGroup: No matching beginGroup()",
                                        "YSettings::endArray: No matching beginArray()",
                                        "YSettings::setArrayIndex: Missing beginArray()",
                                        "YSettings::endArray: Expected endGroup() instead",
                                        "YSettings::endGroup: Expected endArray() instead"}));
}

TEST_F(Settings, WriteBackOncePerTurnOfTheEventLoop)
{
    struct CountingSettings : YSettings {
        using YSettings::YSettings;
        bool event(YEvent *event) override
        {
            // Counts before passing the event on, since the base class does the writing. Two
            // changes in a turn must post one request, and the second turn shows that a new one
            // can follow.
            requests += event->type() == YEvent::UpdateRequest;
            return YSettings::event(event);
        }
        int requests = 0;
    };
    const Application application;
    CountingSettings settings(path, YSettings::IniFile);
    for (const int turn : {1, 2}) {
        const YByteArray before = contents();
        settings.setValue("a", 0);
        settings.setValue("a", turn);
        EXPECT_EQ(contents(), before);
        YCoreApplication::sendPostedEvents();
        EXPECT_EQ(contents(), "[General]\r\na=" + YByteArray::number(turn) + "\r\n");
        EXPECT_EQ(settings.requests, turn);
    }
}

TEST_F(Settings, ServeTheEarlierInterface)
{
    YSettings settings = open();
    EXPECT_TRUE(settings.writeEntry("g/text", "words"));
    settings.writeEntry("g/sub/number", 2.5);
    settings.writeEntry("g/list", YStringList{"a", "", "b"}, YChar(':'));

    bool found = false;
    EXPECT_EQ(settings.readEntry("g/text", "none", &found), "words");
    EXPECT_TRUE(found);
    // found is still true from the read above, so this proves that a miss resets it.
    EXPECT_EQ(settings.readNumEntry("missing", 9, &found), 9);
    EXPECT_FALSE(found);
    EXPECT_EQ(settings.readDoubleEntry("g/sub/number"), 2.5);
    EXPECT_EQ(joined(settings.readListEntry("g/list", YChar(':'))), "a||b");
    EXPECT_TRUE(settings.readListEntry("missing", YChar(':')).isEmpty());
    EXPECT_EQ(joined(settings.entryList("g")), "list|text");
    EXPECT_EQ(joined(settings.subkeyList("g")), "sub");

    settings.beginGroup("g");
    settings.beginGroup("sub");
    settings.resetGroup();
    EXPECT_TRUE(settings.contains("g/text"));
}

} // namespace
} // namespace Tovrane::test
