#pragma once

#include <tovrane/plugins/factory_interface.h>

namespace Tovrane::test {

/// The interface of the sample plug-ins.
class Greeter : public YFactoryInterface {
public:
    Y_INTERFACE_ID("com.example.Tests.Greeter");

    /// Tells the plug-ins apart.
    virtual YString origin() const = 0;
};

/// Every start of greeter_plugin.dll, under whatever name, sets this environment variable.
constexpr char StartedVariable[] = "GREETER_STARTED";

} // namespace Tovrane::test
