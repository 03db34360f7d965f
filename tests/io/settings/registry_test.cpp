/*
 * Checks how settings map onto the Windows registry by working one side of an exchange through
 * YSettings and the other through the system's own calls. The fixture names an organisation after
 * the process; open gives a new object for its application "A", while write, read and exists go to
 * the keys below that organisation directly. Its destructor deletes the organisation's tree, so
 * each test starts empty. Where a refusal or an unknown type should be reported, a MessageCatcher
 * collects the warnings and take hands them over.
 */
#include "settings_fixture.h"

#include "support/messages.h"

#include <tovrane/core/sys_info.h>

#include <map>
#include <random>

#include <windows.h>

namespace Tovrane::test {
namespace {

using namespace std::string_literals;

/// Gives a test an organisation of its own, and the system's calls on its keys.
class RegistrySettings : public testing::Test {
protected:
    // The data is kept byte for byte, closing NULs included, so a comparison also notices a
    // missing or doubled terminator.
    struct Raw {
        bool operator==(const Raw &) const = default;

        DWORD type;
        std::string data;
    };

    ~RegistrySettings() override
    {
        // Both roots are cleared because the fallback test writes to the machine's as well. The
        // process number alone names the tree, so values left here would reach the next test of
        // the same run.
        for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            RegDeleteTreeA(root, pathOf("").c_str());
    }

    YSettings open() const { return YSettings(organization.c_str(), "A"); }

    std::string pathOf(const std::string &key) const
    {
        return "Software\\" + organization + "\\" + key;
    }

    bool exists(const char *key) const
    {
        HKEY handle;
        // Both calls return 0 on success, hence the negations. The handle is set, and then closed,
        // only if the key could be opened.
        return !RegOpenKeyA(HKEY_CURRENT_USER, pathOf(key).c_str(), &handle)
               && !RegCloseKey(handle);
    }

    /// The system converts the text types between ANSI and UTF-16.
    void write(const char *key, const char *name, const Raw &value,
               HKEY root = HKEY_CURRENT_USER) const
    {
        RegSetKeyValueA(root, pathOf(key).c_str(), name, value.type, value.data.data(),
                        value.data.size());
    }

    Raw read(const char *key, const char *name) const
    {
        char data[256];
        DWORD type = REG_NONE;
        DWORD size = sizeof data;
        const LONG error = RegGetValueA(HKEY_CURRENT_USER, pathOf(key).c_str(), name, RRF_RT_ANY,
                                        &type, data, &size);
        // After a failure the size may be that of a value larger than the buffer, so it must not
        // be used as a length; the result then has no data.
        return {type, std::string(data, error ? 0 : size)};
    }

