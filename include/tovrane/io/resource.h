#pragma once

#include <tovrane/core/string_list.h>
#include <tovrane/text/locale.h>

#include <memory>

namespace Tovrane {

class YAbstractFileEngineHandler;
class YResourcePrivate;

/// One path of the read-only file system that a program carries inside itself. YFile, YFileInfo and
/// YDir reach the same entries through names that begin with ":".
///
/// The path is looked up at the first question, among the variants for the default locale. From
/// then on the bytes stay readable, even if their file is unregistered. One thread at a time uses a
/// resource; the static members are thread-safe.
class Y_CORE_EXPORT YResource {
public:
    /// A backslash separates as "/" does. A name without a leading separator (after the optional
    /// ":") is looked for in searchPaths().
    explicit YResource(const YString &fileName = YString(), const YLocale &locale = YLocale());
    ~YResource();
    YResource(const YResource &) = delete;
    YResource &operator=(const YResource &) = delete;

    /// The name as it was given.
    YString fileName() const;
    void setFileName(const YString &fileName);
    /// Returns ":" and the path under which the resource was found.
    YString absoluteFilePath() const;

    /// A locale that is kept for the caller; it takes no part in the lookup.
    YLocale locale() const;
    void setLocale(const YLocale &locale);

    /// Returns whether there is such a file or directory.
    bool isValid() const;

    /// The bytes of a file as they are stored: for a compressed one, the input of yUncompress().
    const uchar *data() const;
    yint64 size() const;
    bool isCompressed() const;

    /// Add the resources of a file in the "yres" form, under the absolute directory `mountPoint`,
    /// which is cleaned as the names looked up under it are. A file is read and checked whole. A
    /// buffer is trusted, and must stay until it is unregistered.
    static bool registerResource(const YString &fileName, const YString &mountPoint = YString());
    static bool registerResource(const uchar *buffer, const YString &mountPoint = YString());

    /// Take one registration back. Return false when there is none, or when resources still use it.
    static bool unregisterResource(const YString &fileName, const YString &mountPoint = YString());
    static bool unregisterResource(const uchar *buffer, const YString &mountPoint = YString());

    /// The absolute directories in which relative names are looked for, the latest first.
    static YStringList searchPaths();
    static void addSearchPath(const YString &path);

protected:
    bool isDir() const;
    bool isFile() const { return !isDir(); }
    /// Returns the names in a directory, each once.
    YStringList children() const;

private:
    friend class YResourceFileEngine;
    friend class YResourceFileEngineIterator;

    const std::unique_ptr<YResourcePrivate> d;
};

/// Add and take back the three blocks that a build tool has compiled into a program; the same
/// blocks count once. Return false unless `version` is 1.
Y_CORE_EXPORT bool yRegisterResourceData(int version, const uchar *tree, const uchar *names,
                                         const uchar *data);
Y_CORE_EXPORT bool yUnregisterResourceData(int version, const uchar *tree, const uchar *names,
                                           const uchar *data);

/// The handler that serves the names that begin with ":". The first call makes and registers it;
/// later calls return the same one, and null once the library is being unloaded.
Y_CORE_EXPORT YAbstractFileEngineHandler *resourceFileEngineHandler();

/// Makes names that begin with ":" reach the resources. Loading the library does this.
Y_CORE_EXPORT void yInitResourceIO();

} // namespace Tovrane
