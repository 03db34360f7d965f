#pragma once

#include <tovrane/core/flags.h>
#include <tovrane/object/object.h>

#include <memory>

namespace Tovrane {

class YLibraryPrivate;

/// Loads a DLL by its file name and looks up its symbols.
///
/// All objects with the same file name share the module, the load hints and the error text. The
/// module is freed when each of them that loaded it has called unload(); destroying one never frees
/// it. An object belongs to one thread, but objects of different threads may share a name.
class Y_CORE_EXPORT YLibrary : public YObject {
    Y_META_OBJECT
    Y_META_FLAGS(LoadHints, LoadHint)
    Y_META_PROPERTY(YString, fileName, read = fileName, write = setFileName)
    Y_META_PROPERTY(LoadHints, loadHints, read = loadHints, write = setLoadHints)

public:
    /// Like versions, these have no effect on Windows.
    enum LoadHint {
        ResolveAllSymbolsHint = 0x1,
        ExportExternalSymbolsHint = 0x2,
        LoadArchiveMemberHint = 0x4,
    };
    using LoadHints = YFlags<LoadHint>;

    /// Only set the file name; nothing is loaded yet.
    explicit YLibrary(YObject *parent = nullptr);
    explicit YLibrary(const YString &fileName, YObject *parent = nullptr);
    YLibrary(const YString &fileName, int version, YObject *parent = nullptr);
    YLibrary(const YString &fileName, const YString &version, YObject *parent = nullptr);
    ~YLibrary() override;

    /// Loads the module by the system's search, with ".dll" appended if it is not found without,
    /// and returns whether it is loaded. An object counts once, however often it asks.
    bool load();
    /// Takes this object's load back, and returns whether that freed the module.
    bool unload();
    /// Whether any object of this file name has the module loaded.
    bool isLoaded() const;

    /// Loads the module and returns the address of an exported symbol, or null.
    void *resolve(const char *symbol);
    /// The same for a module that then stays loaded.
    static void *resolve(const YString &fileName, const char *symbol);
    static void *resolve(const YString &fileName, int version, const char *symbol);
    static void *resolve(const YString &fileName, const YString &version, const char *symbol);

    /// Whether the name ends with ".dll", in any case.
    static bool isLibrary(const YString &fileName);

    /// The name that was set; after a load its last part is that of the file that the system found.
    YString fileName() const;
    /// Turn to another library, with the same hints. The previous one is not unloaded.
    void setFileName(const YString &fileName);
    void setFileNameAndVersion(const YString &fileName, int version);
    void setFileNameAndVersion(const YString &fileName, const YString &version);

    /// The hints; none at first.
    LoadHints loadHints() const;
    void setLoadHints(LoadHints hints);

    /// Why the last step failed; "Unknown error" when it did not.
    YString errorString() const;

    // The earlier interface.

    /// Calls fileName().
    YString library() const { return fileName(); }

private:
    std::shared_ptr<YLibraryPrivate> d;
    bool m_didLoad = false;
};

Y_DECLARE_FLAG_OPERATORS(YLibrary::LoadHints)

} // namespace Tovrane
