/*
 * Answers questions about Windows accounts: what a file's access list grants to four parties,
 * which account owns the file, and where the current user's profile lies. The system calls that
 * may be absent are looked up once and shared through securityFunctions(), and their users test
 * for null before calling. FileSecurity and CurrentUser own the memory that holds the account
 * identifiers, so the pointers taken from them are valid only during their lifetime. Failures come
 * back as no permissions or a null string, without a recorded reason.
 */
#include "io/files/native/access_rights.h"

#include "core/locks/once.h"
#include "io/files/native/system_path.h"
#include "windows/handle.h"
#include "windows/system_library.h"
#include "windows/text.h"

#include <string>

#include <aclapi.h>
#include <userenv.h>

namespace Tovrane::io {
namespace {

/// The calls that early releases of Windows lack; each is null there.
struct SecurityFunctions {
    // The types come from the Windows headers, so calls through these pointers are checked like
    // direct ones.
    decltype(GetNamedSecurityInfoW) *getSecurityInfo = nullptr;
    decltype(GetEffectiveRightsFromAclW) *getEffectiveRights = nullptr;
    decltype(GetUserProfileDirectoryW) *getProfileDirectory = nullptr;
};

const SecurityFunctions &securityFunctions()
{
    // Both objects are initialized at compile time, so they are ready whichever thread comes
    // first; `once` guards the lookup alone.
    static constinit SecurityFunctions functions;
    static constinit Once once;
    once.run([] {
        windows::resolve(functions.getSecurityInfo, "advapi32.dll", "GetNamedSecurityInfoW");
        windows::resolve(functions.getEffectiveRights, "advapi32.dll",
                         "GetEffectiveRightsFromAclW");
        windows::resolve(functions.getProfileDirectory, "userenv.dll", "GetUserProfileDirectoryW");
    });
    return functions;
}

windows::Handle processToken()
{
    HANDLE token = nullptr;
    // TOKEN_QUERY is enough for reading the user and the profile directory. GetCurrentProcess()
    // returns a pseudo handle that needs no closing.
    return windows::Handle(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token) ? token
                                                                                      : nullptr);
}

/// The user that this process runs as.
class CurrentUser {
public:
    CurrentUser()
    {
        DWORD size = 0;
        // The temporary token handle lives until the end of this full expression, and so through
        // the call. On failure the record may be unset, hence the explicit null.
        if (!GetTokenInformation(processToken().get(), TokenUser, &m_record, sizeof m_record,
                                 &size))
            m_record.user.User.Sid = nullptr;
    }
    // The identifier pointer points into m_record itself, so a copy would refer to the memory of
    // the original.
    CurrentUser(const CurrentUser &) = delete;
    CurrentUser &operator=(const CurrentUser &) = delete;

    /// Null on failure.
    PSID identifier() const { return m_record.user.User.Sid; }

private:
    // Windows writes the identifier behind the TOKEN_USER that points to it, so the buffer has
    // room for the largest one.
    struct {
        TOKEN_USER user;
        BYTE roomForIdentifier[SECURITY_MAX_SID_SIZE];
    } m_record;
};

/// Parts of a file's security descriptor.
class FileSecurity {
public:
    FileSecurity(const YString &path, SECURITY_INFORMATION parts)
    {
        const auto getSecurityInfo = securityFunctions().getSecurityInfo;
        // Owner, group and list are set to point into the one descriptor that the call allocates;
        // they must not be freed separately.
        if (!getSecurityInfo
            || getSecurityInfo(windows::wideText(toSystemPath(path)), SE_FILE_OBJECT, parts, &owner,
                               &group, &accessList, nullptr, &m_descriptor)
                   != ERROR_SUCCESS)
            m_descriptor = nullptr;
    }
    // GetNamedSecurityInfoW allocates with LocalAlloc, so LocalFree is the match; it accepts null
    // after a failure.
    ~FileSecurity() { LocalFree(m_descriptor); }
    FileSecurity(const FileSecurity &) = delete;
    FileSecurity &operator=(const FileSecurity &) = delete;

    explicit operator bool() const { return m_descriptor; }

