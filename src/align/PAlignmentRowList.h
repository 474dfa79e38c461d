#pragma once
// The row list that a native alignment file stores: an RWOrdered of PMSCollectableSeq.

class RWOrdered;

class PAlignmentRowList {
public:
    // The most rows an alignment file may hold.
    static constexpr unsigned maxRows = 10000;

    // True when `rows` is a non-empty row list within the limits, each row stored once: what
    // a native alignment file may hold.
    static bool IsRowList(const RWOrdered* rows);
};
