/*
 * Answers whether one type is another or derives from it by walking the base records depth first;
 * the base graph must therefore have no cycle.
 */
#include "platform/classlib/PWR_CTypeInfo.h"

#include <utility>

PWR_CTypeInfo::PWR_CTypeInfo(long id, std::string name, std::vector<const PWR_CTypeInfo*> bases)
    : id(id), name(std::move(name)), bases(std::move(bases))
{
}

bool PWR_CTypeInfo::CanCast(const PWR_CTypeInfo& other) const
{
    if (IsSame(other))
        return true;
    for (const PWR_CTypeInfo* base : bases) {
        if (base != nullptr && base->CanCast(other))
            return true;
    }
    return false;
}
