// A plug-in that takes its keys from the name it is copied to: "One+Two.dll".

#include "../greeter.h"

#include <tovrane/io/file_info.h>

#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

using namespace Tovrane;
using test::Greeter;

class NamedGreeter : public YObject, public Greeter {
    Y_META_OBJECT
    Y_META_INTERFACE(Greeter, YFactoryInterface)

public:
    YStringList keys() const override { return origin().split(YChar(u'+')); }

    YString origin() const override
    {
        char path[MAX_PATH];
        GetModuleFileNameA(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
        return YFileInfo(YString::fromLocal8Bit(path)).baseName();
    }
};

Y_EXPORT_PLUGIN(NamedGreeter)

[[maybe_unused]] static const bool hasStarted = SetEnvironmentVariableA(test::StartedVariable, "1");

#include "greeter_plugin.meta.inc"
