/*
 * Checks which files a settings object reads and writes, and how formats that callers register
 * take part. placeFiles points a format's user and machine scopes into a temporary directory; a
 * test then writes files raw, asks a YSettings object, and compares values, status and the bytes
 * on disk. Formats and paths belong to the whole process, so the two checks that need an untouched
 * table run through EXPECT_PASSES_IN_NEW_PROCESS, while lineFormat registers once and shares the
 * result.
 */
#include "settings_fixture.h"

#include "support/application.h"

#include <tovrane/io/dir.h>

#include <shlobj.h>

namespace Tovrane::test {
namespace {

/// A format of lines "key value". It refuses the key "bad", after it has written the others.
bool readLines(YIODevice &device, YVariantMap &values)
{
    for (const YString &line : YString(device.readAll()).split("\n", YString::SkipEmptyParts))
        values.insert(line.section(' ', 0, 0), line.section(' ', 1));
    return !values.contains("bad");
}

bool writeLines(YIODevice &device, const YVariantMap &values)
{
    for (const YString &key : values.keys())
        device.write((key + " " + values[key].toString() + "\n").toLatin1());
    return !values.contains("bad");
}

YSettings::Format lineFormat()
{
    // Each registration uses up one of sixteen places, so the static does it on the first call
    // only. In checkDefaultFolders that first call comes after setUserIniPath, which shows that a
    // format registered later takes the chosen folder too.
    static const auto format = YSettings::registerFormat("lines", readLines, writeLines);
    return format;
}

/// Puts the files of `format` into the folders "user" and "machine".
void placeFiles(YSettings::Format format, const TemporaryDirectory &directory)
{
    YSettings::setPath(format, YSettings::PerUser, directory.path("user"));
    YSettings::setPath(format, YSettings::PerMachine, directory.path("machine"));
}

// The tables last as long as the process, so what depends on their history runs in a new one.
#define EXPECT_PASSES_IN_NEW_PROCESS(check)                                                        \
    EXPECT_EXIT((check(), std::exit(testing::Test::HasFailure())), testing::ExitedWithCode(0), "")

void checkDefaultFolders()
{
    const auto fileOf = [](YSettings::Format format, YSettings::Scope scope) {
        return YSettings(format, scope, "O", "A").fileName();
    };
    char common[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, common, CSIDL_COMMON_APPDATA, FALSE));

