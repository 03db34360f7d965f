#include <tovrane/object/event.h>

#include <tovrane/object/private/core_application_private.h>

#include <atomic>

namespace Tovrane {
namespace {

constexpr int bitsPerWord = 32;

/// One bit for each event type that has been handed out.
constinit std::atomic<yuint32> usedTypes[YEvent::LastUserType / bitsPerWord + 1];

bool claim(int type)
{
    std::atomic<yuint32> &word = usedTypes[type / bitsPerWord];
    const yuint32 bit = 1u << (type % bitsPerWord);
    return !(word & bit) && !(word.fetch_or(bit) & bit);
}

} // namespace

static_assert(sizeof(void *) != 4 || sizeof(YEvent) == 12);

YEvent::~YEvent()
{
    if (m_posted)
        YCoreApplicationPrivate::removePostedEvent(this);
}

int YEvent::registerEventType(int hint)
{
    if (hint >= FirstUserType && hint <= LastUserType && claim(hint))
        return hint;
    for (int type = LastUserType; type >= FirstUserType; --type) {
        if (claim(type))
            return type;
    }
    return -1;
}

} // namespace Tovrane
