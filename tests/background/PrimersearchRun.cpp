/*
 * Runs primersearch on a FASTA file and turns its text report into rows that compare directly with
 * our own products. Of writes the primer file, starts the program and passes the report to Read,
 * which carries the sequence, start and mismatches from line to line until the amplimer's length
 * completes a row. RowsOf gives the finder's products the same shape.
 */
#include "background/PrimersearchRun.h"

#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <sstream>

std::optional<std::vector<std::set<PrimersearchRun::Row>>> PrimersearchRun::Of(
    const std::string& fasta, const std::vector<POffTargetFinder::PrimerPair>& pairs, int mismatchPercent,
    const std::string& folder)
{
    std::string primers = (std::filesystem::path(folder) / "primers.txt").string();
    std::string report = (std::filesystem::path(folder) / "report.txt").string();
    std::string lines;
    // Read takes the number in these names back as the place in pairs, so the two must change
    // together.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        lines += "pair" + std::to_string(i + 1) + " " + pairs[i].first + " " + pairs[i].second + "\n";
    TemporaryFolder::WriteAll(primers, lines);
    ProgramRun run = ProgramRun::Of({kProgram, "-auto", "-seqall", fasta, "-infile", primers, "-mismatchpercent",
                                     std::to_string(mismatchPercent), "-outfile", report});
    if (run.status != 0)
        return std::nullopt;
    return Read(TemporaryFolder::ReadAll(report), pairs);
}

std::set<PrimersearchRun::Row> PrimersearchRun::RowsOf(const std::vector<POffTargetProduct>& products)
{
    std::set<Row> rows;
    for (const POffTargetProduct& p : products)
        rows.insert({p.sequenceName, p.start, p.length, p.strand, p.forwardMismatches, p.reverseMismatches});
    return rows;
}

// Its report: per pair a "Primer name" line, then per amplimer the sequence, the primer on the
// forward strand with its position and mismatches, the one on the reverse strand, and the length.
std::vector<std::set<PrimersearchRun::Row>> PrimersearchRun::Read(
    const std::string& report, const std::vector<POffTargetFinder::PrimerPair>& pairs)
{
    std::vector<std::set<Row>> rows(pairs.size());
    std::istringstream lines(report);
    std::string line, name, plusPrimer;
    std::size_t pair = 0;
    std::uint64_t start = 0;
    int plusMismatches = 0, minusMismatches = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (first == "Primer" && second == "name") {
            std::string pairName;
            words >> pairName;
            // Skips the four letters of "pair": pair3 becomes place 2.
            pair = std::stoul(pairName.substr(4)) - 1;
        } else if (first == "Sequence:") {
            name = second;
        } else if (second == "hits") {
            std::string strand, strandWord, at, position, with;
            int mismatches = 0;
            // The position is read as text because the reverse strand's stands in brackets, which
            // would stop a numeric read before the mismatches.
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
            // The counts go in as forward, then reverse, whichever strand each primer is on: where
            // the pair's second primer has the plus site with 1 mismatch and its first has 0, the
            // row ends '-', 0, 1.
            bool forwardOnPlus = plusPrimer == pairs[pair].first;
            rows[pair].insert({name, start, length, forwardOnPlus ? '+' : '-',
                               forwardOnPlus ? plusMismatches : minusMismatches,
                               forwardOnPlus ? minusMismatches : plusMismatches});
        }
    }
    return rows;
}
