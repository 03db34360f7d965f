#pragma once

#include <tovrane/plugins/library.h>

namespace Tovrane {

/// Loads one plug-in and gives access to its root object.
///
/// A plug-in must have been built for release, with this library's build key, and against a version
/// from 4.0.0 up to this one. What it declares is kept in the user's settings until its file
/// changes. Loaders of the same file share the module as YLibrary objects do; those of different
/// threads must not call instance() at once.
class Y_CORE_EXPORT YPluginLoader : public YObject {
    Y_META_OBJECT
    Y_META_RELATED(YLibrary)
    Y_META_PROPERTY(YString, fileName, read = fileName, write = setFileName)
    Y_META_PROPERTY(YLibrary::LoadHints, loadHints, read = loadHints, write = setLoadHints)

public:
    /// Only set the file name; nothing is loaded yet.
    explicit YPluginLoader(YObject *parent = nullptr);
    explicit YPluginLoader(const YString &fileName, YObject *parent = nullptr);
    /// Leaves the plug-in loaded.
    ~YPluginLoader() override;

    /// Verifies and loads the plug-in, and returns whether it is loaded.
    bool load();
    /// Takes this loader's load back. The last to do so deletes the root object, frees the module
    /// and returns true.
    bool unload();
    /// Whether any loader of this file has the plug-in loaded.
    bool isLoaded() const;

    /// Loads the plug-in and returns its root object, which all its loaders share, or null.
    YObject *instance();
    /// The root objects of the static plug-ins, in the order of their registration.
    static YObjectList staticInstances();

    /// The canonical path of the plug-in; empty when the file did not exist.
    YString fileName() const;
    /// Turns to another plug-in, with the same hints. The previous one is not unloaded.
    void setFileName(const YString &fileName);

    /// The hints; none at first.
    YLibrary::LoadHints loadHints() const;
    void setLoadHints(YLibrary::LoadHints hints);

    /// Why the last step failed; "Unknown error" when it did not.
    YString errorString() const;

private:
    std::shared_ptr<YLibraryPrivate> d;
    bool m_didLoad = false;
};

} // namespace Tovrane
