#include <tovrane/io/temporary_file.h>

#include "io/files/block_copy.h"
#include "io/files/path_text.h"
#include "windows/random.h"

#include <tovrane/core/system_error.h>
#include <tovrane/io/private/file_private.h>
#include <tovrane/io/private/fs_file_engine_private.h>

#include <string_view>
#include <vector>

#include <windows.h>

namespace Tovrane {
namespace {

/// Returns a name after the template, or null when the system has no randomness to give.
YString randomName(const YString &templateName)
{
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const YString placeholder = YLatin1String("XXXXXX");

    YString name =
        templateName.contains(placeholder) ? templateName : templateName + u'.' + placeholder;
    const int end = name.lastIndexOf(placeholder) + placeholder.size();
    int position = end;
    while (position > 0 && name.at(position - 1) == u'X')
        --position;

    std::vector<uchar> bytes(end - position);
    if (!windows::fillRandomly(bytes))
        return {};
    for (const uchar byte : bytes)
        name[position++] = YChar(char16_t(alphabet[byte % alphabet.size()]));
    return name;
}

/// A native engine that creates its file on the first open(), and keeps it open from then on.
class YTemporaryFileEngine final : public YFSFileEngine {
public:
    YTemporaryFileEngine(const YString &name, bool isTemplate) : m_filePathIsTemplate(isTemplate)
    {
        if (isTemplate)
            setTemplate(name);
        else
            YFSFileEngine::setFileName(name);
    }

    bool isReallyOpen() const { return d_func()->channel != nullptr; }

    /// Does nothing once the file has been created.
    void setTemplate(const YString &name)
    {
        if (!m_filePathIsTemplate)
            return;
        d_func()->setName({});
        d_func()->filePath = name;
    }

    bool open(YIODevice::OpenMode mode) override
    {
        mode |= YIODevice::ReadWrite;
        return m_filePathIsTemplate ? createFile(mode) : YFSFileEngine::open(mode);
    }

    bool close() override
    {
        seek(0);
        setError(YFile::UnspecifiedFailure, {});
        return true;
    }

    bool remove() override
    {
        YFSFileEngine::close();
        if (!YFSFileEngine::remove())
            return false;
        d_func()->setName({});
        return true;
    }

    bool rename(const YString &newName) override
    {
        YFSFileEngine::close();
        return YFSFileEngine::rename(newName);
    }

private:
    bool createFile(YIODevice::OpenMode mode)
    {
        constexpr int MaxAttempts = 100;
        const YString templateName = d_func()->filePath;
        for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
            const YString name = randomName(templateName);
            if (name.isNull()) {
                setError(YFile::OpenFailure, yx_error_string());
                break;
            }
            d_func()->setName(name);
            if (d_func()->openByName(mode, YFSFileEnginePrivate::CreateOnly)) {
                m_filePathIsTemplate = false;
                return true;
            }
            // A directory of that name is reported as "access denied".
            if (GetLastError() != ERROR_FILE_EXISTS && !(fileFlags(StateBits) & DoesExist))
                break;
        }
        setTemplate(templateName);
        return false;
    }

    bool m_filePathIsTemplate;
};

YString defaultTemplate()
{
    return io::joinPath(YDir::tempPath(), YLatin1String("yx_temp.XXXXXX"));
}

/// Copies all of the open file `source`, and leaves `target` at its start.
bool copyWhole(YFile &source, YFile &target)
{
    if (!source.isSequential() && !source.seek(0))
        return false;
    const io::BlockCopy::Outcome outcome = io::copyBlocks(source, target).outcome;
    // A standard stream reports its end as a failure.
    const bool hasEnded = outcome == io::BlockCopy::ReadFailed && source.fileEngine()->atEnd();
    return (outcome == io::BlockCopy::Complete || hasEnded) && target.seek(0);
}

} // namespace

class YTemporaryFilePrivate : public YFilePrivate {
public:
    /// Null without an engine, and on a C stream or a descriptor.
    YTemporaryFileEngine *temporaryEngine() const
    {
        return dynamic_cast<YTemporaryFileEngine *>(fileEngine.get());
    }

    bool autoRemove = true;
    YString templateName;
};

YTemporaryFile::YTemporaryFile() : YTemporaryFile(defaultTemplate()) {}
YTemporaryFile::YTemporaryFile(YObject *parent) : YTemporaryFile(defaultTemplate(), parent) {}
YTemporaryFile::YTemporaryFile(const YString &templateName) : YTemporaryFile(templateName, nullptr)
{}

YTemporaryFile::YTemporaryFile(const YString &templateName, YObject *parent)
    : YFile(*new YTemporaryFilePrivate, parent)
{
    d_func()->templateName = templateName;
}

YTemporaryFile::~YTemporaryFile()
{
    close();
    if (d_func()->fileName.isEmpty() || !d_func()->autoRemove)
        return;
    unsetError();
    remove();
}

bool YTemporaryFile::open(OpenMode mode)
{
    YTemporaryFilePrivate *const d = d_func();
    if (!d->fileName.isEmpty() && d->temporaryEngine() && d->temporaryEngine()->isReallyOpen()) {
        setOpenMode(mode);
        return true;
    }
    if (!YFile::open(mode))
        return false;
    d->fileName = YFile::fileName();
    return true;
}

bool YTemporaryFile::autoRemove() const
{
    return d_func()->autoRemove;
}

void YTemporaryFile::setAutoRemove(bool enabled)
{
    d_func()->autoRemove = enabled;
}

YString YTemporaryFile::fileName() const
{
    return d_func()->fileName.isEmpty() ? YString() : YFile::fileName();
}

YString YTemporaryFile::fileTemplate() const
{
    return d_func()->templateName;
}

void YTemporaryFile::setFileTemplate(const YString &templateName)
{
    d_func()->templateName = templateName;
    if (YTemporaryFileEngine *engine = d_func()->temporaryEngine())
        engine->setTemplate(templateName);
}

YAbstractFileEngine *YTemporaryFile::fileEngine() const
{
    const YTemporaryFilePrivate *const d = d_func();
    if (!d->fileEngine) {
        const bool isTemplate = d->fileName.isEmpty();
        d->fileEngine = std::make_unique<YTemporaryFileEngine>(
            isTemplate ? d->templateName : d->fileName, isTemplate);
    }
    return d->fileEngine.get();
}

YTemporaryFile *YTemporaryFile::createLocalFile(YFile &file)
{
    const YAbstractFileEngine *const engine = file.fileEngine();
    if (!engine
        || engine->fileFlags(YAbstractFileEngine::StateBits) & YAbstractFileEngine::IsOnLocalDisk)
        return nullptr;

    const bool wasOpen = file.isOpen();
    const yint64 position = file.pos();
    if (!wasOpen && !file.open(ReadOnly))
        return nullptr;

    auto local = std::make_unique<YTemporaryFile>();
    const bool isCopied = local->open() && copyWhole(file, *local);
    if (!wasOpen)
        file.close();
    else if (!file.isSequential())
        file.seek(position);
    return isCopied ? local.release() : nullptr;
}

YTemporaryFile *YTemporaryFile::createLocalFile(const YString &fileName)
{
    YFile file(fileName);
    return createLocalFile(file);
}

} // namespace Tovrane
