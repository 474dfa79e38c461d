/*
 * Turns primers given as words or in a file into a table of analysis figures, one row a primer.
 * Run takes the settings, reads and checks the primers, builds a design document around the
 * optional template, makes and analyses the primer objects, and only then writes the rows. Exactly
 * two primers are treated as a pair, which adds the same closing cells to both rows. The heads
 * from Columns and the cells from Cells and PairCells are built apart, so a change to one side's
 * order or number needs the same change on the other. The model in force decides whether each
 * structure kind has two cells or three.
 */
#include "cli/PAnalyzeCommand.h"

#include "cli/PCliSettings.h"
#include "cli/PCliStreams.h"
#include "cli/PConditionOptions.h"
#include "cli/PExitStatus.h"
#include "cli/PHeadlessDesignHost.h"
#include "primer/AlignedStructureSearch.h"
#include "primer/PAnalysisSettings.h"
#include "primer/ThermodynamicAlignment.h"
#include "primer/ThermodynamicModelNote.h"
#include "search/PPrimerFigures.h"
#include "cli/PStreamMessages.h"
#include "cli/PUsageError.h"
#include "common/PNumberText.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"
#include "search/PPrimerDesignDoc.h"
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using Cell = PTableWriter::Cell;

// The count of a structure list and the free energy of its most stable member ("--" for none);
// under the unified model its Tm as well.
std::vector<Cell> StructureCells(const RWSortedVector* list, bool unified)
{
    // Gives two cells, or three under the unified model, whatever the list holds, so that the row
    // stays in step with the heads.
    std::vector<Cell> cells;
    if (list == nullptr || list->isEmpty()) {
        cells = {{"0", true}, {"--", true}};
        if (unified)
            cells.push_back({"--", true});
        return cells;
    }
    // Relies on the list's sort order, which puts the most stable structure first.
    const auto* most = static_cast<const PStructure*>(list->at(0));
    cells = {{std::to_string(list->entries()), true}, {PNumberText::Of("%.1f", double(most->GetFreeEnergy())), true}};
    if (unified) {
        const std::optional<float> tm = most->GetMeltingTemperature();
        // A structure without a melting temperature still fills its cell, with "--".
        cells.push_back({tm ? PNumberText::Of("%.1f", double(*tm)) : "--", true});
    }
    return cells;
}

// The cells of a structure kind the alignment cannot figure for the primer.
std::vector<Cell> NoFigureCells()
{
    // Three cells fit only the unified model, which is the only one under which
    // HasStructureFigures can say no. The single dash sets "not figured" apart from the "--" of a
    // list that was searched and found empty.
    return {{"–", true}, {"–", true}, {"–", true}};
}

// Asks the process-wide analysis settings, not the command's arguments, so the answer holds for
// the moment of the call.
bool IsUnified()
{
    return PAnalysisSettings::Current().GetConditions().model == ThermodynamicModel::unified;
}

// Reverses the order only; the letters are not complemented.
std::string Reversed(std::string letters)
{
    std::reverse(letters.begin(), letters.end());
    return letters;
}

// Where the letters lie on the text, or 0 (the false priming scan then skips no site).
int PlaceOn(const std::string& text, const std::string& letters)
{
    // An exact match, of which the first place counts. A result of 0 thus means either a match at
    // the very start or no match, as with the empty text when no template is given.
    const std::size_t found = text.find(letters);
    return found == std::string::npos ? 0 : static_cast<int>(found);
}

}  // namespace

PCliArguments::Spec PAnalyzeCommand::Options()
{
    // The first list holds the options that take a value, the second the plain switches.
    PCliArguments::Spec spec{{"--file", "--template", PCliSettings::kPreferencesOption, PCliSettings::kHomeOption},
                             {"--json", "--help"}};
    PConditionOptions::AddTo(spec);
    return spec;
}

