#pragma once

#include <tovrane/object/core_application.h>

namespace Tovrane::test {

/// An application object without a command line.
class Application : public YCoreApplication {
public:
    Application() : YCoreApplication(argumentCount, nullptr) {}

private:
    static inline int argumentCount = 0;
};

} // namespace Tovrane::test
