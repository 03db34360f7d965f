#include "io/files/native/shell_link.h"

#include "io/files/native/system_path.h"
#include "windows/text.h"

#include <tovrane/io/dir.h>

#include <shlobj.h>

namespace Tovrane::io {
namespace {

struct WideForm {
    using Interface = IShellLinkW;
    using FindData = WIN32_FIND_DATAW;
    using Char = wchar_t;
    static const IID &interfaceId() { return IID_IShellLinkW; }
    static const wchar_t *text(const YString &string) { return windows::wideText(string); }
};

struct AnsiForm {
    using Interface = IShellLinkA;
    using FindData = WIN32_FIND_DATAA;
    using Char = char;
    static const IID &interfaceId() { return IID_IShellLinkA; }
    static YByteArray text(const YString &string) { return string.toLocal8Bit(); }
};

/// A shell-link object. Its paths have backslashes.
template <typename Form>
class ShellLink {
public:
    ShellLink()
    {
        m_result = createObject();
        if (m_result == CO_E_NOTINITIALIZED) {
            m_hasInitialised = SUCCEEDED(CoInitialize(nullptr));
            m_result = createObject();
        }
        if (isSound())
            m_result = m_link->QueryInterface(IID_IPersistFile, reinterpret_cast<void **>(&m_file));
    }

    ~ShellLink()
    {
        if (m_file)
            m_file->Release();
        if (m_link)
            m_link->Release();
        if (m_hasInitialised)
            CoUninitialize();
    }

    ShellLink(const ShellLink &) = delete;
    ShellLink &operator=(const ShellLink &) = delete;

    YString readTarget(const YString &linkPath)
    {
        typename Form::Char target[MAX_PATH + 1] = {};
        typename Form::FindData facts;
        if (!isSound() || FAILED(m_file->Load(windows::wideText(linkPath), STGM_READ))
            || m_link->GetPath(target, MAX_PATH, &facts, SLGP_UNCPRIORITY) != S_OK)
            return YLatin1String("");
        return windows::toString(target);
    }

    HRESULT write(const YString &linkPath, const YString &target, const YString &workingDirectory)
    {
        if (isSound())
            m_result = m_link->SetPath(Form::text(target));
        if (isSound())
            m_result = m_link->SetWorkingDirectory(Form::text(workingDirectory));
        return isSound() ? m_file->Save(windows::wideText(linkPath), TRUE) : m_result;
    }

private:
    bool isSound() const { return SUCCEEDED(m_result); }

    HRESULT createObject()
    {
        return CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, Form::interfaceId(),
                                reinterpret_cast<void **>(&m_link));
    }

    typename Form::Interface *m_link = nullptr;
    IPersistFile *m_file = nullptr;
    HRESULT m_result;
    bool m_hasInitialised = false;
};

/// Returns what `use` makes of a shell-link object in the form that this Windows has.
template <typename Use>
auto withShellLink(Use use)
{
    return windows::isDosBased() ? use(ShellLink<AnsiForm>()) : use(ShellLink<WideForm>());
}

/// The shell does not take the long-path form.
YString toShellPath(const YString &path)
{
    return YDir::toNativeSeparators(absolutePathOf(path));
}

} // namespace

YString shellLinkTarget(const YString &linkPath)
{
    return YDir::fromNativeSeparators(
        withShellLink([&](auto &&link) { return link.readTarget(toShellPath(linkPath)); }));
}

bool createShellLink(const YString &linkPath, const YString &target,
                     const YString &workingDirectory)
{
    const HRESULT result = withShellLink([&](auto &&link) {
        return link.write(toShellPath(linkPath), toShellPath(target),
                          toShellPath(workingDirectory));
    });
    SetLastError(HRESULT_FACILITY(result) == FACILITY_WIN32 ? HRESULT_CODE(result) : result);
    return SUCCEEDED(result);
}

} // namespace Tovrane::io
