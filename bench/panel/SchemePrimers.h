#pragma once
// The primers of a tiled scheme as its primer BED lists them (6 columns, the letters taken from
// the reference, or 7 with the letters), grouped into amplicons by their names
// <scheme>_<n>_LEFT and <scheme>_<n>_RIGHT, spike-ins (_LEFT_alt1 and the like) included.

#include <map>
#include <string>
#include <vector>

class SchemePrimers {
public:
    struct Primer {
        std::string name;
        std::string pool;
        long start = 0;  // 0-based, end excluded, on the plus strand
        long end = 0;
        bool plus = true;
        std::string letters;  // 5' to 3'
    };
    struct Amplicon {
        long start = 0;        // the outermost bases of its primers
        long end = 0;
        long insertStart = 0;  // the bases between its innermost primers
        long insertEnd = 0;
    };

    // Empty when the file cannot be read.
    static SchemePrimers FromBed(const std::string& path, const std::string& reference);

    const std::vector<Primer>& GetPrimers() const { return primers; }
    std::vector<Amplicon> GetAmplicons() const;
    // The primers of each pool, by the pool's name.
    std::map<std::string, std::vector<Primer>> Pools() const;

private:
    std::vector<Primer> primers;
};
