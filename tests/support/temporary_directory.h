#pragma once

#include "support/bytes.h"
#include "support/strings.h"

#include <string_view>

namespace Tovrane::test {

/// A new, empty directory that goes with this object, whatever it then holds. Its members use the
/// system's calls, so they can check what the library did. Names are relative and have "/".
class TemporaryDirectory {
public:
    TemporaryDirectory();
    /// Also restores the current directory. A file that is still open fails the test.
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory &) = delete;
    TemporaryDirectory &operator=(const TemporaryDirectory &) = delete;

    /// The absolute path of the directory, and of an entry in it.
    const YString &path() const { return m_path; }
    YString path(const YString &name) const { return m_path + u'/' + name; }

    /// Create a file or a directory with its parents, and return its path.
    YString write(const YString &name, std::string_view contents = "") const;
    YString makeDirectory(const YString &name) const;

    /// The bytes of a file; null when it cannot be read.
    YByteArray read(const YString &name) const;
    bool contains(const YString &name) const;

    /// Makes this the process's current directory.
    void enter() const;

private:
    YString m_path;
    YString m_previousCurrent;
};

/// Returns `path` for the wide Windows calls, in the form that may exceed MAX_PATH.
std::wstring systemPath(const YString &path);

} // namespace Tovrane::test
