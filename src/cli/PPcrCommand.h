/*
 * Declares the pcr subcommand: its options, help text, column names and the run itself. All
 * members are static, so nothing is kept between calls. Options describes what the parser accepts,
 * and Run takes the parsed arguments, reads its primers through the private helpers and returns a
 * PExitStatus value.
 */
#pragma once

#include "cli/PCliArguments.h"
#include "cli/PPcrPairList.h"

#include <string>
#include <vector>

struct PCliStreams;

// "pcr": every product of a primer pair in background files, found through the background's
// index kept in the user's cache folder; one row a product.
class PPcrCommand {
public:
    // The defaults stand here as plain text: 3000, 3 and 2 are set again in Run, and the two must
    // be changed together. The same holds for the option names, which Options lists.
    static constexpr const char* kHelp =
        "Usage: vantiro pcr --forward PRIMER --reverse PRIMER FILE... [options]\n"
        "       vantiro pcr --pair-file PAIRS FILE... [options]\n"
        "Lists every product the pair makes in the background FILEs (FASTA or GenBank, any number\n"
        "of records): both primers anneal on opposite strands facing each other, each with at most\n"
        "the allowed mismatches and none in its last bases. One row a product; start and end count\n"
        "from 1 on the plus strand; strand + when the forward primer anneals on the plus strand.\n"
        "With --pair-file, every pair of the file is looked for in one pass over the background, and\n"
        "each row begins with the pair's name and primers.\n"
        "The first run indexes the background (half a byte a base, at most 16 Gbases; from 32 Mbases\n"
        "on also a table of its words, about 1.3 bytes a base, through which sites are looked up)\n"
        "and keeps the index for the next runs while the files stay the same.\n"
        "\n"
        "Options:\n"
        "  --forward PRIMER        the forward primer, 5' to 3' (A, C, G, T; at most 64 bases)\n"
        "  --reverse PRIMER        the reverse primer, 5' to 3'\n"
        "  --pair-file FILE        the pairs in a file (- for standard input): a line a pair,\n"
        "                          FORWARD<tab>REVERSE[<tab>NAME], or the table of a pair search\n"
        "  --max-product L         the longest product, 1 to 1000000000 (default 3000)\n"
        "  --max-mismatches N      the most mismatches in each primer, 0 to 64 (default 3)\n"
        "  --three-prime-exact K   3' bases of a primer that must match, 0 to 64 (default 2)\n"
        "  --cache FOLDER          where the index is kept (default $XDG_CACHE_HOME/vantiro)\n"
        "  --json                  one JSON object a line instead of tab-separated values\n"
        "  --help                  this text\n"
        "  --version               the program's version\n"
        "--max-length, --mismatches and --exact-3prime, the names of earlier versions, still work.\n"
        "\n"
        "Example: vantiro pcr --forward GATCCTAGGCTTACGAGTCC --reverse TGCAAGTCGGATCCATGACG \\\n"
        "           --max-mismatches 2 ecoli.fa\n"
        "\n"
        "Exit status: 0 rows written, 1 no product (said on standard error; the header is still\n"
        "written), 2 bad use or unusable background.\n";

    // The third list maps each earlier option name to its present one, so Run asks only for the
    // present names.
    static PCliArguments::Spec Options();
    // Returns kExitDone when a row was written, kExitNoResult when none was and kExitBadUse for a
    // refused background. Other bad use is thrown as PUsageError, for the caller to report.
    static int Run(const PCliArguments& arguments, PCliStreams& streams);
    static std::vector<std::string> Columns();
    // The columns with --pair-file: the pair's name and primers first.
    static std::vector<std::string> PairColumns();

private:
    // The value of the option given; a missing or unsearchable primer throws, so the result can go
    // to the finder as it is.
    static std::string Primer(const PCliArguments& arguments, const std::string& option);
    // The pairs of --pair-file, or the one pair of --forward and --reverse; giving both forms
    // throws.
    static std::vector<PPcrPairList::Pair> Pairs(const PCliArguments& arguments, PCliStreams& streams);
};
