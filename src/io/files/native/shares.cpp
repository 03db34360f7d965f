#include "io/files/native/shares.h"

#include "core/locks/once.h"
#include "windows/system_library.h"
#include "windows/text.h"

#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include <lm.h>

namespace Tovrane::io {
namespace {

/// The level of detail that gives a share's name and type.
constexpr int NameAndTypeLevel = 1;

/// That level's record, and the call, on the DOS-based family.
struct DosShare {
    char name[13];
    char padding;
    WORD type;
    char *remark;
};
static_assert(sizeof(void *) != 4 || sizeof(DosShare) == 20);

using DosShareEnum = DWORD WINAPI(const char *server, short level, DosShare *buffer,
                                  WORD bufferSize, WORD *count, WORD *available);

struct ShareFunctions {
    decltype(NetShareEnum) *enumerate = nullptr;
    decltype(NetApiBufferFree) *freeBuffer = nullptr;
    DosShareEnum *enumerateOnDos = nullptr;
};

const ShareFunctions &shareFunctions()
{
    static constinit ShareFunctions functions;
    static constinit Once once;
    once.run([] {
        windows::resolve(functions.enumerate, "netapi32.dll", "NetShareEnum");
        windows::resolve(functions.freeBuffer, "netapi32.dll", "NetApiBufferFree");
        if (!functions.enumerate || !functions.freeBuffer)
            windows::resolve(functions.enumerateOnDos, "svrapi.dll", "NetShareEnum");
    });
    return functions;
}

std::optional<YStringList> listOnNt(const ShareFunctions &functions, const YString &server)
{
    YStringList names;
    DWORD resumePoint = 0;
    NET_API_STATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        BYTE *buffer = nullptr;
        DWORD count = 0;
        DWORD total = 0;
        status =
            functions.enumerate(const_cast<wchar_t *>(windows::wideText(server)), NameAndTypeLevel,
                                &buffer, MAX_PREFERRED_LENGTH, &count, &total, &resumePoint);
        if (status != NERR_Success && status != ERROR_MORE_DATA)
            return std::nullopt;
        for (const SHARE_INFO_1 &share :
             std::span(reinterpret_cast<SHARE_INFO_1 *>(buffer), count)) {
            if (share.shi1_type == STYPE_DISKTREE)
                names.append(windows::toString(share.shi1_netname));
        }
        functions.freeBuffer(buffer);
    }
    return names;
}

std::optional<YStringList> listOnDos(const ShareFunctions &functions, const YString &server)
{
    // The call takes no larger buffer than this, so there is no point in a second try.
    std::vector<DosShare> shares(std::numeric_limits<WORD>::max() / sizeof(DosShare));
    WORD count = 0;
    WORD available = 0;
    if (functions.enumerateOnDos(server.toLocal8Bit().constData(), NameAndTypeLevel, shares.data(),
                                 WORD(shares.size() * sizeof(DosShare)), &count, &available)
        != NERR_Success)
        return std::nullopt;

    shares.resize(std::min<std::size_t>(count, shares.size()));
    YStringList names;
    for (const DosShare &share : shares) {
        if (share.type == STYPE_DISKTREE)
            names.append(
                windows::toString(share.name, int(strnlen(share.name, sizeof share.name))));
    }
    return names;
}

} // namespace

std::optional<YStringList> listServerShares(const YString &server)
{
    const ShareFunctions &functions = shareFunctions();
    const YString name = YString(YLatin1String(R"(\\)")) + server;
    if (functions.enumerate && functions.freeBuffer)
        return listOnNt(functions, name);
    if (functions.enumerateOnDos)
        return listOnDos(functions, name);
    return std::nullopt;
}

} // namespace Tovrane::io
