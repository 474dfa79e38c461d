#pragma once
// The row list that a native alignment file stores: an RWOrdered of PMSCollectableSeq.
// Checks a restored list and, when it is not one, destroys whatever the input built.

class RWCollectable;
class RWOrdered;

class PAlignmentRowList {
public:
    // The most rows an alignment file may hold.
    static constexpr unsigned maxRows = 10000;

    // True when `restored` is a non-empty row list within the limits.
    static bool IsRowList(const RWOrdered* restored);
    // Deletes every object reachable from `root` once, whatever classes and cycles it holds.
    static void DestroyGraph(RWCollectable* root);
};
