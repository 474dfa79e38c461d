/*
 * Runs an in-silico PCR: it reads the primer pairs, obtains an index of the background files
 * through the cache, finds the products of all pairs together and writes them as a table. Pairs
 * and limits are checked before the index is obtained, so bad use is reported without the cost of
 * indexing. Bad arguments leave as PUsageError, while a refused background is reported here and
 * returned as an exit status.
 */
#include "cli/PPcrCommand.h"

#include "background/PBackgroundCache.h"
#include "background/POffTargetFinder.h"
#include "background/PProductTable.h"
#include "cli/PCliStreams.h"
#include "cli/PExitStatus.h"
#include "store/PSilentProgress.h"
#include "platform/collect/PTableWriter.h"
#include "cli/PUsageError.h"

#include <filesystem>
#include <fstream>

PCliArguments::Spec PPcrCommand::Options()
{
    // The names of the search's background options; the earlier ones of this command still work.
    return {{"--forward", "--reverse", "--pair-file", "--max-product", "--max-mismatches", "--three-prime-exact", "--cache"},
            {"--json", "--help"},
            {{"--max-length", "--max-product"}, {"--mismatches", "--max-mismatches"},
             {"--exact-3prime", "--three-prime-exact"}}};
}

std::vector<std::string> PPcrCommand::Columns()
{
    return PProductTable::Columns();
}

// The order here must match the row that Run builds for a listed pair: name, forward, reverse,
// then the cells of the product.
std::vector<std::string> PPcrCommand::PairColumns()
{
    std::vector<std::string> columns = {"pair", "forward", "reverse"};
    for (const std::string& column : PProductTable::Columns())
        columns.push_back(column);
    return columns;
}

// Gives at least one pair or throws. The single pair of --forward and --reverse has an empty name,
// which is not shown, as Run writes the pair columns only with --pair-file.
std::vector<PPcrPairList::Pair> PPcrCommand::Pairs(const PCliArguments& arguments, PCliStreams& streams)
{
    const std::optional<std::string> file = arguments.Value("--pair-file");
    if (!file)
        return {{"", Primer(arguments, "--forward"), Primer(arguments, "--reverse")}};
    // Mixing the two ways is refused rather than letting one silently win.
    if (arguments.Has("--forward") || arguments.Has("--reverse"))
        throw PUsageError("--pair-file takes the place of --forward and --reverse");
    if (*file == "-")
        return PPcrPairList::Read(streams.in, "standard input");
    std::ifstream in(*file);
    if (!in)
        throw PUsageError("--pair-file " + *file + " cannot be read");
    return PPcrPairList::Read(in, *file);
}

// Checked here so that the message can name the option; pairs from a file are checked by
// PPcrPairList instead.
std::string PPcrCommand::Primer(const PCliArguments& arguments, const std::string& option)
{
    const std::optional<std::string> primer = arguments.Value(option);
    if (!primer)
        throw PUsageError(option + " is needed");
    if (!POffTargetFinder::IsSearchable(*primer))
        throw PUsageError(option + " must hold only A, C, G and T, at most "
                          + std::to_string(POffTargetFinder::kMaxPrimerLength) + " of them");
    return *primer;
}

int PPcrCommand::Run(const PCliArguments& arguments, PCliStreams& streams)
{
    const std::vector<PPcrPairList::Pair> pairs = Pairs(arguments, streams);
    if (arguments.Operands().empty())
        throw PUsageError("no background file given");
    POffTargetLimits limits;
    // Whole takes the allowed range and gives nothing when the option is absent, so the defaults
    // are set here: 3000 bases, 3 mismatches and 2 exact 3' bases.
    limits.maxProductLength = static_cast<std::uint64_t>(arguments.Whole("--max-product", 1, 1000000000).value_or(3000));
    limits.maxMismatches = arguments.Whole("--max-mismatches", 0, POffTargetFinder::kMaxPrimerLength).value_or(3);
    limits.threePrimeExact = arguments.Whole("--three-prime-exact", 0, POffTargetFinder::kMaxPrimerLength).value_or(2);

    const std::vector<std::filesystem::path> files(arguments.Operands().begin(), arguments.Operands().end());
    const std::optional<std::string> cacheFolder = arguments.Value("--cache");
    PBackgroundCache cache(cacheFolder ? std::filesystem::path(*cacheFolder) : PBackgroundCache::DefaultFolder());
    PSilentProgress progress;
    PBackgroundIndex index;
    // Nothing has been written to the output yet, so a refused background leaves it empty, without
    // even a header.
    if (cache.Obtain(files, progress, index) == PBackgroundCache::Outcome::kRefused) {
        streams.err << "vantiro pcr: " << cache.Message() << '\n';
        return kExitBadUse;
    }
    // A message without a refusal is only passed on to the user; the run continues.
    if (!cache.Message().empty())
        streams.err << "vantiro pcr: " << cache.Message() << '\n';

    // The layout follows the option and not the number of pairs: a file with one pair still gets
    // the pair columns.
    const bool listed = arguments.Has("--pair-file");
    PTableWriter table(streams.out,
                       arguments.Has("--json") ? PTableWriter::Form::kJsonLines : PTableWriter::Form::kTabSeparated,
                       listed ? PairColumns() : Columns());
    std::vector<POffTargetFinder::PrimerPair> primers;
    for (const PPcrPairList::Pair& pair : pairs)
        primers.emplace_back(pair.forward, pair.reverse);
    // The primers were added in the order of the pairs, so found[i] holds the products of
    // pairs[i].
    const std::vector<std::vector<POffTargetProduct>> found = POffTargetFinder(index, limits).FindAll(primers);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (!listed) {
            PProductTable::Write(table, found[i]);
            continue;
        }
        // A pair without products adds no row; if other pairs have some, the run still counts as
        // done.
        for (const POffTargetProduct& product : found[i]) {
            std::vector<PTableWriter::Cell> row = {{pairs[i].name}, {pairs[i].forward}, {pairs[i].reverse}};
            for (PTableWriter::Cell& cell : PProductTable::Cells(product))
                row.push_back(std::move(cell));
            table.Write(row);
        }
    }
    // Judged over all pairs together. With no row at all the header is still written, so that a
    // reader of the table finds its columns.
    if (table.RowsWritten() > 0)
        return kExitDone;
    table.WriteHeaderIfNone();
    streams.err << "vantiro pcr: No products found.\n";
    return kExitNoResult;
}