    const std::string organization = "Tovrane Test " + std::to_string(GetCurrentProcessId());
};

TEST_F(RegistrySettings, StoreNativeTypes)
{
    // Only signed integers become a DWORD, low byte first; the unsigned 7 goes in as text.
    // Literals with a NUL inside need the suffix s, since a plain literal would end at the first
    // one.
    const std::pair<YVariant, Raw> cases[] = {
        {-2, {REG_DWORD, "\xfe\xff\xff\xff"}},
        {true, {REG_SZ, "true\0"s}},
        {7u, {REG_SZ, "7\0"s}},
        {1.0 / 3, {REG_SZ, "0.33333333333333331\0"s}},
        {"@a", {REG_SZ, "@@a\0"s}},
        {YByteArray("ab"), {REG_SZ, "@ByteArray(ab)\0"s}},
        {YVariantList{"a", YSize(1, 2)}, {REG_MULTI_SZ, "a\0@Size(1 2)\0\0"s}},
    };
    YSettings settings = open();
    for (const auto &[value, raw] : cases) {
        // The slash separates registry keys, so a backslash within a name has to change: "g/a\b"
        // becomes the value "a/b" of the key A\g.
        settings.setValue("g/a\\b", value);
        EXPECT_EQ(read("A\\g", "a/b"), raw) << raw.data;
    }
    // An empty string ends a REG_MULTI_SZ, so a list that contains one would lose its tail there
    // and is stored as binary.
    settings.setValue("k", YStringList{"a", ""});
    EXPECT_EQ(read("A", "k").type, DWORD(REG_BINARY));
}

TEST_F(RegistrySettings, StoreUtf16OnNt)
{
    open().setValue(u"\u0416/\u4e2d"_y, u"\u0416\0"_y);
    EXPECT_EQ(joined(open().allKeys()), u"\u0416/\u4e2d"_y);
    open().setValue("k", open().value(u"\u0416/\u4e2d"_y));
    // Text with a NUL inside would be cut as REG_SZ. It goes in as binary UTF-16 instead: U+0416
    // gives 16 04, the NUL gives 00 00, and no terminator follows.
    EXPECT_EQ(read("A", "k"), (Raw{REG_BINARY, "\x16\x04\0\0"s}));
}

TEST_F(RegistrySettings, GiveBackAnyValue)
{
    YSettings settings = open();
    for (int i = 0; const YVariant &value : awkwardValues()) {
        settings.setValue("k", value);
        // The default differs from every stored value, so an invalid variant that comes back was
        // really found and not merely absent.
        const YVariant found = settings.value("k", "missing");
        EXPECT_TRUE(found == value && found.type() == value.type()) << i;
        ++i;
    }
}

TEST_F(RegistrySettings, ReadWhatOtherProgramsStore)
{
    // Data may be shorter than its type demands: the bytes ff 01 of a DWORD read as 0x01ff, and 01
    // 02 in big-endian order as 0x0102. Text stops at its first NUL and a list at its first empty
    // string, so "c" is dropped. A QWORD counts as present but invalid, and is the one case that
    // warns.
    const std::pair<Raw, YVariant> cases[] = {
        {{REG_EXPAND_SZ, "%PATH%\0"s}, "%PATH%"},
        {{REG_SZ, "cut\0here\0"s}, "cut"},
        {{REG_SZ, ""}, ""},
        {{REG_NONE, ""}, ""},
        {{REG_MULTI_SZ, "a\0b\0\0c\0"s}, YStringList{"a", "b"}},
        {{REG_DWORD, "\xff\x01"}, 0x01ff},
        {{REG_DWORD_BIG_ENDIAN, "\x01\x02\x03\x04"}, 0x01020304},
        {{REG_DWORD_BIG_ENDIAN, "\x01\x02"}, 0x0102},
        {{REG_QWORD, "12345678"}, YVariant()},
    };
    MessageCatcher catcher;
    for (const auto &[raw, expected] : cases) {
        write("A", "k", raw);
        const YVariant found = open().value("k", "missing");
        EXPECT_TRUE(found == expected && found.type() == expected.type()) << raw.data;
    }
    EXPECT_EQ(catcher.take(), Messages{"YSettings: Unknown data 11 type in Windows registry"});
}

/// The registry ends a name at a NUL, and the ANSI calls know only the characters of the code page
/// (none has U+16A0). A key that it cannot hold is refused, and never taken for another.
bool isHeldByTheRegistry(const YString &key)
{
    const bool isDosBased = YSysInfo::windowsVersion() & YSysInfo::DosFamily;
    return !key.contains(YChar(0)) && !(isDosBased && key.contains(YChar(0x16a0)));
}

TEST_F(RegistrySettings, KeepApartKeysThatDifferInCharactersOfTheirOwn)
{
    YString characters = u"\\/\x7f\u16a0"_y;
    for (char16_t unit = 0; unit < u' '; ++unit)
        characters += YChar(unit);

    // A key with the character, the one without it, and the one that ends where it stood; and the
    // group that holds the key.
    struct Place {
        YString before;
        YString after;
        YString cut;
        YString group;
    };
    // With a tab, the first place gives "k\tx", "kx" and "k"; the second gives "g\th/k", "gh/k"
    // and "g/k", with the tab in the group's name.
    const Place places[] = {{"k", "x", "k", ""}, {"g", "h/k", "g/k", "h"}};
    MessageCatcher catcher;
    for (const YChar ch : characters) {
        for (const auto &[before, after, cut, group] : places) {
            const YString key = before + ch + after;
            const bool isHeld = isHeldByTheRegistry(key);
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << ch.unicode() << " in " << after);
            // The order matters for refused keys. If "k\0x" were cut to "k" and written first, the
            // later 3 would cover the damage; written last, it would leave 1 in "k".
            for (const bool keyFirst : {true, false}) {
                YSettings settings = open();
                settings.clear();
                if (keyFirst)
                    settings.setValue(key, 1);
                settings.setValue(before + after, 2);
                settings.setValue(cut, 3);
                if (!keyFirst)
                    settings.setValue(key, 1);
                EXPECT_EQ(settings.status(), isHeld ? YSettings::Ok : YSettings::AccessFailure);
                EXPECT_EQ(catcher.take().size(), isHeld ? 0u : 1u);

                const YSettings reader = open();
                EXPECT_EQ(reader.value(key, 0).toInt(), isHeld ? 1 : 0);
                EXPECT_EQ(reader.value(before + after).toInt(), 2);
                EXPECT_EQ(reader.value(cut).toInt(), 3);
                EXPECT_EQ(reader.allKeys().size(), isHeld ? 3 : 2);
                if (!group.isEmpty()) {
                    EXPECT_EQ(joined(reader.entryList(before + ch + group)), isHeld ? "k" : "");
                }
            }
            // Removing a refused key must not hit a neighbour either: three keys become two, or
            // the two stay.
            open().remove(key);
            EXPECT_EQ(open().allKeys().size(), 2);
        }
    }
}

TEST_F(RegistrySettings, GiveBackRandomKeys)
{
    const YString pool = u"ab \0\t\\\u16a0"_y;
    // A fixed seed and plain remainders give the same keys in each run; the standard's
    // distributions may differ between libraries.
    std::mt19937 random(36);
    const auto randomName = [&] {
        YString name;
        for (int length = 1 + int(random() % 3); length > 0; --length)
            name += pool.at(int(random() % pool.size()));
        return name;
    };

    std::map<YString, int> model;
    {
        MessageCatcher catcher;
        YSettings settings = open();
        for (int i = 0; i < 200; ++i) {
            YString key = randomName();
            for (int depth = int(random() % 3); depth > 0; --depth)
                key += u'/' + randomName();
            settings.setValue(key, i);
            if (isHeldByTheRegistry(key))
                model[key] = i;
        }
        catcher.take();
    }

    // The writer is gone by now, so these answers come from the registry.
    const YSettings reader = open();
    YStringList keys;
    for (const auto &[key, value] : model) {
        EXPECT_EQ(reader.value(key, -1).toInt(), value) << key.toUtf8().constData();
        keys.append(key);
    }
    YStringList found = reader.allKeys();
    found.sort();
    keys.sort();
    EXPECT_EQ(found, keys);
}

TEST_F(RegistrySettings, ListAndRemoveKeys)
{
    YSettings settings = open();
    for (const char *key : {"g", "g/Default", "g/a\\b", "g/sub/deep/c", "other"})
        settings.setValue(key, 1);
    // "g/Default" lands in the unnamed value of the key A\g. It is listed as "g/.", and that name
    // finds it too.
    EXPECT_EQ(read("A\\g", "").type, DWORD(REG_DWORD));
    EXPECT_TRUE(settings.contains("g/."));
    EXPECT_EQ(joined(settings.allKeys()), "g|g/.|g/a\\b|g/sub/deep/c|other");
    EXPECT_EQ(joined(settings.entryList("g")), ".|a\\b");
    EXPECT_EQ(joined(settings.subkeyList("g")), "sub");

    settings.remove("g");
    EXPECT_EQ(joined(settings.allKeys()), "other");
    EXPECT_FALSE(exists("A\\g"));
}

TEST_F(RegistrySettings, DeleteAClearedKeyUnlessItIsUsedAgain)
{
    for (const bool usedAgain : {true, false}) {
        {
            YSettings settings = open();
            settings.setValue("a", 1);
            settings.setValue("g/b", 2);
            settings.clear();
            EXPECT_TRUE(settings.allKeys().isEmpty());
            if (usedAgain)
                settings.setValue("c", 3);
        }
        EXPECT_EQ(exists("A"), usedAgain);
    }
}

TEST_F(RegistrySettings, FallBackFromTheUsersApplicationToTheMachinesOrganisation)
{
    YSettings settings = open();
    // Writes run from the weakest place to the strongest: machine defaults, machine application,
    // user defaults, user application. Each must therefore hide the one before, and the object
    // opened earlier must see it at once.
    for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        for (const std::string key : {"OrganizationDefaults", "A"}) {
            const std::string mark = key + (root == HKEY_CURRENT_USER ? " user" : " machine");
            write(key.c_str(), "k", {REG_SZ, mark + '\0'}, root);
            EXPECT_EQ(settings.readEntry("k"), mark.c_str());
        }
    }
    EXPECT_EQ(YSettings(YSettings::PerMachine, organization.c_str()).readEntry("k"),
              "OrganizationDefaults machine");