std::vector<std::string> PAnalyzeCommand::Columns(bool pair, bool unified)
{
    // These twelve heads match the twelve cells Cells starts with. With the three structure kinds
    // a row has 18 columns, or 21 under the unified model; a pair adds its rating and the cross
    // dimers, for 21 or 25.
    std::vector<std::string> columns = {"primer", "sequence", "length", "rating", "tm", "gc", "dg",
                                        "three_prime_stability", "molecular_weight", "nmoles_per_od",
                                        "micrograms_per_od", "degeneracy"};
    // The same order as the lists Cells goes through; cross dimers come last because PairCells is
    // appended to the row.
    std::vector<std::string> kinds = {"hairpin", "dimer", "false_priming"};
    if (pair)
        kinds.push_back("cross_dimer");
    for (const std::string& kind : kinds) {
        // The pair's rating stands before its cross dimers, as in PairCells.
        if (kind == "cross_dimer")
            columns.push_back("pair_rating");
        // The count's head is the plural, "hairpin" giving "hairpins" and "hairpin_dg"; false
        // priming has a plural of its own, "false_priming_sites".
        columns.insert(columns.end(), {kind == "false_priming" ? "false_priming_sites" : kind + "s", kind + "_dg"});
        if (unified)
            columns.push_back(kind + "_tm");
    }
    return columns;
}

// Gets the primers from one source or the other and checks them all before any is analysed, so
// that one of a wrong length stops the command with no row written.
std::vector<PTemplateReader::Record> PAnalyzeCommand::ReadPrimers(const PCliArguments& arguments, PCliStreams& streams)
{
    std::vector<PTemplateReader::Record> primers;
    if (const std::optional<std::string> file = arguments.Value("--file")) {
        if (!arguments.Operands().empty())
            throw PUsageError("primers are given either as words or in --file, not both");
        const std::string text = PTemplateReader::ReadWhole(*file, streams.in);
        // Messages call the source "stdin" when the file is given as "-".
        const std::string shownName = *file == "-" ? "stdin" : *file;
        primers = PTemplateReader::IsFasta(text) ? PTemplateReader::ReadText(text, shownName, shownName)
                                                 : PTemplateReader::ReadLines(text, shownName);
    } else {
        // Primers given as words have no names, so they are numbered from 1 in the order given;
        // the number becomes the name in the first column.
        int number = 0;
        for (const std::string& word : arguments.Operands()) {
            const std::string name = std::to_string(++number);
            primers.push_back(PTemplateReader::ReadText(word, "primer " + name, name).front());
        }
    }
    if (primers.empty())
        throw PUsageError("no primer given");
    for (const PTemplateReader::Record& primer : primers) {
        // Both bounds are allowed: 10 and 70 bases pass, 9 and 71 are refused.
        const auto length = static_cast<int>(primer.letters.size());
        if (length < kShortestPrimer || length > kLongestPrimer)
            throw PUsageError("primer " + primer.name + " has " + std::to_string(length) + " bases; a primer has " +
                              std::to_string(kShortestPrimer) + " to " + std::to_string(kLongestPrimer));
    }
    return primers;
}

int PAnalyzeCommand::Run(const PCliArguments& arguments, PCliStreams& streams)
{
    PCliSettings settings(arguments);
    const std::vector<PTemplateReader::Record> records = ReadPrimers(arguments, streams);
    // Without --template both strands stay empty, and PlaceOn then puts each primer at 0.
    PDesignSource source;
    if (const std::optional<std::string> path = arguments.Value("--template"))
        source.sequence = PTemplateReader::Read(*path, streams.in).front().letters;
    // Must come before the source is moved into the document below.
    source.antisense = PSequenceAlphabet::Complement(source.sequence, false);
    PStreamMessages messages(streams.err, "vantiro analyze");
    PHeadlessDesignHost host(nullptr);
    PPrimerDesignDoc document(std::move(source), settings.Preferences(), host, messages);

    // Three or more primers are not paired up: each is analysed alone, as one is.
    const bool pair = records.size() == 2;
    std::vector<std::unique_ptr<PCPrimer>> primers;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const std::string& letters = records[index].letters;
        const bool antisense = pair && index == 1;
        // An anti-sense primer is held as it lies along the template, 3' to 5'.
        const std::string along = antisense ? Reversed(letters) : letters;
        // The anti-sense primer is looked for in the anti-sense strand, reversed as that strand is
        // held, so that its position counts along the template like the sense primer's.
        const int position = PlaceOn(antisense ? document.GetWorkingAntisense() : document.GetWorkingSequence(), along);
        primers.push_back(std::make_unique<PCPrimer>(nullptr, RWCString(along), position, int16_t(antisense ? 0 : 1),
                                                     int16_t(1), int16_t(0)));
        // A lone primer is analysed as the Edit Primer window does (its own orientation), two as
        // the design window's pair (both orientations, by the pair).
        if (!pair)
            primers.back()->Analyze(document, 1);
    }
    // The pair is given bare pointers; the primers stay owned by the vector above, which is
    // declared first and so outlives the pair. Making the pair is what analyses its two primers,
    // so it has to come before the rows are written.
    std::unique_ptr<PPair> analysedPair = pair ? std::make_unique<PPair>(primers[0].get(), primers[1].get()) : nullptr;
    const bool unified = IsUnified();
    // The warnings go to the error stream, apart from the rows, and explain the dashes that the
    // refused primers show.
    if (unified)
        ReportRefusals(records, messages);
    PTableWriter table(streams.out,
                       arguments.Has("--json") ? PTableWriter::Form::kJsonLines : PTableWriter::Form::kTabSeparated,
                       Columns(pair, unified));
    NameConditionsIn(table, PAnalysisSettings::Current().GetConditions());
    for (std::size_t index = 0; index < records.size(); ++index) {
        std::vector<Cell> row = Cells(records[index].name, *primers[index], document, unified);
        if (analysedPair) {
            // The cells are the pair's, not the primer's, so both rows end alike.
            const std::vector<Cell> more = PairCells(*analysedPair, unified);
            row.insert(row.end(), more.begin(), more.end());
        }
        table.Write(row);
    }
    return kExitDone;
}