    YSettings::setUserIniPath("C:/chosen");
    EXPECT_EQ(fileOf(YSettings::IniFile, YSettings::PerUser), "C:/chosen/O/A.ini");
    EXPECT_EQ(fileOf(lineFormat(), YSettings::PerUser), "C:/chosen/O/A.lines");
    EXPECT_EQ(fileOf(YSettings::IniFile, YSettings::PerMachine),
              YDir::fromNativeSeparators(common) + "/O/A.ini");
}

void checkSixteenFormats()
{
    // Takes the numbers 17 to 32, sixteen in all, and gets NoFormat from the next call. An earlier
    // registration in the same process would shift the first number.
    for (int expected = 17; expected <= 32; ++expected)
        EXPECT_EQ(YSettings::registerFormat("x", nullptr, nullptr), expected);
    EXPECT_EQ(YSettings::registerFormat("x", nullptr, nullptr), YSettings::NoFormat);
}

TEST(Locations, DefaultToTheApplicationDataFolders)
{
    EXPECT_PASSES_IN_NEW_PROCESS(checkDefaultFolders);
}

TEST(Locations, FallBackFromTheUsersApplicationToTheMachinesOrganisation)
{
    const TemporaryDirectory directory;
    placeFiles(YSettings::IniFile, directory);
    directory.write("user/O/A.ini", "a=1");
    directory.write("user/O.ini", "a=2\nb=2");
    directory.write("machine/O/A.ini", "a=3\nb=3\nc=3");
    directory.write("machine/O.ini", "A=4\nb=4\nc=4\nd=4");
    // Each digit names the file that answered. A user's object for "O" alone skips both A.ini
    // files: a and b come from user/O.ini, c and d from machine/O.ini, hence "2244".
    const auto values = [](const YSettings &settings) {
        return settings.readEntry("a", "-") + settings.readEntry("b", "-")
               + settings.readEntry("c", "-") + settings.readEntry("d", "-");
    };
    EXPECT_EQ(values(YSettings(YSettings::IniFile, YSettings::PerUser, "O")), "2244");
    EXPECT_EQ(values(YSettings(YSettings::IniFile, YSettings::PerMachine, "O", "A")), "3334");

    YSettings settings(YSettings::IniFile, YSettings::PerUser, "O", "A");
    EXPECT_EQ(values(settings), "1234");
    EXPECT_EQ(joined(settings.childKeys()), "A|a|b|c|d");
    settings.setFallbacksEnabled(false);
    EXPECT_EQ(values(settings), "1---");
    EXPECT_EQ(joined(settings.childKeys()), "a");
    settings.setFallbacksEnabled(true);
    // Clears user/O/A.ini alone; with fallbacks on again, a is found in user/O.ini and the answer
    // becomes "2234".
    settings.clear();
    EXPECT_EQ(values(settings), "2234");
}

TEST(Locations, FollowTheApplicationsNamesAndARetargeting)
{
    const TemporaryDirectory directory;
    placeFiles(YSettings::IniFile, directory);
    Application application;
    YCoreApplication::setOrganizationDomain("o.example");
    YCoreApplication::setApplicationName("A");
    YSettings::setDefaultFormat(YSettings::IniFile);
    YSettings settings(&application);
    // The object took its format at construction, so this change must not reach it: after setPath
    // it still names an .ini file.
    YSettings::setDefaultFormat(YSettings::Registry);

    settings.beginGroup("g");
    settings.setValue("a", 1);
    // Retargeting first writes the pending change to the old file, then drops the group and keeps
    // the parent. The empty organisation gives the folder "Unknown Organization" and the status
    // AccessFailure.
    settings.setPath("", "B", YSettings::PerMachine);
    EXPECT_EQ(directory.read("user/o.example/A.ini"), "[g]\r\na=1\r\n");
    EXPECT_EQ(settings.fileName(), directory.path("machine/Unknown Organization/B.ini"));
    EXPECT_EQ(settings.status(), YSettings::AccessFailure);
    EXPECT_EQ(settings.group(), "");
    EXPECT_EQ(settings.parent(), &application);
}

TEST(RegisteredFormats, AreAtMostSixteen)
{
    EXPECT_PASSES_IN_NEW_PROCESS(checkSixteenFormats);
}

TEST(RegisteredFormats, ReadAndWriteThroughTheirFunctions)
{
    const TemporaryDirectory directory;
    placeFiles(lineFormat(), directory);
    directory.write("user/O.lines", "Key 1\n");
    YSettings settings(lineFormat(), YSettings::PerUser, "O");
    settings.setValue("key", 2);
    settings.sync();
    EXPECT_EQ(directory.read("user/O.lines"), "Key 1\nkey 2\n");
    EXPECT_EQ(settings.status(), YSettings::Ok);

    // writeLines has already sent the good lines to its device when it refuses "bad", so the
    // unchanged file shows that a failed write does not replace the former contents.
    settings.setValue("bad", 3);
    settings.sync();
    EXPECT_EQ(directory.read("user/O.lines"), "Key 1\nkey 2\n");
    EXPECT_EQ(settings.status(), YSettings::AccessFailure);

    const YSettings refused(directory.write("refused", "a 1\nbad 2\n"), lineFormat());
    EXPECT_EQ(refused.status(), YSettings::FormatFailure);
    EXPECT_FALSE(refused.contains("a"));
}

TEST(RegisteredFormats, MayLackAFunction)
{
    const TemporaryDirectory directory;
    static const auto readOnly =
        YSettings::registerFormat("x", readLines, nullptr, Yx::CaseInsensitive);
    YSettings settings(directory.write("file", "Key 1\n"), readOnly);
    // Without a write function writeEntry reports failure, yet the value stays readable in this
    // object: 1 from "KEY", matched without regard to case, plus 2 makes 3.
    EXPECT_FALSE(settings.writeEntry("other", 2));
    settings.sync();
    EXPECT_EQ(settings.readNumEntry("KEY") + settings.readNumEntry("other"), 3);
    EXPECT_EQ(settings.status(), YSettings::AccessFailure);
    EXPECT_EQ(directory.read("file"), "Key 1\n");

    const YSettings unregistered(directory.path("missing"), YSettings::Format(32));
    EXPECT_EQ(unregistered.status(), YSettings::AccessFailure);
}

} // namespace
} // namespace Tovrane::test
