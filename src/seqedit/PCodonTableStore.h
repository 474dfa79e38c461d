#pragma once
// data/CODON.TBL: every codon table (POrganism) as one stored sorted vector, in binary form.

#include "platform/collect/RWCString.h"

#include <cstddef>

class RWFile;
class RWSortedVector;

class PCodonTableStore {
public:
    static constexpr std::size_t maxTables = 1000;
    // The default table, which every sound file holds.
    static constexpr const char* standardName = "Standard";

    enum class Status { Read, Missing, Damaged };

    // Inserts the file's tables into `tables` (which the caller owns with the tables) when
    // the file is sound; otherwise `tables` is left as it was and `error` says why. A missing
    // or empty file is Missing.
    static Status Read(const RWCString& path, RWSortedVector& tables, RWCString& error);
    static Status Read(RWFile& file, RWSortedVector& tables, RWCString& error);
    // Replaces the file whole, or leaves it as it was and returns false with `error` set.
    static bool Write(const RWCString& path, const RWSortedVector& tables, RWCString& error);
};
