// Loads the plug-in, and succeeds when its signal arrives in a property through the event loop.

#include "appliance.h"

#include <tovrane/tovrane.h>

using namespace Tovrane;

class Display : public YObject {
    Y_META_OBJECT
    Y_META_PROPERTY(int, degrees, read = degrees, write = setDegrees, notify = changed)

public:
    int degrees() const { return m_degrees; }
    Y_SLOT void setDegrees(int degrees)
    {
        m_degrees = degrees;
        changed();
    }

    Y_SIGNAL void changed();

private:
    int m_degrees = 0;
};

int main(int argc, char **argv)
{
    YCoreApplication application(argc, argv);
    YPluginLoader loader(application.applicationDirPath() + "/kettle.dll");
    auto *appliance = yObjectCast<Appliance *>(loader.instance());
    if (!appliance)
        yFatal("%s", loader.errorString().toUtf8().constData());

    Display display;
    YObject::connect(loader.instance(), SIGNAL(heated(int)), &display,
                                               SLOT(setDegrees(int)), Yx::QueuedConnection);
    YObject::connect(&display, SIGNAL(changed()), &application, SLOT(quit()));
    appliance->switchOn();
    application.exec();
    return display.property("degrees").toInt() == 100 ? EXIT_SUCCESS : EXIT_FAILURE;
}

#include "caller.meta.inc"
