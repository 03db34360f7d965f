#pragma once

#include <tovrane/io/settings.h>

#include <memory>
#include <vector>

namespace Tovrane {

/// An open group or array.
struct YSettingsGroupEntry {
    static constexpr int None = -1;

    bool isArray() const { return elementNumber != None; }

    /// Normalised.
    YString name;
    /// In an array, the selected element counted from 1, or 0 before the first is selected.
    int elementNumber = None;
    /// In an array written without a size, the highest element number so far.
    int sizeGuess = None;
};

/// The state of a YSettings, and the base of the stores that keep its values. The keys given to a
/// store are complete: normalised, with the group prefix in front.
class Y_CORE_EXPORT YSettingsPrivate {
public:
    enum ChildKind { KeysAtAnyDepth, DirectKeys, DirectGroups };

    explicit YSettingsPrivate(YSettings::Format format, YSettings::Scope scope = YSettings::PerUser,
                              const YString &organization = YString(),
                              const YString &application = YString());
    YSettingsPrivate(const YSettingsPrivate &) = delete;
    YSettingsPrivate &operator=(const YSettingsPrivate &) = delete;
    virtual ~YSettingsPrivate();

    /// Return the store for the format: the registry's or that of configuration files.
    static std::unique_ptr<YSettingsPrivate> createStore(YSettings::Format format,
                                                         YSettings::Scope scope,
                                                         const YString &organization,
                                                         const YString &application);
    static std::unique_ptr<YSettingsPrivate> createStore(const YString &fileName,
                                                         YSettings::Format format);

    /// Removes the key and everything below it.
    virtual void removeKey(const YString &key) = 0;
    virtual void setKey(const YString &key, const YVariant &value) = 0;
    /// Returns whether the key exists, and then stores its value unless `value` is null.
    virtual bool getKey(const YString &key, YVariant *value) = 0;
    /// Returns the sorted names below `prefix`, which is empty or ends with "/".
    virtual YStringList listChildren(const YString &prefix, ChildKind kind) = 0;
    /// Removes everything from the place that receives the writes.
    virtual void clearAll() = 0;
    /// Writes pending changes and reads what others have changed.
    virtual void syncStore() = 0;
    /// Does the deferred write.
    virtual void flushStore() = 0;
    virtual bool storeWritable() = 0;
    virtual YString storeFileName() const = 0;

    /// Returns `key` without leading, trailing and repeated slashes.
    static YString normalizeKey(const YString &key);
    YString completeKey(const YString &key) const { return groupPrefix + normalizeKey(key); }

    /// Change `groupStack` and keep `groupPrefix` in step.
    void pushGroup(const YSettingsGroupEntry &entry);
    YSettingsGroupEntry popGroup();

    /// Records an error unless there is one already; `Ok` forgets it.
    void setStatus(YSettings::Status newStatus);

    const YSettings::Format format;
    const YSettings::Scope scope;
    const YString organizationName;
    const YString applicationName;
    YTextCodec *iniCodec = nullptr;
    /// Innermost last.
    std::vector<YSettingsGroupEntry> groupStack;
    /// The names and element numbers of the open levels, each followed by "/".
    YString groupPrefix;
    bool fallbacks = true;
    /// An update request is on its way.
    bool pendingChanges = false;
    YSettings::Status status = YSettings::Ok;

protected:
    /// Returns the names in ascending order, each once.
    static YStringList sortedOnce(YStringList names);
};

} // namespace Tovrane
