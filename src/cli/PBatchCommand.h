/*
 * Declares the batch command as a set of static members without state of its own: the help text,
 * the options it accepts and the run itself. Options describes what the arguments may hold, and
 * Run expects arguments read by that description.
 */
#pragma once

#include "cli/PCliArguments.h"

struct PCliStreams;

// "batch": the batch search of the primer design window over the sequence files of a folder,
// appending its summary to the report file named and listing the files it refused in
// "error.txt" beside it.
class PBatchCommand {
public:
    // The ranges and defaults are written out here by hand, so a change to kMostJobs or to an
    // option has to be made in this text too.
    static constexpr const char* kHelp =
        "Usage: vantiro batch FOLDER --report FILE [options]\n"
        "Searches every sequence file of FOLDER (*.seq, GenBank, EMBL and FASTA files) for the\n"
        "two best primer pairs and a hybridization probe between the primers of each, appends\n"
        "the summary to the report FILE and lists the files it could not search, and the probes\n"
        "it did not find, in error.txt beside it.\n"
        "\n"
        "Options:\n"
        "  --report FILE           the report the summary is appended to (required)\n"
        "  --background FILE       a background genome the pair searches check their pairs against\n"
        "                          (repeat for more files); it and the four options below are\n"
        "                          as for vantiro search (default: the search criteria's)\n"
        "  --off-targets drop|rate\n"
        "                          what a pair with off-target products gets\n"
        "  --max-mismatches N      mismatches a primer may have at a site, 0 to 64\n"
        "  --three-prime-exact K   3' bases of a primer that must match, 0 to 64\n"
        "  --max-product L         longest off-target product, 1 to 1000000000\n"
        "  --criteria FILE         search criteria table whose background is used\n"
        "                          (default: HOME/data/SRCHCRIT.TBL)\n"
        "  --preferences FILE      preferences table (default: HOME/data/PREF.TBL)\n"
        "  --home FOLDER           home folder of the tables (default, as for the windows:\n"
        "                          VANTIRO_HOME, else the user's data folder of an installed\n"
        "                          Vantiro, else the current folder)\n"
        "  --jobs N                files searched at once, 1 to 256 (default: one a core);\n"
        "                          the report is the same whatever N\n"
        "  --help                  this text\n"
        "  --version               the program's version\n"
        "\n"
        "Exit status: 0 files searched, 1 none searched, 2 bad use or a file that cannot be written.\n";

    // The upper bound for a --jobs value the user gives; without the option, Run takes the number
    // of cores instead.
    static constexpr int kMostJobs = 256;

    static PCliArguments::Spec Options();
    // Throws PUsageError, before anything is searched, when there is not exactly one operand, when
    // that is no folder, or when the report is unnamed. Otherwise it returns one of the exit
    // statuses the help text lists.
    static int Run(const PCliArguments& arguments, PCliStreams& streams);
};
