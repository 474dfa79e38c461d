/*
 * Generates a FASTA file from a seed, one letter at a time. Write creates a Writer and a Maker
 * that feeds it; for each record it has the Writer put the header, then the Maker fills the record
 * with randomly chosen segments until its length is reached. The repeat families last for the
 * whole file, so their copies are spread over the records, while the recent bases that
 * duplications copy belong to one record. Output depends on the sequence of draws, so adding,
 * dropping or reordering one changes the letters that follow for the same seed.
 */
#include "support/SyntheticGenome.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kLineLength = 60;
constexpr int kFamilies = 40;
// A short element (of an Alu's length) copied far more often than the families: about a tenth
// of the genome, a copy every few kilobases.
constexpr std::uint64_t kShortElementLength = 300;
// Segmental duplications copy a stretch of the last few megabases of their record.
constexpr std::uint64_t kRecentBases = std::uint64_t{4} << 20;
// Not a hard limit: it only decides how many large records there are, and once kLargeRecords is
// reached the records grow beyond it.
constexpr std::uint64_t kLargestRecord = std::uint64_t{128} << 20;
constexpr std::uint64_t kLargeRecords = 24;

// Draws from the generator's own output only, which the standard fixes to the bit.
class Draw {
public:
    explicit Draw(std::uint64_t seed) : itsRandom(seed) {}
    // The bound must be at least 1.
    std::uint64_t Below(std::uint64_t bound) { return itsRandom() % bound; }
    // Both ends are included, and high must not be less than low, since the unsigned difference
    // would wrap round.
    std::uint64_t Between(std::uint64_t low, std::uint64_t high) { return low + Below(high - low + 1); }
    // The upper 53 bits scaled by 2^-53 give a double from 0 up to but not including 1, so a share
    // of 0 never hits and a share of 1 does on every draw.
    bool Chance(double share) { return static_cast<double>(itsRandom() >> 11) * 0x1.0p-53 < share; }
    // A base of a genome with 41 % G and C.
    char Base()
    {
        // The steps of 295, 295, 205 and 205 in 1000 give A and T 29.5 % each and C and G 20.5 %
        // each.
        std::uint64_t at = Below(1000);
        return at < 295 ? 'A' : at < 590 ? 'T' : at < 795 ? 'C' : 'G';
    }

private:
    std::mt19937_64 itsRandom;
};

// Knows upper-case letters only: whatever is not A, C or G becomes A, so callers must clear the
// lower-case bit first.
char ComplementOf(char base)
{
    switch (base) {
    case 'A': return 'T';
    case 'C': return 'G';
    case 'G': return 'C';
    default: return 'A';
    }
}

class Writer {
public:
    explicit Writer(const std::string& path) : itsOut(path, std::ios::binary) {}
    void Record(const std::string& name)
    {
        // Flushes the short last line of the record before, so that the header starts a line of
        // its own.
        EndLine();
        itsOut << '>' << name << '\n';
    }
    void Put(char letter)
    {
        itsLine += letter;
        if (itsLine.size() == kLineLength)
            EndLine();
    }
    // Closing comes before the check because buffered bytes may fail only then. Stream errors
    // stick, so a failed open or an earlier failed write is reported here too.
    bool Close()
    {
        EndLine();
        itsOut.close();
        return !itsOut.fail();
    }

private:
    void EndLine()
    {
        // Without this test a record whose length is a multiple of 60 would be followed by a blank
        // line.
        if (!itsLine.empty())
            itsOut << itsLine << '\n';
        itsLine.clear();
    }

    std::ofstream itsOut;
    std::string itsLine;
};

class Maker {
public:
    Maker(std::uint64_t seed, Writer& writer) : itsDraw(seed), itsWriter(writer)
    {
        // Interspersed draws a length between 100 and the family's size, so no family may be
        // shorter than 100 bases.
        for (int family = 0; family < kFamilies; ++family)
            itsFamilies.push_back(RandomBases(itsDraw.Between(300, 6000)));
        itsShortElement = RandomBases(kShortElementLength);
    }

