// The list of codecs: its life, and the lookups in it.

#include "text/codecs/registry.h"

#include "core/bytes/latin1.h"
#include "text/codecs/built_in.h"
#include "text/codecs/mib.h"
#include "text/codecs/plugin_codecs.h"
#include "windows/family.h"
#include "windows/this_library.h"

#include <tovrane/core/messages.h>
#include <tovrane/core/private/mutex_pool.h>
#include <tovrane/text/private/tscii_codec.h>

#include <algorithm>
#include <atomic>
#include <ranges>
#include <typeinfo>

namespace Tovrane {
namespace {

using CodecList = YList<YTextCodec *>;

/// The newest codec first. Null before the first use and after the clean-up.
constinit CodecList *codecList = nullptr;
constinit std::atomic<YTextCodec *> localeCodec = nullptr;
constinit std::atomic<bool> isCleaningUp = false;

/// Guards `codecList`. It is recursive, because codecs register while the list is being built.
YMutex *listMutex()
{
    return YMutexPool::globalInstanceGet(&codecList);
}

/// Deletes the codecs when the library is unloaded.
struct CleanUp {
    ~CleanUp()
    {
        // At the exit of the process, a thread may have been killed while it held the lock.
        YMutex *const mutex = listMutex();
        if (windows::isProcessExiting() && mutex && mutex->locked())
            return;
        const YMutexLocker lock(mutex);
        isCleaningUp = true;
        while (!codecList->isEmpty())
            delete codecList->first();
        delete std::exchange(codecList, nullptr);
        isCleaningUp = false;
    }
};

/// Returns the list, which begins with the built-in codecs. The caller holds the lock.
CodecList &setUpList()
{
    if (codecList)
        return *codecList;
    codecList = new CodecList;
    yGlobalStatic([] { return new CleanUp; });

    new YTsciiCodec;
    codecs::addIsciiCodecs();
    codecs::addLocalCodec();
    YTextCodec *const system = codecList->first();
    codecs::addWideCodecs();
    codecs::addLatinCodecs();
    codecs::addUtf8Codec();
    codecs::addTableCodecs();

    if (!localeCodec)
        localeCodec = system;
    return *codecList;
}

/// Returns a copy of the list, so that the codecs are asked without the lock. A codec registers in
/// its base class's constructor; until its own has begun it cannot answer, and is left out.
CodecList registeredCodecs()
{
    const YMutexLocker lock(listMutex());
    CodecList answering;
    for (YTextCodec *codec : std::as_const(setUpList())) {
        if (typeid(*codec) != typeid(YTextCodec))
            answering.append(codec);
    }
    return answering;
}

template <typename Predicate>
YTextCodec *findRegistered(Predicate matches)
{
    const CodecList codecs = registeredCodecs();
    const auto found = std::find_if(codecs.begin(), codecs.end(), matches);
    return found != codecs.end() ? *found : nullptr;
}

bool isCalled(const YTextCodec &codec, const YByteArray &wanted)
{
    const auto matches = [&](const YByteArray &name) { return codecs::namesMatch(name, wanted); };
    if (matches(codec.name()))
        return true;
    const YList<YByteArray> aliases = codec.aliases();
    return std::any_of(aliases.begin(), aliases.end(), matches);
}

template <typename T>
void appendMissing(YList<T> &list, const YList<T> &more)
{
    for (const T &item : more) {
        if (!list.contains(item))
            list.append(item);
    }
}

} // namespace

constinit YTextCodec *YTextCodec::cftr = nullptr;

YTextCodec::YTextCodec()
{
    if (isCleaningUp)
        yWarning("YTextCodec: Creating new codec during codec cleanup");
    const YMutexLocker lock(listMutex());
    setUpList().prepend(this);
}

YTextCodec::~YTextCodec()
{
    // First of all, because the warning below is converted through these codecs.
    YTextCodec *self = this;
    localeCodec.compare_exchange_strong(self, nullptr);
    if (codecForTr() == this)
        setCodecForTr(nullptr);
    if (codecForCStrings() == this)
        setCodecForCStrings(nullptr);

    if (!isCleaningUp)
        yWarning("YTextCodec::~YTextCodec: Called by application");
    const YMutexLocker lock(listMutex());
    if (codecList)
        codecList->removeAll(this);
}

YTextCodec *YTextCodec::codecForName(const YByteArray &name)
{
    if (name.isEmpty())
        return nullptr;
    YTextCodec *const registered =
        findRegistered([&](const YTextCodec *codec) { return isCalled(*codec, name); });
    return registered ? registered : codecs::createFromPlugin(name);
}

YTextCodec *YTextCodec::codecForMib(int mib)
{
    const int wanted = mib == codecs::mib::Ucs2 ? codecs::mib::Utf16 : mib;
    YTextCodec *const registered =
        findRegistered([&](const YTextCodec *codec) { return codec->mibEnum() == wanted; });
    return registered ? registered : codecs::createFromPlugin(wanted);
}

YTextCodec *YTextCodec::codecForIndex(int index)
{
    return codecForName(availableCodecs().value(index));
}

YList<YByteArray> YTextCodec::availableCodecs()
{
    YList<YByteArray> names;
    for (const YTextCodec *codec : registeredCodecs()) {
        names += codec->name();
        names += codec->aliases();
    }
    appendMissing(names, codecs::pluginNames());
    return names;
}

YList<int> YTextCodec::availableMibs()
{
    YList<int> mibs;
    for (const YTextCodec *codec : registeredCodecs())
        mibs += codec->mibEnum();
    appendMissing(mibs, codecs::pluginMibs());
    return mibs;
}

YTextCodec *YTextCodec::codecForLocale()
{
    YTextCodec *const codec = localeCodec;
    return codec ? codec : codecForName("System");
}

void YTextCodec::setCodecForLocale(YTextCodec *codec)
{
    if (!windows::isDosBased())
        localeCodec = codec ? codec : codecForName("System");
}

bool codecs::namesMatch(const char *a, const char *b)
{
    const auto significant = [](std::string_view name) {
        constexpr int LettersAndDigits = 36;
        return name | std::views::transform([](char c) {
                   return latin1::digitValue(c, LettersAndDigits);
               })
               | std::views::filter([](int value) { return value >= 0; });
    };
    return std::ranges::equal(significant(a), significant(b));
}

const YTextCodec *codecs::localeCodecIfSet()
{
    return localeCodec;
}

} // namespace Tovrane
