/*
 * Answers one question of the debugger about a value in the process. yDumpObjectData checks the
 * protocol version, splits the inner type names, picks a dumper by the name of the outer type and
 * lets it write into a DumpRequest. A dumper that refuses must have written nothing, because an
 * error record then goes into the same request.
 */
#include <tovrane/debugdump/dump.h>

#include "core/global/plain_arithmetic.h"
#include "debugdump/dumpers.h"

#include <tovrane/io/debug.h>

#include <cstring>

namespace Tovrane::debugdump {
namespace {

enum ProtocolVersion { Silent = 1, Answering = 2 };

constexpr struct {
    std::string_view type;
    Dumper *dump;
} dumpers[] = {
    {"YDateTime", dumpDateTime},
    {"YDir", dumpDir},
    {"YFileInfo", dumpFileInfo},
    {"YHash", dumpHash},
    {"YHashNode", dumpHashNode},
    {"YList", dumpList},
    {"YMap", dumpMap},
    {"YMap::Node", dumpMapNode},
    {"YObject", dumpObject},
    {"YPropertyList", dumpPropertyList},
    {"YSet", dumpSet},
    {"YString", dumpString},
    {"YStringList", dumpStringList},
    {"YVariant", dumpVariant},
    {"YVector", dumpVector},
};

const char *orEmpty(const char *text)
{
    return text ? text : "";
}

/// Returns false when there are too many names.
bool splitInnerTypes(DumpRequest &request, char *names)
{
    for (const char *&type : request.innerTypes) {
        type = orEmpty(names);
        // Cuts the caller's buffer in place: "int@YString" becomes "int" and "YString", and the
        // other entries stay empty. The request points into that buffer, which must be writable
        // and outlive it.
        if (names && (names = std::strchr(names, '@')))
            *names++ = '\0';
    }
    // Text that is still left after MaxInnerTypes names means that there were more.
    return !names;
}

bool dumpByType(DumpRequest &request, std::string_view type)
{
    for (const auto &dumper : dumpers) {
        if (dumper.type == type)
            return dumper.dump(request);
    }
    return false;
}

void dumpInternalError(DumpRequest &request, const char *type)
{
    request.nameAndAddress();
    request.attribute("value", "<internal error>");
    request.attribute("type", type);
    request.attribute("numchild", 0);
}

} // namespace
} // namespace Tovrane::debugdump

void yDumpObjectData(int protocolVersion, int token, const char *outerType, const char *iname,
                     const char *exp, char *innerTypes, const void *address, bool dumpChildren)
{
    using namespace Tovrane::debugdump;
    if (protocolVersion == Silent)
        return;
    if (protocolVersion != Answering) {
        Tovrane::yDebug() << "Unsupported protocol version" << protocolVersion;
        return;
    }

    // The debugger stops the process under whatever settings the thread had.
    const Tovrane::PlainArithmetic arithmetic;
    DumpRequest request(token);
    request.iname = orEmpty(iname);
    request.exp = orEmpty(exp);
    request.address = address;
    request.dumpChildren = dumpChildren;
    // The split has to come first, as the dumpers read innerTypes.
    if (!splitInnerTypes(request, innerTypes) || !dumpByType(request, orEmpty(outerType)))
        dumpInternalError(request, outerType);
    // Also runs after an error, so the closing line is sent in either case.
    request.finish();
}
