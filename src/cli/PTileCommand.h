/*
 * Declares the command-line entry to the tiling design as a class of static methods, which keeps
 * no state between calls. A caller takes the accepted options from Options, parses the command
 * line against them and hands the result to Run. Run builds the request through the private
 * helpers, checks the output targets, designs the panel and writes it. Bad use is reported by
 * throwing PUsageError, other outcomes by the returned exit status, so a caller has to deal with
 * both.
 */
#pragma once

#include "cli/PCliArguments.h"

#include <string>
#include <utility>

// Forward declarations are enough, since the methods below name these types only as references or
// as a return type. PCliArguments has to be complete because its nested Spec is used.
class PCliSettings;
class PTilePrimerCriteria;
class PTileRequest;
struct PCliStreams;

// "tile": a panel of overlapping amplicons in pools over a reference or an aligned set of
// genomes, written as the primer BED that amplicon pipelines read, the amplicon BED, a table
// of primers, a FASTA of amplicons, an order form a pool and the saved design. Standard output
// gets a row an amplicon; the gaps and each pool's report go to standard error.
class PTileCommand {
public:
    // The defaults, ranges and file names in this text are plain prose that nothing ties to the
    // code. A changed limit, such as the 1 to 8 pools checked in TakeLayoutOptions, or a changed
    // default of the request has to be changed here by hand. The exit statuses in the last line
    // are those that Run returns, with PUsageError standing for 2 as well.
    static constexpr const char* kHelp =
        "Usage: vantiro tile REFERENCE|ALIGNMENT [options]\n"
        "Designs overlapping amplicons that cover the reference end to end, in alternating pools\n"
        "whose amplicons never overlap. Every primer meets the panel's criteria below, so that each\n"
        "pool anneals at one temperature: its Tm (the unified model under the preferences' ions)\n"
        "in one window, its length as long as the stretch needs. The cover is the one with most\n"
        "bases covered, then fewest amplicons, then the best primers; each amplicon then takes,\n"
        "of a few alternative pairs, the ones that keep its pool's dimers weakest. From an\n"
        "aligned multi-FASTA of genomes (gaps as -), whose first record (or --reference) is the\n"
        "reference, primers keep their 3' ends off positions where the genomes vary and take\n"
        "IUPAC letters elsewhere, within the degeneracy allowed; no primer lies on an alignment gap.\n"
        "\n"
        "Options:\n"
        "  --amplicon LEN:TOL|MIN-MAX  amplicon length, e.g. 400:40 (default) or 1200-2000\n"
        "  --overlap N             least bases the inserts (the bases between the primers) of\n"
        "                          neighbouring amplicons share (default 40)\n"
        "  --pools N               pools the amplicons alternate between, 1 to 8 (default 2); one\n"
        "                          pool is for separate regions only\n"
        "  --region FIRST-LAST     bases to cover, numbered from 1; repeat for more (default: all)\n"
        "  --reference NAME        the alignment's record that is the reference (default: first)\n"
        "  --variation-threshold F\n"
        "                          share of genomes (0 to below 1) differing from the commonest\n"
        "                          base above which a position is variable (default 0.01)\n"
        "  --three-prime-bases K   3' bases of a primer kept off variable positions (default 5)\n"
        "  --max-degeneracy N      most ways a degenerate primer may be read (default 4)\n"
        "  --primer-tm LOW-HIGH    every primer's Tm window in °C (default 60-63)\n"
        "  --primer-length MIN-MAX\n"
        "                          primer lengths, within 10-60 (default 18-36)\n"
        "  --primer-gc LOW-HIGH    primer GC window in % (default 30-70)\n"
        "  --max-run N             longest run of one base (default 5)\n"
        "  --structure-margin C    hairpins and self-dimers melt this many °C below the Tm\n"
        "                          window's low end (default 10)\n"
        "  --end-stability MOST,LEAST\n"
        "                          free energy bounds in kcal/mol of the last five bases' stacks\n"
        "                          (default -9,-3)\n"
        "  --dg-temperature C      °C the dimer threshold, end stability and every dimer figure\n"
        "                          of the report are taken at (default 37)\n"
        "  --dimer-threshold KCAL  no two primers of a pool form a cross dimer below this many\n"
        "                          kcal/mol, -100 to 0 (default -15)\n"
        "  --scheme NAME           first part of the names, <scheme>_<n>_LEFT (default panel)\n"
        "  --background FILE       a FASTA or GenBank file of the background genome; repeat the\n"
        "                          option for more files\n"
        "  --off-targets drop|rate\n"
        "                          what a pair with off-target products gets (default: rate)\n"
        "  --max-mismatches N      mismatches a primer may have at a site, 0 to 64 (default 3)\n"
        "  --three-prime-exact K   3' bases of a primer that must match, 0 to 64 (default 2)\n"
        "  --max-product L         longest off-target product, 1 to 1000000000 (default 3000)\n"
        "  --out PREFIX            where the files go: PREFIX.primer.bed, PREFIX.amplicon.bed,\n"
        "                          PREFIX.primers.tsv, PREFIX.amplicons.fasta,\n"
        "                          PREFIX.pool<N>.order.csv and PREFIX.tile (default: the scheme)\n"
        "  --bed6                  the older 6-column primer BED, the pool in the score column\n"
        "  --criteria FILE         search criteria table (default: HOME/data/SRCHCRIT.TBL)\n"
        "  --preferences FILE      preferences table (default: HOME/data/PREF.TBL)\n"
        "  --home FOLDER           home folder of the tables (default, as for the windows:\n"
        "                          VANTIRO_HOME, else the user's data folder of an installed\n"
        "                          Vantiro, else the current folder)\n"
        "  --json                  one JSON object a line instead of tab-separated values\n"
        "  --help                  this text\n"
        "  --version               the program's version\n"
        "\n"
        "Exit status: 0 panel written, 1 no amplicon could be placed, 2 bad use or unreadable input.\n";

    // Built afresh on each call, with the options for the reaction conditions added by
    // PConditionOptions.
    static PCliArguments::Spec Options();
    // Returns kExitDone once the files and the table are written, kExitNoResult when the design
    // has no amplicon, and kExitBadUse when writing fails after the design. Problems found
    // earlier, from a missing operand to a target that cannot be written, leave as a PUsageError,
    // so the caller must catch it and turn it into a message and a status.
    static int Run(const PCliArguments& arguments, PCliStreams& streams);

    // "LEN:TOL" or "MIN-MAX" as the amplicon's length and tolerance.
    static std::pair<int, int> ParseAmplicon(const std::string& text);

private:
    // Stacks the sources from weakest to strongest: built-in defaults, then the criteria that
    // settings loads, then the options of the command line.
    static PTileRequest MakeRequest(const PCliArguments& arguments, PCliSettings& settings);
    // Changes the request in place: amplicon length, overlap, pools, regions, the limits on
    // variation and degeneracy, the dimer threshold and the scheme name. It may throw halfway,
    // leaving a partly changed request, which MakeRequest then drops.
    static void TakeLayoutOptions(const PCliArguments& arguments, PTileRequest& request);
    // Does the same for the criteria a single primer must meet, and for the temperature that dimer
    // energies are taken at.
    static void TakePrimerOptions(const PCliArguments& arguments, PTilePrimerCriteria& primers);
    // A PUsageError when a file of the prefix could not be written.
    static void CheckOutputs(const std::string& prefix, int pools);
};