// Warns without stopping: a refused primer still gets its row, with its other figures. An empty
// refusal means that the alignment takes the oligo.
void PAnalyzeCommand::ReportRefusals(const std::vector<PTemplateReader::Record>& records, PStreamMessages& messages)
{
    for (const PTemplateReader::Record& record : records)
        if (const std::string refusal = AlignedStructureSearch::Refusal(record.letters); !refusal.empty())
            messages.Warning("primer " + record.name + ": " + refusal);
}

// Under the unified model an oligo the alignment cannot take has no structure figure.
bool PAnalyzeCommand::HasStructureFigures(const std::string& letters, bool unified)
{
    // Under any other model the letters are not checked at all.
    return !unified || ThermodynamicAlignment::Check(letters) == ThermodynamicAlignment::Refusal::none;
}

std::vector<Cell> PAnalyzeCommand::Cells(const std::string& name, const PCPrimer& primer,
                                         const PPrimerDesignDoc& document, bool unified)
{
    // The flag beside each text is false for the name and the sequence and true for the figures,
    // even where a figure may read "--".
    std::vector<Cell> row = {{name, false},
                             {primer.GetSequence().str(), false},
                             {std::to_string(primer.GetSequence().length()), true},
                             {primer.FormattedRating(), true},
                             {primer.FormattedTm("%.1f"), true},
                             {PNumberText::Of("%.1f", double(primer.GetGcPercent())), true},
                             {PNumberText::Of("%.1f", double(primer.GetFreeEnergy())), true},
                             {PPrimerFigures::ThreePrimeStability(primer, document), true},
                             {PNumberText::Of("%.1f", double(primer.GetMolecularWeight())), true},
                             {PNumberText::Of("%.1f", double(primer.GetNmolesPerOD())), true},
                             {PNumberText::Of("%.1f", double(primer.GetMicrogramsPerOD())), true},
                             {PNumberText::Of("%g", double(primer.GetDegeneracy())), true}};
    // One check serves all three kinds: a refused oligo gets dashes for each of them, and its
    // lists are not read.
    const bool figured = HasStructureFigures(primer.GetSequence().str(), unified);
    for (const RWSortedVector* list : {primer.GetHairpins(), primer.GetDimers(), primer.GetFalsePrimingSites()}) {
        const std::vector<Cell> more = figured ? StructureCells(list, unified) : NoFigureCells();
        row.insert(row.end(), more.begin(), more.end());
    }
    return row;
}

std::vector<Cell> PAnalyzeCommand::PairCells(const PPair& pair, bool unified)
{
    std::vector<Cell> row = {{pair.FormattedRating(), true}};
    // A cross dimer needs both oligos, so one refused primer is enough to blank its cells; the
    // pair's rating is written all the same.
    const bool figured = HasStructureFigures(pair.GetSense()->GetSequence().str(), unified) &&
                         HasStructureFigures(pair.GetAntisense()->GetSequence().str(), unified);
    const std::vector<Cell> dimers = figured ? StructureCells(pair.GetCrossDimers(), unified) : NoFigureCells();
    row.insert(row.end(), dimers.begin(), dimers.end());
    return row;
}
