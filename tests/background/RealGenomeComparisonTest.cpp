// The products of real primer pairs on a real bacterial genome (Escherichia coli 536, 4.9
// megabases, shipped by the Debian package bowtie-examples) compared with those of EMBOSS
// primersearch. The pairs are the first ones our pair search gives with the default criteria on
// the genome's bases 1,000,001 to 1,010,000; their primers are 18 to 20 bases long, so 17 %
// allows each of them three mismatches in primersearch, which rounds down.

#include "background/PBackgroundReader.h"
#include "background/POffTargetFinder.h"
#include "background/PrimersearchDifference.h"
#include "background/PrimersearchRun.h"
#include "store/PSilentProgress.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <numeric>

namespace {

using Row = PrimersearchRun::Row;

constexpr const char* kGenome = "/usr/share/doc/bowtie/examples/genomes/NC_008253.fna.gz";
constexpr const char* kName = "NC_008253.1";

struct SearchedPair {
    POffTargetFinder::PrimerPair primers;
    std::uint64_t start;  // of its own product, as the search placed it in the piece, plus 1,000,000
    std::uint64_t length;
};

const SearchedPair kPairs[] = {
    {{"AATGATGAGCCGTGGACC", "TTGGAAAGCAGGAAGGGA"}, 1001207, 275},
    {{"CCTTCCTGCTTTCCAATG", "AGCGTTCTTCATCCCATT"}, 1001466, 264},
    {{"ATGAGCTGCTGGCTATTTAC", "TATTGTTCGCTTCGTGGA"}, 1002969, 168},
    {{"AACTTCCCAGAGGATGACTT", "TGTACGAGGACGCTACTGC"}, 1000375, 394},
    {{"GGGTGTCAGGTAAGTGGG", "AGAGGCGTTACGGATTGG"}, 1006989, 418},
    {{"TGGCTCGACACCCACATA", "GATGCTGGAGGCACTGAA"}, 1007169, 112},
    {{"GCGAAGCACTCACTCGTA", "CACTTGTCGTCGTACTCCTG"}, 1002930, 295},
    {{"TGGCATAACGCGGTGTAT", "GTCCAGGTCAAAGGTCAAGT"}, 1000870, 229},
    {{"GCGAACAATATGACCGATG", "CTGGTGGCTTGCAGGATA"}, 1003127, 149},
    {{"CGGTTAATGCCGAGAAGT", "ACAAGTCACCGTGTCCAAC"}, 1000260, 197},
    {{"GGCGCAATGGAGAATAAG", "CTTCGCCAAGCAGAGTGT"}, 1001789, 412},
};

// The genome unpacked, under a plain header that both programs read as the same name.
std::string UnpackedGenome(const TemporaryFolder& folder)
{
    ProgramRun unpacked = ProgramRun::Of({"gzip", "-dc", kGenome});
    std::string text = unpacked.output;
    std::string path = folder.PathOf("genome.fa");
    TemporaryFolder::WriteAll(path, ">" + std::string(kName) + " Escherichia coli 536" + text.substr(text.find('\n')));
    return unpacked.status == 0 ? path : "";
}

std::string GenomeBases(const std::string& path)
{
    const std::string text = TemporaryFolder::ReadAll(path);
    std::string bases;
    std::remove_copy(text.begin() + std::ptrdiff_t(text.find('\n')), text.end(), std::back_inserter(bases), '\n');
    return bases;
}

TEST(RealGenomeComparison, SameProductsAsPrimersearchOnABacterialGenome)
{
    if (!std::filesystem::exists(kGenome) || !std::filesystem::exists(PrimersearchRun::kProgram))
        GTEST_SKIP() << kGenome << " or " << PrimersearchRun::kProgram
                     << " is missing: scripts/install-deps installs bowtie-examples and emboss";
    TemporaryFolder folder;
    std::string genome = UnpackedGenome(folder);
    ASSERT_FALSE(genome.empty());
    std::vector<POffTargetFinder::PrimerPair> pairs;
    for (const SearchedPair& pair : kPairs)
        pairs.push_back(pair.primers);
    auto theirs = PrimersearchRun::Of(genome, pairs, 17, folder.Folder().string());
    ASSERT_TRUE(theirs.has_value());

    PBackgroundReader reader;
    PSilentProgress progress;
    ASSERT_EQ(reader.Read({genome}, progress), PBackgroundReader::Outcome::kRead) << reader.Message();
    ASSERT_EQ(reader.Index().BaseCount(), 4938920u);
    // Under primersearch's rules: no 3'-end rule, no length limit.
    auto unlimited = POffTargetFinder(reader.Index(), {reader.Index().BaseCount(), 3, 0}).FindAll(pairs);
    auto ours = POffTargetFinder(reader.Index(), POffTargetLimits{}).FindAll(pairs);
    // And as the user runs each, under our own rules: every product only primersearch finds is
    // one our rules leave out, shown on the genome's bases.
    const PrimersearchDifference::Records records = {{kName, GenomeBases(genome)}};
    std::array<int, 4> counts{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        std::set<Row> unlimitedRows = PrimersearchRun::RowsOf(unlimited[i]);
        std::set<Row> rows = PrimersearchRun::RowsOf(ours[i]);
        EXPECT_EQ(unlimitedRows, (*theirs)[i]) << pairs[i].first;
        const int unexplained = counts[std::size_t(PrimersearchDifference::Kind::unexplained)];
        PrimersearchDifference::Count(rows, (*theirs)[i], records, pairs[i], PrimersearchDifference::kOurRules, counts);
        EXPECT_EQ(counts[std::size_t(PrimersearchDifference::Kind::unexplained)], unexplained)
            << pairs[i].first << ": a product differs by no cause shown";
        EXPECT_TRUE(rows.count({kName, kPairs[i].start, kPairs[i].length, '+', 0, 0})) << pairs[i].first;
    }
    const int all = std::accumulate(counts.begin(), counts.end(), 0);
    for (std::size_t kind = 0; kind < counts.size(); ++kind)
        std::printf("%6.2f %%  %s\n", 100.0 * counts[kind] / all, PrimersearchDifference::kNames[kind]);
}

} // namespace
