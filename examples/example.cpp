#include <tovrane/core/messages.h>

int main()
{
    Tovrane::yDebug("Tovrane Core %s", Tovrane::yVersion());
}
