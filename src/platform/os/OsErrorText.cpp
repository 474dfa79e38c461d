#include "platform/os/OsErrorText.h"

#include <system_error>

std::string OsErrorText(int errorNumber)
{
    return std::system_category().message(errorNumber);
}
