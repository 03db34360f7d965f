/*
 * Checks translators alone and as installed in an application. The first tests load catalogues
 * made by CatalogueBuilder, whole or damaged, from memory or from files, and look up texts by
 * context, source, comment and count. The later ones install several translators and check which
 * one answers, when a change of language is announced, and that the library's own error messages
 * are translated too. Many translations name the form, file or class they belong to, so the result
 * shows which one was chosen.
 */
#include "catalogue_builder.h"

#include "support/application.h"
#include "support/messages.h"
#include "support/mutation.h"
#include "support/temporary_directory.h"

#include <tovrane/io/file.h>
#include <tovrane/object/translator.h>
#include <tovrane/plugins/plugin_loader.h>
#include <tovrane/xml/xml_stream_reader.h>

namespace Tovrane::test {
namespace {

using namespace std::string_literals;

bool load(YTranslator &translator, std::string_view bytes)
{
    return translator.load(reinterpret_cast<const uchar *>(bytes.data()), int(bytes.size()));
}

/// A translator that owns its catalogue.
struct Loaded : YTranslator {
    explicit Loaded(const CatalogueBuilder &builder) : bytes(builder.build())
    {
        // The qualified name is needed, since the load() members of the base class hide the free
        // function.
        EXPECT_TRUE(test::load(*this, bytes));
    }
    const std::string bytes;
};

struct CountingApplication : Application {
    bool event(YEvent *event) override
    {
        // Counts before passing the event on, so a change is noted whatever the base class does
        // with it.
        changes += event->type() == YEvent::LanguageChange;
        return Application::event(event);
    }
    int changes = 0;
};

// Shared by several tests, which rely on its details. The long text must stay at index 3, and
// "Unlisted" must stay out of the contexts. The long literal is split because the "e" after \xdf
// would be read as a further hex digit.
const CatalogueBuilder sample{
    .messages = {{"Menu", "Open", {u"\u00d6ffnen"}},
                 {"Door", "Open", {u"Offen"}},
                 {"Menu", "Open", {u"Er\u00f6ffnen"}, "an account"},
                 {"Menu",
                  "Gr\xf6\xdf"
                  "er than seven bytes",
                  {u"\U0001f600"},
                  "only this"},
                 {"Menu", "%n files", {u"eine Datei", u"%n Dateien"}},
                 {"Unlisted", "Open", {u"Verborgen"}}},
    .pluralRules = "\1\1",
    .contexts = {"Window", "Menu", "Door", "Table"},
};

TEST(Translator, FindsByContextSourceAndComment)
{
    const Loaded translator(sample);
    const char *const longText = sample.messages[3].source.c_str();
    EXPECT_EQ(translator.translate("Menu", "Open"), u"\u00d6ffnen"_y);
    EXPECT_EQ(translator.translate("Door", "Open"), u"Offen"_y);
    EXPECT_EQ(translator.translate("Menu", "Open", "an account"), u"Er\u00f6ffnen"_y);
    // An unknown comment falls back to the message without one. The long text has no such message,
    // so there the lookup fails.
    EXPECT_EQ(translator.translate("Menu", "Open", "unknown"), u"\u00d6ffnen"_y);
    EXPECT_EQ(translator.translate("Menu", longText, "only this"), u"\U0001f600"_y);
    EXPECT_TRUE(translator.translate("Menu", longText, "another").isNull());
    EXPECT_TRUE(translator.translate("Menu", "Openan account").isNull()); // the same hash
    // This context is listed but has no message. The next one has a message but is not listed, and
    // is not found either.
    EXPECT_TRUE(translator.translate("Table", "Open").isNull());
    EXPECT_TRUE(translator.translate("Unlisted", "Open").isNull());
    EXPECT_TRUE(translator.translate(nullptr, nullptr).isNull());
}

TEST(Translator, ChoosesThePluralForm)
{
    // Polish: one; 2 to 4 at the end, but not 12 to 14; the rest.
    const std::string polish = "\x01\x01\xff\x14\x02\x04\xfd\x2c\x0c\x0e";
    // The text of each form is its own index. 102 ends in 2 and takes form 1, while 112 ends in 12
    // and takes form 2. A null form stands for no translation, as when the rules are cut short.
    const struct {
        std::string rules;
        int count;
        const char *form;
    } cases[] = {
        {"", 7, "0"},
        {polish, 1, "0"},
        {polish, 102, "1"},
        {polish, 112, "2"},
        {polish, 0, "2"},
        {polish, -5, "0"},
        {"\x02\x02\xfe\x03\x09\xfd\x01\x08", 1, "0"}, // "and" binds closer than "or"
        {"\x02\x02\xfe\x03\x09\xfd\x01\x08", 2, "1"},
        {"\x34\x02\x04", 113, "0"}, // the last digit counts before the last two
        {"\x41\x05", 5'999'999, "0"},
        {"\x01\x01\xff\x01\x02\xff\x01\x03", 4, nullptr}, // no such form is stored
        {"\x01\x01\x07", 1, "0"},
        {"\x01\x01\x07", 2, nullptr},
        {"\x01\x01\xff", 2, nullptr},
        {"\x0c\x01", 2, nullptr},
        {"\x0d\x01", 2, nullptr},
    };
    for (const auto &[rules, count, form] : cases) {
        const Loaded translator({{{"c", "s", {u"0", u"1", u"2"}}}, rules});
        EXPECT_EQ(translator.translate("c", "s", nullptr, count), YString::fromLatin1(form))
            << testing::PrintToString(rules) << ' ' << count;
    }
}

TEST(Translator, AFailedLoadLeavesItEmpty)
{
    const std::string good = sample.build();
    // The fixed start alone is a valid catalogue without messages; one byte less is not.
    const std::string magic = good.substr(0, 16);
    // Up to four stray bytes at the end are too few for a tag and a length, and do no harm. An
    // unknown block is skipped, and a zero tag ends the reading, so the length of 9 after it is
    // never missed. A block that claims more bytes than are left makes the load fail.
    const struct {
        std::string bytes;
        bool loads;
        bool isEmpty;
    } cases[] = {
        {magic, true, true},
        {good + "\x42\0\0\0"s, true, false},
        {good + CatalogueBuilder::block('\x77', "skipped") + "\0\0\0\0\x09"s, true, false},
        {magic.substr(0, 15), false, true},
        {'x' + good.substr(1), false, true},
        {good.substr(0, good.size() - 1), false, true},
        {good + "\x77\xff\xff\xff\xff", false, true},
    };
    for (const auto &[bytes, loads, isEmpty] : cases) {
        // Starts with a full catalogue, so that a failed load has something to discard.
        Loaded translator(sample);
        EXPECT_EQ(load(translator, bytes), loads) << bytes.size();
        EXPECT_EQ(translator.isEmpty(), isEmpty) << bytes.size();
        EXPECT_EQ(translator.translate("Door", "Open").isNull(), isEmpty) << bytes.size();
    }
}

TEST(Translator, StaysInsideADamagedCatalogue)
{
    YTranslator translator;
    forEachMutation(sample.build(), 2000, [&](std::string_view bytes) {
        // The result does not matter, as some damage still leaves a catalogue that loads. The
        // count of 2 below makes the lookup run the plural rules as well.
        load(translator, bytes);
        for (const CatalogueBuilder::Message &message : sample.messages) {
            const YString text = translator.translate(
                message.context.c_str(), message.source.c_str(), message.comment.c_str(), 2);
            // A text longer than the whole catalogue could not have come from it.
            EXPECT_LE(text.size(), std::ssize(bytes));
        }
    });
}

TEST(Translator, TriesEverShorterFileNames)
{
    const TemporaryDirectory directory;
    // The translation in each file is the file's own name, so found() tells which file was loaded.
    const auto add = [&](const std::u16string &name) {
        directory.write(YString::fromUtf16(reinterpret_cast<const ushort *>(name.c_str())),
                        CatalogueBuilder{{{"c", "file", {name}}}}.build());
    };
    YTranslator translator;
    const auto found = [&](const auto &...arguments) {
        return translator.load(arguments...) ? translator.translate("c", "file") : u"none"_y;
    };

    EXPECT_EQ(found(u"app_de.AT"_y, directory.path()), u"none"_y);
    // From the least to the most preferred name: each new file must win over all that were there
    // before.
    for (const char16_t *name : {u"app", u"app.ym", u"app_de", u"app_de.ym", u"app_de.AT"}) {
        add(name);
        EXPECT_EQ(found(u"app_de.AT"_y, directory.path()),
                  YString::fromUtf16(reinterpret_cast<const ushort *>(name)));
    }
    // The empty suffix is not null and so replaces the default one; otherwise app_de.ym would come
    // before app_de. The directory is ignored because the name already has a path.
    EXPECT_EQ(found(directory.path(u"app_de"_y), u"ignored"_y, YString(), u""_y), u"app_de"_y);
    // Names are cut at the given characters alone: "app-x_de" becomes "app", whereas without such
    // characters "app_fr" is never shortened.
    EXPECT_EQ(found(u"app-x_de"_y, directory.path(), u"-"_y), u"app.ym"_y);
    EXPECT_EQ(found(u"app_fr"_y, directory.path(), u""_y), u"none"_y);

    directory.write(u"app_it.ym"_y, "no catalogue at all");
    // The search ends at the first file that can be read, even if it is no catalogue; app.ym is
    // not tried after it.
    EXPECT_EQ(found(u"app_it"_y, directory.path()), u"none"_y);
    EXPECT_TRUE(translator.isEmpty());
}

TEST(InstalledTranslators, AreAskedNewestFirst)
{
    // Answers whatever it is asked, so a text in capitals shows that no newer translator had one.
    struct Shouting : YTranslator {
        YString translate(const char *, const char *text, const char *) const override
        {
            return YString::fromLatin1(text).toUpper();
        }
    } oldest;
    const Application application;
    Loaded older(sample);
    // The empty translation of "Door" counts as none, so the older translator is asked next.
    Loaded newer({{{"Menu", "Open", {u"Ouvrir"}}, {"Door", "Open", {u""}}}});
    for (YTranslator *translator : std::initializer_list<YTranslator *>{&oldest, &older, &newer})
        application.installTranslator(translator);

    const auto counted = [&](const char *text, int count) {
        return application.translate("Menu", text, nullptr, Application::Utf8, count);
    };
    EXPECT_EQ(application.translate("Menu", "Open"), u"Ouvrir"_y);
    EXPECT_EQ(application.translate("Door", "Open"), u"Offen"_y);
    EXPECT_EQ(application.translate("Menu", "Close"), u"CLOSE"_y);
    EXPECT_EQ(counted("%n files", 1), u"eine Datei"_y);
    EXPECT_EQ(counted("%n files", 3), u"3 Dateien"_y);
    // The override takes no count and is not reached by a counted lookup. The source text comes
    // back in its own case, with the number filled in.
    EXPECT_EQ(counted("%n doors", 3), u"3 doors"_y);
}

TEST(InstalledTranslators, AnnounceChangesOfLanguage)
{
    YTranslator empty;
    MessageCatcher catcher;
    YCoreApplication::installTranslator(&empty);
    EXPECT_EQ(catcher.take(), Messages{"YApplication::installTranslator: Please instantiate the "
                                       "YApplication object first"});

    CountingApplication application;
    // Removing a translator that is not installed, or installing an empty one, changes no text and
    // is not announced.
    application.removeTranslator(&empty);
    application.installTranslator(&empty);
    EXPECT_EQ(application.changes, 0);
    {
        Loaded translator(sample);
        application.installTranslator(&translator);
        // A second installation is announced like the first, but the end of the scope removes both
        // at once: 2 changes become 3, not 4.
        application.installTranslator(&translator);
        EXPECT_EQ(application.changes, 2);
    }
    EXPECT_EQ(application.changes, 3);
    EXPECT_EQ(application.translate("Door", "Open"), u"Open"_y);

    // The empty translator is still installed, so a load is announced even when it fails. The
    // event is posted, not sent, and the count stays at 3 until the queue is processed.
    empty.load(u"no such file"_y);
    EXPECT_EQ(application.changes, 3);
    application.sendPostedEvents();
    EXPECT_EQ(application.changes, 4);
}

TEST(InstalledTranslators, ReachTheMessagesOfTheLibrary)
{
    const Application application;
    Loaded translator({{{"YIODevice", "Unknown error", {u"device"}},
                        {"YFile", "Destination file exists", {u"file"}},
                        {"YXmlStream", "Invalid document.", {u"xml"}},
                        {"YPluginLoader", "Unknown error", {u"loader"}},
                        {"YLibrary", "The shared library was not found.", {u"library"}}}});
    application.installTranslator(&translator);

    const TemporaryDirectory directory;
    YFile file(directory.write(u"a"_y));
    EXPECT_EQ(file.errorString(), u"device"_y);
    // The target exists, so the rename fails and its message replaces the general one.
    file.rename(directory.write(u"b"_y));
    EXPECT_EQ(file.errorString(), u"file"_y);
    YXmlStreamReader reader;
    reader.raiseError();
    EXPECT_EQ(reader.errorString(), u"xml"_y);
    EXPECT_EQ(YPluginLoader().errorString(), u"loader"_y);
    EXPECT_EQ(YPluginLoader(u"missing"_y).errorString(), u"library"_y);
}

} // namespace
} // namespace Tovrane::test
