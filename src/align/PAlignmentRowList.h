#pragma once
// The row list that a native alignment file stores: an RWOrdered of PMSCollectableSeq.

class RWOrdered;

class PAlignmentRowList {
public:
    // The most rows an alignment file may hold.
    static constexpr unsigned maxRows = 10000;

    // True when `restored` is a non-empty row list within the limits.
    static bool IsRowList(const RWOrdered* restored);
};
