#pragma once

#include <string>
#include <string_view>
#include <vector>

struct PCliStreams;

// The one door to the subcommands: the program hands it a command line whose first word is
// one of them, before any window or display is touched, and exits with what it returns.
class PSubcommands {
public:
    // The lines the program's own --help shows for them.
    static constexpr const char* kSummary =
        "  search TEMPLATE...      search templates for primer pairs, primers or probes\n"
        "  analyze PRIMER...       analyse primers (two also as a pair)\n"
        "  sites FILE...           list the sites of enzymes or motifs\n"
        "  batch FOLDER --report FILE  the batch primer search over a folder's sequence files\n"
        "  pcr --forward P --reverse P FILE...  list a primer pair's products in background files\n"
        "  primer3 [INPUT]         answer Boulder-IO records of primer design pipelines\n"
        "  tile REFERENCE|ALIGNMENT  design overlapping amplicons in pools that tile a genome\n"
        "Each takes --help; their tables go to standard output, tab-separated or (--json) JSON lines.\n";

    // Their names, the first words of a command line that are handed here.
    static std::vector<std::string> Names();
    static bool IsSubcommand(std::string_view word);
    // argv[1] is the subcommand; the standard streams are used.
    static int Run(int argc, char** argv);
    // words[0] is the subcommand.
    static int Run(const std::vector<std::string>& words, PCliStreams& streams);

private:
    static int Dispatch(const std::string& name, const std::vector<std::string>& words, PCliStreams& streams);
};
