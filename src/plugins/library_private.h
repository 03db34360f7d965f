#pragma once

#include <tovrane/core/mutex.h>
#include <tovrane/plugins/library.h>
#include <tovrane/plugins/plugin.h>

#include <optional>

#include <windows.h>

namespace Tovrane {

class YSettings;

namespace plugins {
struct Declaration;
}

/// The process's one record of a library's file name, shared by the libraries, plug-in loaders and
/// factory loaders that use it. Its end does not free the module. All members are thread-safe.
class YLibraryPrivate {
public:
    using Pointer = std::shared_ptr<YLibraryPrivate>;

    static Pointer findOrCreate(const YString &fileName);
    /// Points `record`, which may be null, at that of `fileName`, and hands the load hints on.
    static void rebind(Pointer &record, const YString &fileName);
    /// Stores `hints`. A null `record` first becomes that of the empty name.
    static void setLoadHints(Pointer &record, YLibrary::LoadHints hints);

    explicit YLibraryPrivate(const YString &fileName) : m_fileName(fileName) {}
    ~YLibraryPrivate();

    const YString &fileName() const { return m_fileName; }
    /// Empty until a load has told which file the name stands for.
    YString qualifiedFileName() const { return guarded(m_qualifiedFileName); }
    YLibrary::LoadHints loadHints() const { return guarded(m_loadHints); }
    YString errorText() const { return guarded(m_errorText); }
    void setErrorText(const YString &text);

    /// Loads the module if need be. Each success, and no failure, is one load for unloadShared().
    bool loadShared();
    /// The same for a module that must have an instance function.
    bool loadPluginInstance();
    /// Takes one load back. The last deletes the root object and frees the module, and is true.
    bool unloadShared();

    bool isLoaded() const { return guarded(m_module); }
    /// Null unless the module is loaded as a plug-in.
    YxPluginInstanceFunction instanceFunction() const { return guarded(m_instanceFunction); }
    /// Returns the address of `symbol` in the loaded module, or null.
    void *resolveNative(const char *symbol);

    /// Returns whether the file is a plug-in that this library can use. `cache` may be null.
    bool verifyPlugin(YSettings *cache);
    /// The time of the file as verifyPlugin() saw it, in the form that the caches hold.
    YString lastModified() const { return guarded(m_lastModified); }

private:
    enum class Verdict { Unknown, Usable, Incompatible };

    template <typename T>
    T guarded(const T &member) const
    {
        const YMutexLocker locker(&m_mutex);
        return member;
    }

    bool loadNative();
    bool unloadNative();

    std::optional<plugins::Declaration> cachedDeclaration(YSettings &cache);
    std::optional<plugins::Declaration> queryDeclaration();

    const YString m_fileName;
    /// Guards all below. It is recursive, because a module runs its own code as it comes and goes.
    mutable YMutex m_mutex{YMutex::Recursive};
    HMODULE m_module = nullptr;
    int m_loadCount = 0;
    YxPluginInstanceFunction m_instanceFunction = nullptr;
    Verdict m_verdict = Verdict::Unknown;
    YLibrary::LoadHints m_loadHints;
    YString m_qualifiedFileName;
    YString m_lastModified;
    YString m_errorText;
};

} // namespace Tovrane
