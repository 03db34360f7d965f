#include <tovrane/plugins/library.h>

#include "plugins/library_private.h"

#include <utility>

namespace Tovrane {

YLibrary::YLibrary(YObject *parent) : YObject(parent) {}

YLibrary::YLibrary(const YString &fileName, YObject *parent) : YObject(parent)
{
    setFileName(fileName);
}

YLibrary::YLibrary(const YString &fileName, int, YObject *parent) : YLibrary(fileName, parent) {}

YLibrary::YLibrary(const YString &fileName, const YString &, YObject *parent)
    : YLibrary(fileName, parent)
{}

YLibrary::~YLibrary() = default;

bool YLibrary::load()
{
    if (d && !m_didLoad)
        m_didLoad = d->loadShared();
    return m_didLoad;
}

bool YLibrary::unload()
{
    return std::exchange(m_didLoad, false) && d->unloadShared();
}

bool YLibrary::isLoaded() const
{
    return d && d->isLoaded();
}

void *YLibrary::resolve(const char *symbol)
{
    return load() ? d->resolveNative(symbol) : nullptr;
}

void *YLibrary::resolve(const YString &fileName, const char *symbol)
{
    const YLibraryPrivate::Pointer record = YLibraryPrivate::findOrCreate(fileName);
    return record->loadShared() ? record->resolveNative(symbol) : nullptr;
}

void *YLibrary::resolve(const YString &fileName, int, const char *symbol)
{
    return resolve(fileName, symbol);
}

void *YLibrary::resolve(const YString &fileName, const YString &, const char *symbol)
{
    return resolve(fileName, symbol);
}

bool YLibrary::isLibrary(const YString &fileName)
{
    return fileName.endsWith(YLatin1String(".dll"), Yx::CaseInsensitive);
}

YString YLibrary::fileName() const
{
    if (!d)
        return {};
    const YString qualified = d->qualifiedFileName();
    return qualified.isEmpty() ? d->fileName() : qualified;
}

void YLibrary::setFileName(const YString &fileName)
{
    YLibraryPrivate::rebind(d, fileName);
    m_didLoad = false;
}

void YLibrary::setFileNameAndVersion(const YString &fileName, int)
{
    setFileName(fileName);
}

void YLibrary::setFileNameAndVersion(const YString &fileName, const YString &)
{
    setFileName(fileName);
}

YLibrary::LoadHints YLibrary::loadHints() const
{
    return d ? d->loadHints() : LoadHints();
}

void YLibrary::setLoadHints(LoadHints hints)
{
    YLibraryPrivate::setLoadHints(d, hints);
}

YString YLibrary::errorString() const
{
    const YString text = d ? d->errorText() : YString();
    return text.isEmpty() ? tr("Unknown error") : text;
}

} // namespace Tovrane
