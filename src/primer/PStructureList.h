#pragma once

#include <memory>
#include <vector>

class PStructure;
class RWSortedVector;

// The sorted lists of structures that primers and pairs own: they hold
// their records and run from the most stable one.
class PStructureList {
public:
    static std::unique_ptr<RWSortedVector> MakeEmpty();
    // A new list of the records as one by one insertion in their order
    // would make it: by free energy, records of equal energy in the order
    // given. The records and list it replaces are destroyed.
    static void Fill(std::unique_ptr<RWSortedVector>& list, std::vector<std::unique_ptr<PStructure>> records);
    // A new list of copies of the records.
    static std::unique_ptr<RWSortedVector> Copy(const RWSortedVector& list);
    // Destroys the records and the list.
    static void Release(std::unique_ptr<RWSortedVector>& list);
    // The first record, or null for an empty or absent list.
    static const PStructure* MostStable(const RWSortedVector* list);
};
