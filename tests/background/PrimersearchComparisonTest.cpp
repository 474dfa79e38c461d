// The products compared with those of EMBOSS primersearch, an independent program run on the
// same files. It allows mismatches as a percentage of the primer (15 % of 20 bases: 3), has
// no 3'-end rule and no length limit, so where those decide it finds more than we do.

#include "background/PBackgroundIndex.h"
#include "background/PBackgroundReader.h"
#include "background/POffTargetFinder.h"
#include "background/PlantedCases.h"
#include "store/PSilentProgress.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>

namespace {

using Row = std::tuple<std::string, std::uint64_t, std::uint64_t, char, int, int>;  // name, start, length, strand, mm

constexpr const char* kPrimersearch = "/usr/bin/primersearch";

std::set<Row> RowsOf(const std::vector<POffTargetProduct>& products)
{
    std::set<Row> rows;
    for (const POffTargetProduct& p : products)
        rows.insert({p.sequenceName, p.start, p.length, p.strand, p.forwardMismatches, p.reverseMismatches});
    return rows;
}

// Its report: per amplimer the sequence, the primer on the forward strand with its position
// and mismatches, the one on the reverse strand, and the length.
std::set<Row> PeerRows(const std::string& report)
{
    std::set<Row> rows;
    std::istringstream lines(report);
    std::string line, name, plusPrimer;
    std::uint64_t start = 0;
    int plusMismatches = 0, minusMismatches = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (first == "Sequence:") {
            name = second;
        } else if (second == "hits") {
            std::string strand, strandWord, at, position, with;
            int mismatches = 0;
            words >> strand >> strandWord >> at >> position >> with >> mismatches;
            if (strand == "forward") {
                plusPrimer = first;
                start = std::stoull(position);
                plusMismatches = mismatches;
            } else {
                minusMismatches = mismatches;
            }
        } else if (first == "Amplimer" && second == "length:") {
            std::uint64_t length = 0;
            words >> length;
            bool forwardOnPlus = plusPrimer == PlantedCases::kForward;
            rows.insert({name, start, length, forwardOnPlus ? '+' : '-',
                         forwardOnPlus ? plusMismatches : minusMismatches,
                         forwardOnPlus ? minusMismatches : plusMismatches});
        }
    }
    return rows;
}

std::string Fasta(const PlantedCase& planted)
{
    std::string text;
    for (const auto& [name, bases] : planted.records)
        text += ">" + name + "\n" + bases + "\n";
    return text;
}

TEST(PrimersearchComparison, SameProductsWhereTheRulesAgreeAndNeverOneItLacks)
{
    for (const PlantedCase& planted : PlantedCases::All()) {
        TemporaryFolder folder;
        std::string background = folder.PathOf("background.fa");
        std::string primers = folder.PathOf("primers.txt");
        std::string report = folder.PathOf("report.txt");
        TemporaryFolder::WriteAll(background, Fasta(planted));
        TemporaryFolder::WriteAll(primers, "pair " + PlantedCases::kForward + " " + PlantedCases::kReverse + "\n");
        std::string command = std::string(kPrimersearch) + " -auto -seqall " + background + " -infile " + primers
            + " -mismatchpercent 15 -outfile " + report + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;

        PBackgroundReader reader;
        PSilentProgress progress;
        ASSERT_EQ(reader.Read({background}, progress), PBackgroundReader::Outcome::kRead) << reader.Message();
        POffTargetFinder finder(reader.Index(), POffTargetLimits{});
        std::set<Row> ours = RowsOf(finder.Find(PlantedCases::kForward, PlantedCases::kReverse));
        std::set<Row> theirs = PeerRows(TemporaryFolder::ReadAll(report));
        if (planted.peerAgrees) {
            EXPECT_EQ(ours, theirs) << planted.what;
        } else {
            EXPECT_TRUE(std::includes(theirs.begin(), theirs.end(), ours.begin(), ours.end())) << planted.what;
            EXPECT_GT(theirs.size(), ours.size()) << planted.what;
        }
    }
}

} // namespace
