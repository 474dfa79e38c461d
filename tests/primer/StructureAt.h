#pragma once

#include "platform/collect/RWSortedVector.h"
#include "primer/PStructure.h"

#include <cstddef>

// The structure a primer's sorted list holds at the index.
inline const PStructure& StructureAt(const RWSortedVector* list, std::size_t index)
{
    return *static_cast<const PStructure*>(list->at(index));
}
