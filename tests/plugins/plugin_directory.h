#pragma once

#include "support/temporary_directory.h"

#include <tovrane/io/dir.h>

namespace Tovrane::test {

/// Return the path and the bytes of a file that was built, given relative to the test program.
YString builtPath(const char *name);
std::string builtFile(const char *name);

/// Writes `text` and a terminator over the one place in `image` that begins with `mark`.
void patch(std::string &image, std::string_view mark, std::string_view text);

/// Tell whether the process has a DLL, and get rid of it whoever loaded it.
bool isMapped(const YString &path);
void freeModule(const YString &path);

/// Returns whether a greeter plug-in has run its start-up code since the last call.
bool takeStarted();

/// A temporary directory that takes along the modules loaded from it and their cache entries.
class PluginDirectory : public TemporaryDirectory {
public:
    PluginDirectory() { takeStarted(); }
    ~PluginDirectory();

    /// Write a copy of a sample plug-in and return its canonical path.
    YString addGreeter(const YString &name) const;
    YString addDeclaring(const YString &name, const std::string &declaration) const;

    YString canonicalPath() const { return YDir(path()).canonicalPath(); }
};

/// Gives a file a modification time that it has not had yet.
void touch(const YString &path);

/// Reads an entry of the user's plug-in caches.
YStringList cacheEntry(const YString &key);

} // namespace Tovrane::test
