#include "platform/classlib/PWR_CModel.h"

bool PWR_CModel::Change(long, void*)
{
    return true;
}
