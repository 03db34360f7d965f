/*
 * Creates unnamed events; with no text among the arguments, both forms take the same ones.
 */
#include "windows/handle.h"

#include "windows/family.h"

namespace Tovrane::windows {

Handle createEvent(Reset reset)
{
    return Handle(callWideOrAnsi(CreateEventW, CreateEventA, nullptr, reset == Reset::Manual, FALSE,
                                 nullptr));
}

} // namespace Tovrane::windows
