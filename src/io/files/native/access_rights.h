#pragma once

// What the security of the NT family says about files and the current user.

#include <tovrane/io/abstract_file_engine.h>

namespace Tovrane::io {

/// One permission for owner, user, group and others at once.
constexpr uint AllCanRead =
    YFile::OwnerCanRead | YFile::UserCanRead | YFile::GroupCanRead | YFile::OthersCanRead;
constexpr uint AllCanWrite =
    YFile::OwnerCanWrite | YFile::UserCanWrite | YFile::GroupCanWrite | YFile::OthersCanWrite;
constexpr uint AllCanExecute = YFile::OwnerCanExecute | YFile::UserCanExecute
                               | YFile::GroupCanExecute | YFile::OthersCanExecute;

/// Returns the permissions that the file's access-control list grants. What cannot be found out is
/// not granted.
uint grantedPermissions(const YString &path);

/// Returns the account that owns the file, without its domain; null on failure.
YString ownerName(const YString &path, YAbstractFileEngine::FileOwner owner);

/// Returns the directory of the current user's profile; null on failure.
YString profileDirectory();

} // namespace Tovrane::io
