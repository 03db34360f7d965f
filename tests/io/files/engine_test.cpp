// Engines from handlers, as files and directories use them.

#include "support/temporary_directory.h"

#include <tovrane/io/abstract_file_engine.h>

#include <gtest/gtest.h>

namespace Tovrane::test {
namespace {

/// Yields one entry, and then one without a name.
class Cursor : public YAbstractFileEngineIterator {
public:
    using YAbstractFileEngineIterator::YAbstractFileEngineIterator;

    bool hasNext() const override { return m_steps < 2; }
    // Before the first step there is no entry. Step 1 is on "share", step 2 on the nameless entry
    // that a listing has to leave out.
    YString currentEntryName() const override { return m_steps == 1 ? "share" : YString(); }
    YString next() override
    {
        // The step comes first, because the name of the entry depends on the new count.
        ++m_steps;
        return currentFilePath();
    }

private:
    int m_steps = 0;
};

/// Makes every name a directory, the root if it ends with "host", that can be read as `text`.
class TextEngine : public YAbstractFileEngine {
public:
    // The text is only viewed, so it has to outlive the engine, whereas the name is stored as a
    // string.
    TextEngine(const YString &name, std::string_view text) : m_name(name), m_text(text) {}

    bool open(YIODevice::OpenMode) override { return true; }
    bool close() override { return true; }
    bool isSequential() const override { return true; }
    void setFileName(const YString &name) override { m_name = name; }

    YString fileName(FileName form) const override
    {
        return form == AsFileName ? m_name.section(u'/', -1) : m_name;
    }

    FileFlags fileFlags(FileFlags) const override
    {
        // The requested flags are ignored. "//host" is a root, but "//host/share" is not.
        return DoesExist | (m_name.endsWith("host") ? IsDirectory | IsRoot : IsDirectory);
    }

    YAbstractFileEngineIterator *beginEntryList(YDir::Filters filters,
                                                const YStringList &names) override
    {
        // Creates a new cursor for each listing and keeps no pointer to it, so whoever asked for
        // it has to delete it.
        return new Cursor(filters, names);
    }

    yint64 read(char *data, yint64 maxSize) override
    {
        // copy() takes no more than is left, so the last read may be short, and from then on the
        // result is 0.
        const std::size_t count = m_text.copy(data, maxSize);
        m_text.remove_prefix(count);
        return count;
    }

private:
    YString m_name;
    std::string_view m_text;
};

struct Host : YAbstractFileEngineHandler {
    explicit Host(std::string_view contents) : text(contents) {}

    YAbstractFileEngine *create(const YString &name) const override
    {
        // A null result declines the name, which lets ordinary paths be served elsewhere while
        // this handler is alive.
        return name.startsWith("//host") ? new TextEngine(name, text) : nullptr;
    }

    std::string_view text;
};

YByteArray contentsOf(const YString &name)
{
    YFile file(name);
    // An array without data stands for a file that could not be opened.
    return file.open(YFile::ReadOnly) ? file.readAll() : YByteArray();
}

TEST(Engines, TheNewestLivingHandlerWins)
{
    const Host older("old");
    {
        // This handler counts only until the end of the block. After that the older one must be
        // asked again.
        const Host newer("new");
        EXPECT_EQ(contentsOf("//host/a"), "new");
    }
    EXPECT_EQ(contentsOf("//host/a"), "old");
}

TEST(Engines, TheBaseEngineServesNoFile)
{
    YAbstractFileEngine engine;
    char byte;
    // With nothing overridden, each call has to report failure in its own way: false, -1, a null
    // name or no flags.
    EXPECT_FALSE(engine.open(YIODevice::ReadOnly));
    EXPECT_EQ(engine.read(&byte, 1), -1);
    EXPECT_EQ(engine.write(&byte, 1), -1);
    EXPECT_EQ(engine.handle(), -1);
    EXPECT_TRUE(engine.fileName().isNull());
    EXPECT_EQ(engine.fileFlags(YAbstractFileEngine::StateBits), 0);
    EXPECT_EQ(engine.error(), YFile::UnspecifiedFailure);
}

TEST(Engines, DefaultLineReader)
{
    // TextEngine has no readLine() of its own, so the inherited one works through read().
    TextEngine engine({}, "ab\ncdef");
    char line[8];
    EXPECT_EQ(engine.readLine(line, 0), 0);
    EXPECT_EQ(engine.readLine(line, 8), 3);
    // All three bytes are filled with "cde", as no room is kept for a terminating zero. That
    // leaves "f" for the next call. At the end the result is -1, although read() itself returns 0
    // there.
    EXPECT_EQ(engine.readLine(line, 3), 3);
    EXPECT_EQ(engine.readLine(line, 8), 1);
    EXPECT_EQ(engine.readLine(line, 8), -1);
}

TEST(Engines, FileCopesWithWhatAnEngineLacks)
{
    const Host host("text");
    YFile file("//host/a");
    ASSERT_TRUE(file.open(YFile::ReadOnly));
    EXPECT_FALSE(file.map(0, 1));
    // The engine cannot flush, which is no loss to a reader.
    file.close();
    EXPECT_EQ(file.error(), YFile::NoFileError);

    const TemporaryDirectory dir;
    // The engine offers no way to rename, which leaves copying the contents. That is refused for a
    // sequential file, since this engine says it is one.
    EXPECT_FALSE(file.rename(dir.path("b")));
    EXPECT_EQ(file.errorString(), "Will not rename sequential file using block copy");
}

TEST(Engines, DirectoryListsAndEntersAServer)
{
    const Host host("");
    YDir server("//host");
    // The nameless second entry of the cursor must not appear as an empty string.
    EXPECT_EQ(server.entryList(), YStringList({"share"}));
    // The engine calls "//host" a root, so there is nothing above it; "share" can be entered
    // because every name is an existing directory.
    EXPECT_FALSE(server.cdUp());
    EXPECT_TRUE(server.cd("share"));
    EXPECT_EQ(server.path(), "//host/share");
}

} // namespace
} // namespace Tovrane::test
