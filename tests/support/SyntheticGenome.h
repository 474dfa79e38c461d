#pragma once
// A FASTA genome made from a seed, the same on every machine, shaped like a mammal's: about half
// of it copies of a 300-base element (about a tenth of all bases) and of a few dozen longer
// repeat families (0 to 15 % diverged from their family, either strand, in lower case as a
// masked genome writes them), tandem repeats, segmental duplications (copies of 1 to 20 kb of
// the last megabases of their record, 0 to 4 % diverged), runs of N, and many records: large
// ones and a share of small contigs. Written as it is made, so that its size is
// bound by the disk alone.

#include <cstdint>
#include <string>

namespace SyntheticGenome {

// False when the file could not be written.
bool Write(const std::string& path, std::uint64_t bases, std::uint64_t seed);

} // namespace SyntheticGenome
