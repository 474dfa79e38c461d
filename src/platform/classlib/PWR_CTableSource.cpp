#include "platform/classlib/PWR_CTableSource.h"

std::string PWR_CTableSource::GetColumnTitle(int) const
{
    return {};
}
