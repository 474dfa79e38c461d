#pragma once

// How the program's heap gives memory back to the system. A search takes and frees some ten
// megabytes in large blocks; by default each block would come from the system on its own
// and go back when freed, to be faulted in page by page again by the next pass and the next
// search. Kept in the heap, freed memory serves the next allocation without a fault. The
// heap serves the next allocations from a stretch on huge pages where the kernel allows it,
// so that a fresh process faults in its first search's memory 2 MiB at a time rather than 4 KiB.
class OsHeapPolicy {
public:
    // Large blocks come from the heap, and the heap keeps what is freed at its top; call it
    // at start-up, before the first allocation that matters.
    static void KeepFreedMemory();

private:
    static void LayOnHugePages();
};