    PSID owner = nullptr;
    PSID group = nullptr;
    /// Null when nothing restricts the access to the file.
    PACL accessList = nullptr;

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
};

/// Returns what the list grants to an account, in the bits of all four parties.
uint permissionsOf(PSID account, PACL accessList)
{
    const auto getEffectiveRights = securityFunctions().getEffectiveRights;
    // With TRUSTEE_IS_SID the name field carries the identifier instead of text, which is why the
    // cast is valid.
    TRUSTEE_W trustee{nullptr, NO_MULTIPLE_TRUSTEE, TRUSTEE_IS_SID, TRUSTEE_IS_UNKNOWN,
                      static_cast<LPWSTR>(account)};
    ACCESS_MASK rights = 0;
    if (!account || !getEffectiveRights
        || getEffectiveRights(accessList, &trustee, &rights) != ERROR_SUCCESS)
        return 0;
    // The result names all four parties at once; the caller masks out the one it asked about.
    return (rights & FILE_READ_DATA ? AllCanRead : 0) | (rights & FILE_WRITE_DATA ? AllCanWrite : 0)
           | (rights & FILE_EXECUTE ? AllCanExecute : 0);
}

} // namespace

uint grantedPermissions(const YString &path)
{
    const FileSecurity security(path, OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION
                                          | DACL_SECURITY_INFORMATION);
    // This test must precede the one for a null list: a failed query leaves the list null too, and
    // would then seem to grant everything.
    if (!security)
        return 0;
    if (!security.accessList)
        return AllCanRead | AllCanWrite | AllCanExecute;

    // `user` has to outlive `parties`, which holds a pointer into it.
    const CurrentUser user;
    // This is the well-known identifier S-1-1-0, Everyone. Its single subauthority fits into a
    // plain SID.
    SID everyone{SID_REVISION, 1, {SECURITY_WORLD_SID_AUTHORITY}, {SECURITY_WORLD_RID}};
    const std::pair<PSID, uint> parties[] = {
        {security.owner, YFile::OwnerCanRead | YFile::OwnerCanWrite | YFile::OwnerCanExecute},
        {user.identifier(), YFile::UserCanRead | YFile::UserCanWrite | YFile::UserCanExecute},
        {security.group, YFile::GroupCanRead | YFile::GroupCanWrite | YFile::GroupCanExecute},
        {&everyone, YFile::OthersCanRead | YFile::OthersCanWrite | YFile::OthersCanExecute},
    };
    uint permissions = 0;
    // If the group may read and execute, permissionsOf() returns both rights for all four parties,
    // and the mask leaves GroupCanRead and GroupCanExecute.
    for (const auto &[account, bits] : parties)
        permissions |= permissionsOf(account, security.accessList) & bits;
    return permissions;
}

YString ownerName(const YString &path, YAbstractFileEngine::FileOwner owner)
{
    const bool isGroup = owner == YAbstractFileEngine::OwningGroup;
    const FileSecurity security(path,
                                isGroup ? GROUP_SECURITY_INFORMATION : OWNER_SECURITY_INFORMATION);
    const PSID account = isGroup ? security.group : security.owner;
    if (!security || !account)
        return {};

    DWORD nameSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use;
    // The first call is meant to fail and report the sizes, terminators included. For an unknown
    // account they stay 0 and the second call fails as well.
    LookupAccountSidW(nullptr, account, nullptr, &nameSize, nullptr, &domainSize, &use);
    std::wstring name(nameSize, L'\0');
    std::wstring domain(domainSize, L'\0');
    if (!LookupAccountSidW(nullptr, account, name.data(), &nameSize, domain.data(), &domainSize,
                           &use))
        return {};
    // "Users" needs a buffer of 6 characters; converting from c_str() stops at the terminator and
    // yields 5.
    return windows::toString(name.c_str());
}

YString profileDirectory()
{
    const auto getProfileDirectory = securityFunctions().getProfileDirectory;
    const windows::Handle token = processToken();
    if (!getProfileDirectory || !token)
        return {};

    DWORD size = 0;
    // As with the account name, the first call only measures, and the size includes the
    // terminator.
    getProfileDirectory(token.get(), nullptr, &size);
    std::wstring directory(size, L'\0');
    if (!getProfileDirectory(token.get(), directory.data(), &size))
        return {};
    return windows::toString(directory.c_str());
}

} // namespace Tovrane::io
