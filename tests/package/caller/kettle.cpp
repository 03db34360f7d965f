#include "appliance.h"

class Kettle : public Tovrane::YObject, public Appliance {
    Y_META_OBJECT
    Y_META_INTERFACE(Appliance)

public:
    void switchOn() override { heated(100); }

    Y_SIGNAL void heated(int degrees);
};

Y_EXPORT_PLUGIN(Kettle)

#include "kettle.meta.inc"