    void Record(std::uint64_t length)
    {
        // Keeps a duplication from copying bases of the previous record.
        itsRecent.clear();
        for (std::uint64_t made = 0; made < length;) {
            // Each segment gets the room left and returns how many letters it wrote, never more
            // than that, so the record ends exactly at length. The shares count segments, not
            // bases. A segment may return 0 when its only base is deleted; the loop then draws
            // again.
            std::uint64_t left = length - made, kind = itsDraw.Below(100);
            made += kind < 25 ? Unique(left)
                : kind < 70   ? Interspersed(left, itsShortElement)
                : kind < 93   ? Interspersed(left, itsFamilies[itsDraw.Below(kFamilies)])
                : kind < 98   ? Tandem(left)
                : kind < 99   ? Duplicated(left)
                              : Gap(left);
        }
    }

private:
    std::string RandomBases(std::uint64_t length)
    {
        std::string bases(length, 'A');
        for (char& base : bases)
            base = itsDraw.Base();
        return bases;
    }
    // Every base of a record but those of its gaps passes here, so that a duplication may copy it.
    void Put(char letter)
    {
        itsWriter.Put(letter);
        itsRecent += letter;
        // Dropping half at once, from just over 8 Mi letters to just over 4 Mi, avoids shifting
        // the whole string for each new letter.
        if (itsRecent.size() > 2 * kRecentBases)
            itsRecent.erase(0, kRecentBases);
    }
    std::uint64_t Unique(std::uint64_t left)
    {
        std::uint64_t length = std::min(left, itsDraw.Between(200, 5000));
        for (std::uint64_t i = 0; i < length; ++i)
            Put(itsDraw.Base());
        return length;
    }
    // A piece of a family's consensus, diverged by substitutions and a few small gaps.
    std::uint64_t Interspersed(std::uint64_t left, const std::string& family)
    {
        std::uint64_t length = std::min<std::uint64_t>(left, itsDraw.Between(100, family.size()));
        // The start is drawn so that the piece fits: 120 bases of a 300-base family start at 0 to
        // 180.
        std::uint64_t from = itsDraw.Below(family.size() - std::min<std::uint64_t>(length, family.size()) + 1);
        double divergence = static_cast<double>(itsDraw.Below(151)) / 1000;
        bool minus = itsDraw.Chance(0.5);
        std::uint64_t made = 0;
        // Insertions can make the copy longer than the piece, so the room left is checked beside
        // the index.
        for (std::uint64_t i = 0; i < length && made < left; ++i) {
            // The other strand is read backwards from the end of the piece: from 10 with length 3
            // takes the complements of 12, 11 and 10.
            char base = minus ? ComplementOf(family[from + length - 1 - i]) : family[from + i];
            if (itsDraw.Chance(divergence)) {
                // Of ten changes, one drops the base, one inserts a base before it and then
                // replaces it as well, and the other eight only replace it.
                std::uint64_t change = itsDraw.Below(10);
                if (change == 0)
                    continue;
                // Needs room for two letters, since the base itself still follows the inserted
                // one.
                if (change == 1 && made + 1 < left) {
                    Put(static_cast<char>(itsDraw.Base() | 0x20));
                    ++made;
                }
                base = itsDraw.Base();
            }
            // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form.
            Put(static_cast<char>(base | 0x20));
            ++made;
        }
        return made;
    }
    // A copy of 1 to 20 kb of what the record holds already, 0 to 4 % diverged, either strand.
    std::uint64_t Duplicated(std::uint64_t left)
    {
        if (itsRecent.size() < 1000)
            return Unique(left);
        const std::uint64_t length = std::min({left, itsDraw.Between(1000, 20000), std::uint64_t{itsRecent.size()}});
        // Must be a copy of its own: Put appends to itsRecent and may erase its front while the
        // loop runs.
        const std::string copied = itsRecent.substr(itsDraw.Below(itsRecent.size() - length + 1), length);
        const double divergence = static_cast<double>(itsDraw.Below(41)) / 1000;
        const bool minus = itsDraw.Chance(0.5);
        for (std::uint64_t i = 0; i < length; ++i) {
            // The case bit is cleared because ComplementOf would turn any lower-case letter into
            // A.
            char base = minus ? ComplementOf(static_cast<char>(copied[length - 1 - i] & ~0x20)) : copied[i];
            Put(itsDraw.Chance(divergence) ? itsDraw.Base() : base);
        }
        return length;
    }
    std::uint64_t Tandem(std::uint64_t left)
    {
        std::string unit(itsDraw.Between(1, 60), 'A');
        for (char& base : unit)
            base = static_cast<char>(itsDraw.Base() | 0x20);
        // The room left may cut the last repeat short. A unit of 7 repeated 10 times gives 70
        // bases, and base 15 is unit[1].
        std::uint64_t length = std::min(left, unit.size() * itsDraw.Between(5, 100));
        for (std::uint64_t i = 0; i < length; ++i)
            Put(itsDraw.Chance(0.03) ? static_cast<char>(itsDraw.Base() | 0x20) : unit[i % unit.size()]);
        return length;
    }
    std::uint64_t Gap(std::uint64_t left)
    {
        std::uint64_t length = std::min(left, itsDraw.Between(100, 4000));
        for (std::uint64_t i = 0; i < length; ++i)
            itsWriter.Put('N');
        return length;
    }

    Draw itsDraw;
    Writer& itsWriter;
    std::vector<std::string> itsFamilies;
    std::string itsShortElement;
    std::string itsRecent;  // the last bases of the record, up to twice kRecentBases
};

} // namespace

bool SyntheticGenome::Write(const std::string& path, std::uint64_t bases, std::uint64_t seed)
{
    Writer writer(path);
    Maker maker(seed, writer);
    // A separate generator, so that contig lengths do not depend on how many draws the maker has
    // used.
    Draw sizes(seed ^ 0x9e3779b97f4a7c15ull);
    // 98 % in large records, the rest in small contigs of 1 to 50 kb.
    const std::uint64_t large = bases - bases / 50;
    // For 1,000,000,000 bases, large is 980,000,000, which holds kLargestRecord 7 times, so 8
    // records of 122,500,000 are made. With 0 bases there is still one record, a header alone.
    const std::uint64_t records = std::clamp<std::uint64_t>(large / kLargestRecord + 1, 1, kLargeRecords);
    std::uint64_t made = 0;
    for (std::uint64_t record = 0; record < records; ++record) {
        // The last record also takes the remainder of the division.
        std::uint64_t length = record + 1 == records ? large - made : large / records;
        writer.Record("chr" + std::to_string(record + 1));
        maker.Record(length);
        made += length;
    }
    // The last contig takes what is left and may be shorter than 1000. Below 50 bases there are no
    // contigs, as bases / 50 is 0.
    for (int contig = 1; made < bases; ++contig) {
        std::uint64_t length = std::min(bases - made, sizes.Between(1000, 50000));
        writer.Record("contig" + std::to_string(contig));
        maker.Record(length);
        made += length;
    }
    return writer.Close();
}
