#include "platform/classlib/PWR_CGlobalUser.h"

const PWR_CTypeInfo& PWR_CGlobalUser::StaticTypeInfo()
{
    static const PWR_CTypeInfo info(20010, "CGlobalUser");
    return info;
}