    write("OrganizationDefaults\\g", "shared", {REG_SZ, ""});
    EXPECT_EQ(joined(settings.allKeys()), "g/shared|k");
    settings.setFallbacksEnabled(false);
    EXPECT_FALSE(settings.contains("g/shared"));
    EXPECT_TRUE(settings.entryList("g").isEmpty());
}

TEST_F(RegistrySettings, TakeAnExplicitPath)
{
    // A root counts only as a whole component in its exact spelling. Anything else is taken as a
    // path below HKEY_LOCAL_MACHINE.
    const std::pair<const char *, const char *> cases[] = {
        {R"(\HKEY_CURRENT_USER\Software\X)", R"(\HKEY_CURRENT_USER\Software\X)"},
        {"HKEY_USERS", R"(\HKEY_USERS\)"},
        {R"(HKEY_USERS2\X)", R"(\HKEY_LOCAL_MACHINE\HKEY_USERS2\X)"},
        {R"(hkey_users\X)", R"(\HKEY_LOCAL_MACHINE\hkey_users\X)"},
    };
    for (const auto &[path, name] : cases)
        EXPECT_EQ(YSettings(path, YSettings::Registry).fileName(), name);

    YSettings(open().fileName(), YSettings::Registry).setValue("k", 1);
    EXPECT_TRUE(open().contains("k"));
}

TEST_F(RegistrySettings, ReportWhatCannotBeWritten)
{
    YSettings nameless{YString()};
    EXPECT_FALSE(nameless.writeEntry("k", 1));
    EXPECT_EQ(nameless.status(), YSettings::AccessFailure);
    EXPECT_EQ(nameless.fileName(), "");

    MessageCatcher catcher;
    YSettings settings = open();
    // The registry allows 16,383 characters in a value's name, so the system itself turns this one
    // down.
    const std::string tooLong(20'000, 'k');
    settings.setValue(tooLong.c_str(), 1);
    EXPECT_EQ(settings.status(), YSettings::AccessFailure);
    const Messages messages = catcher.take();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("YSettings: failed to set subkey \"kkk"));

    YSettings other = open();
    other.setValue(u"g/nul\0x"_y, 1);
    EXPECT_EQ(other.status(), YSettings::AccessFailure);
    EXPECT_EQ(catcher.take(), Messages{"YSettings: the registry cannot hold the key "
                                       "\"g/nul\\0x\": it ends names at a NUL character"});
}

} // namespace
} // namespace Tovrane::test
