#pragma once

#include "platform/collect/RWSortedVector.h"

// Codon tables that go with the list holding them.
struct OwnedTables : RWSortedVector {
    ~OwnedTables() { clearAndDestroy(); }
};
