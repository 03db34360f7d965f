#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/object/object.h>
#include <tovrane/object/variant.h>

#include <memory>

namespace Tovrane {

class YIODevice;
class YSettingsPrivate;
class YTextCodec;

/// Persistent values under slash-separated keys, in the registry, in INI files, or in files of a
/// registered format.
///
/// For an organisation and an application, reading tries the user's application and organisation
/// settings and then the machine's; writing goes to the first of these that the scope allows. Keys
/// lose their leading, trailing and repeated slashes, and compare without regard to case unless a
/// registered format says otherwise.
///
/// A change is seen at once by the whole process. It reaches a file with the next turn of the event
/// loop, with sync(), or when the object dies. Failures are recorded in status(). An object belongs
/// to one thread, but any number of them, in any threads and processes, may share their storage.
class Y_CORE_EXPORT YSettings : public YObject {
    Y_META_OBJECT

public:
    enum Format : int {
        Registry = 0,
        IniFile = 1,
        NoFormat = 16,              ///< What registerFormat() returns when its table is full.
        FirstRegisteredFormat = 17, ///< The further ones follow in the order of registration.
    };

    enum Scope : int { PerUser = 0, PerMachine = 1 };

    enum Status { Ok = 0, AccessFailure = 1, FormatFailure = 2 };

    /// Read and write the whole of a file in a registered format, and return whether they could.
    /// They run while that file is locked, so they must not use it through a settings object.
    using ReadFunction = bool (*)(YIODevice &device, YVariantMap &values);
    using WriteFunction = bool (*)(YIODevice &device, const YVariantMap &values);

    /// Open the settings of an application, or without one those of the whole organisation. Where
    /// they are not given, the format is `Registry` and the scope `PerUser`.
    explicit YSettings(const YString &organization, const YString &application = YString(),
                       YObject *parent = nullptr);
    YSettings(Scope scope, const YString &organization, const YString &application = YString(),
              YObject *parent = nullptr);
    YSettings(Format format, Scope scope, const YString &organization,
              const YString &application = YString(), YObject *parent = nullptr);
    /// Opens one file, or for `Registry` one key such as "HKEY_CURRENT_USER\\Software\\Kettle".
    YSettings(const YString &fileName, Format format, YObject *parent = nullptr);
    /// Opens the user's settings in the default format, under the names that YCoreApplication has.
    explicit YSettings(YObject *parent = nullptr);
    /// Writes pending changes.
    ~YSettings() override;

    // Keys, which are relative to the current group

    /// Stores `value`. Numbers and booleans may come back as the strings that convert to them, and
    /// from an INI file a list of one item comes back as that item or as a variant list. The
    /// registry refuses, with a warning and `AccessFailure`, a key that it cannot hold under a name
    /// of its own: one with a NUL character, or on Windows 95, 98 and Me one with a character that
    /// the code page lacks.
    void setValue(const YString &key, const YVariant &value);
    /// Returns the value, or `defaultValue` when there is no such key.
    YVariant value(const YString &key, const YVariant &defaultValue = YVariant()) const;
    bool contains(const YString &key) const;
    /// Removes the key and all below it. The empty key stands for the current group.
    void remove(const YString &key);
    /// Removes every key from the place that this object writes to.
    void clear();

    /// Return, in ascending order, the keys at any depth, the direct keys, or the direct groups.
    YStringList allKeys() const;
    YStringList childKeys() const;
    YStringList childGroups() const;

    // Groups and arrays

    /// Open and close a level that goes in front of all keys.
    void beginGroup(const YString &prefix);
    void endGroup();
    /// The path of all open levels.
    YString group() const;

    /// Opens an array and returns its number of elements.
    int beginReadArray(const YString &prefix);
    /// Opens an array of `size` elements; when negative, the highest index selected decides.
    void beginWriteArray(const YString &prefix, int size = -1);
    /// Makes an element of the open array the current group.
    void setArrayIndex(int index);
    void endArray();

    // The storage

    /// Writes pending changes and reads what other processes have changed.
    void sync();
    /// The first failure that this object met.
    Status status() const;
    /// The file or the registry key that this object writes to, and whether it can.
    YString fileName() const;
    bool isWritable() const;

    /// What the object was opened with.
    Format format() const;
    Scope scope() const;
    YString organizationName() const;
    YString applicationName() const;

    /// Whether reading goes on beyond the place that this object writes to; true at first.
    bool fallbacksEnabled() const;
    void setFallbacksEnabled(bool enabled);

    /// The codec of the values in INI files, to be set before the first is read. Null, as at first,
    /// means Latin-1 for reading and ASCII with escapes for writing. An unknown name is ignored.
    YTextCodec *iniCodec() const;
    void setIniCodec(YTextCodec *codec);
    void setIniCodec(const char *codecName);

    // Choices for the objects made from now on; thread-safe

    /// The format of the constructor without names; `Registry` at first.
    static Format defaultFormat();
    static void setDefaultFormat(Format format);

    /// Set the directory for the files of a format and a scope. Formats without one use that of
    /// `IniFile`, which is at first the user's or the common folder for application data.
    static void setPath(Format format, Scope scope, const YString &path);
    static void setUserIniPath(const YString &path);
    static void setSystemIniPath(const YString &path);

    /// Adds one of at most 16 file formats and returns its number. `extension` has no dot.
    static Format registerFormat(const YString &extension, ReadFunction read, WriteFunction write,
                                 Yx::CaseSensitivity caseSensitivity = Yx::CaseSensitive);

    // The earlier interface.

    /// Store a value and return isWritable(). With a `separator` a list is stored as one string.
    bool writeEntry(const YString &key, bool value);
    bool writeEntry(const YString &key, double value);
    bool writeEntry(const YString &key, int value);
    bool writeEntry(const YString &key, const char *value);
    bool writeEntry(const YString &key, const YString &value);
    bool writeEntry(const YString &key, const YStringList &value);
    bool writeEntry(const YString &key, const YStringList &value, YChar separator);

    /// Return a converted value(); `*ok` receives contains().
    YString readEntry(const YString &key, const YString &defaultValue = YString(),
                      bool *ok = nullptr) const;
    int readNumEntry(const YString &key, int defaultValue = 0, bool *ok = nullptr) const;
    double readDoubleEntry(const YString &key, double defaultValue = 0, bool *ok = nullptr) const;
    bool readBoolEntry(const YString &key, bool defaultValue = false, bool *ok = nullptr) const;
    YStringList readListEntry(const YString &key, bool *ok = nullptr) const;
    YStringList readListEntry(const YString &key, YChar separator, bool *ok = nullptr) const;

    /// Calls remove() and returns true.
    bool removeEntry(const YString &key);
    /// Return the direct keys, or the direct groups, of the group `key`.
    YStringList entryList(const YString &key) const;
    YStringList subkeyList(const YString &key) const;
    /// Closes levels until group() is empty.
    void resetGroup();

    enum System : int {};
    /// Do nothing.
    void insertSearchPath(System, const YString &) {}
    void removeSearchPath(System, const YString &) {}

    /// Writes pending changes and starts afresh on other settings of the same format.
    void setPath(const YString &organization, const YString &application, Scope scope = PerUser);

protected:
    /// Writes pending changes when the update request arrives.
    bool event(YEvent *event) override;

private:
    YSettings(std::unique_ptr<YSettingsPrivate> store, YObject *parent);

    void requestUpdate();
    void setPath_helper(Scope scope, const YString &organization, const YString &application);

    // Apart from YObject's private part, which must stay in place when setPath() replaces this.
    std::unique_ptr<YSettingsPrivate> d;
};

} // namespace Tovrane
