// The library reads no national settings from Windows, so the system locale has the C row's data.

#include "text/locale/system_row.h"

#include "text/locale/locale_table.h"

namespace Tovrane::locales {

const YLocalePrivate &systemRow()
{
    return systemRecord();
}

const YLocalePrivate &systemRecord()
{
    return cRow();
}

} // namespace Tovrane::locales
