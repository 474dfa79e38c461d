/*
 * Declares the subcommand that answers Boulder-IO records with primers, pairs or probes. The class
 * has no data members and its methods are static, so a record's state travels through the
 * parameters: the request, the design document, and the answer or writer. Outcome is the shared
 * result of the record-level methods, so an oligo count and an error text can both be handed back
 * without an exception. The signatures narrow from streams, to one request, to a document built
 * for searching.
 */
#pragma once

#include "cli/PBoulderTagMapper.h"
#include "cli/PCliArguments.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough here because these types appear only as references, pointers or
// a unique_ptr. Code that destroys the engine returned by SearchProbes needs the full
// PSearchEngine class.
class PBoulderAnswer;
class PBoulderRequest;
class PBoulderWriter;
class PCPrimer;
class PCliSettings;
class PPrimerDesignDoc;
class PSearchEngine;
class PStatusProgress;
class RWSortedVector;
struct PCliStreams;

// "primer3": Boulder-IO records in, one answer record out for each, as the primer design
// pipelines expect of their designer: each record's tags are mapped onto the search criteria and
// conditions and searched by the program's own engine; a record that cannot be searched gets its
// PRIMER_ERROR and the next is read as usual.
class PPrimer3Command {
public:
    // Adjacent literals are joined into one string, so each line must carry its own \n. Scripts
    // depend on the exit statuses given here: 1 means that no oligo came out, while 2 covers both
    // bad use and a record with PRIMER_ERROR.
    static constexpr const char* kHelp =
        "Usage: vantiro primer3 [INPUT] [options]\n"
        "Reads Boulder-IO records (TAG=VALUE lines, each record ended by a line \"=\") from INPUT\n"
        "or standard input and writes one record for each, its own tags followed by the primers,\n"
        "pairs or probes found (PRIMER_LEFT_0=start,length, PRIMER_LEFT_0_SEQUENCE, ..._TM, ...),\n"
        "PRIMER_WARNING for a tag that is not honoured and PRIMER_ERROR for a record that cannot\n"
        "be searched. The tags taken are listed in\n"
        "/usr/share/doc/vantiro/primer3-compatibility.md.\n"
        "With PRIMER_PICK_INTERNAL_OLIGO=1 (or the task pick_pcr_primers_and_hyb_probe) each pair\n"
        "gets the best-rated probe between its primers, held to the PRIMER_INTERNAL_ limits (size,\n"
        "Tm, GC, poly-X); PRIMER_EXPLAIN_FLAG=1 adds the LEFT, RIGHT, INTERNAL and PAIR explanations;\n"
        "without the thermodynamic alignment, _SELF_ANY, _SELF_END, _HAIRPIN, _COMPL_ANY and\n"
        "_COMPL_END are the free energies (kcal/mol) of the analysis's most stable structures.\n"
        "\n"
        "Options:\n"
        "  --p3-settings-file FILE  tags under every record, from a settings file (its first\n"
        "                          line \"Primer3 File - http://primer3.org\")\n"
        "  --output FILE           the records written to FILE (replaced whole) instead of\n"
        "                          standard output\n"
        "  --error FILE            each record's errors and warnings, a line each, written to FILE\n"
        "  --strict-tags           a tag not honoured is the record's error, not a warning\n"
        "  --format-output         a table for people to read instead of Boulder-IO\n"
        "  --criteria FILE         search criteria table (default: HOME/data/SRCHCRIT.TBL)\n"
        "  --preferences FILE      preferences table (default: HOME/data/PREF.TBL)\n"
        "  --home FOLDER           home folder of the tables (default, as for the windows:\n"
        "                          VANTIRO_HOME, else the user's data folder of an installed\n"
        "                          Vantiro, else the current folder)\n"
        "  --help                  this text\n"
        "  --version               the program's version\n"
        "\n"
        "Exit status: 0 every record answered, 1 no record gave an oligo, 2 bad use, unreadable\n"
        "input or a record with PRIMER_ERROR.\n";

    static PCliArguments::Spec Options();
    static int Run(const PCliArguments& arguments, PCliStreams& streams);

private:
    // The defaults describe a search that found nothing but did not fail. Zero oligos with an
    // empty error is a different result from an error text, and the exit statuses in the help keep
    // the two apart.
    struct Outcome {
        int oligos = 0;
        std::string error;
    };

    // The errors stream is a pointer while in and out are references, which leaves room for a run
    // without --error.
    static int Answer(std::istream& in, std::ostream& out, std::ostream* errors, const PCliArguments& arguments,
                      PCliSettings& settings);
    static Outcome AnswerRecord(const PBoulderRequest& request, PCliSettings& settings, PBoulderWriter& writer);
    static Outcome Search(const PBoulderRequest& request, PPrimerDesignDoc& document, PBoulderWriter& writer);
    // Returns nothing, unlike PSearchCommand::SetRanges, so a refusal cannot reach the caller as a
    // return value. The document is not const because it receives the ranges.
    static void SetRanges(const PBoulderRequest& request, PPrimerDesignDoc& document);
    // The caller owns the returned engine. Whatever the engine itself owns dies with it, so such
    // results must be used before the pointer is released.
    static std::unique_ptr<PSearchEngine> SearchProbes(const PBoulderRequest& request, PPrimerDesignDoc& document,
                                                       PStatusProgress& progress);
    // The probes are borrowed and read-only: the plain pointer passes no ownership, so the vector
    // must outlive the call.
    static Outcome WritePairs(const PBoulderRequest& request, const PPrimerDesignDoc& document,
                              const RWSortedVector* probes, PBoulderAnswer& answer, PBoulderWriter& writer);
    static Outcome WriteOligos(const PBoulderRequest& request, const PPrimerDesignDoc& document,
                               PBoulderAnswer& answer);
    static double EndStability(const PCPrimer& primer, const PPrimerDesignDoc& document);
    // Whether the record's limits keep a primer of the search.
    static bool AcceptsPrimer(const PBoulderRequest& request, const PPrimerDesignDoc& document,
                              const PCPrimer& primer);
    // The pairs the answer returns: at most as many as the record asks for that its limits keep.
    static void ReadReturnedPairsOnly(const PBoulderRequest& request, const PPrimerDesignDoc& document,
                                      PSearchEngine& engine);
};
