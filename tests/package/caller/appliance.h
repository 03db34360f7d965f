#pragma once

#include <tovrane/plugins/plugin.h>

/// What the program expects of its plug-in.
class Appliance {
public:
    Y_INTERFACE_ID("com.example.Kitchen.Appliance");

    virtual ~Appliance() = default;
    virtual void switchOn() = 0;
};
