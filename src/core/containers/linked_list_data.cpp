/*
 * Defines the shared empty list record, whose two links point to itself.
 */
#include <tovrane/core/private/linked_list_data.h>

namespace Tovrane {

constinit YLinkedListData YLinkedListData::shared_null = {
    {&shared_null, &shared_null}, {1}, 0, true};

} // namespace Tovrane
