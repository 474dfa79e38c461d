/*
 * Runs the site search for the command line and writes one table row for each position found. Run
 * settles the arguments first, opens the model on the data folder, replaces the enzyme selection
 * if names were given, and then reads the input files. All records are in memory before the first
 * search, so an unreadable last file ends the run with no rows written. One model serves all the
 * records: each search is handed its hit and absent lists, and the hits are written out before the
 * next record is searched.
 */
#include "cli/PSitesCommand.h"

#include "cli/PCliSettings.h"
#include "cli/PCliStreams.h"
#include "cli/PExitStatus.h"
#include "cli/PTemplateReader.h"
#include "cli/PUsageError.h"
#include "common/PSeqNumbering.h"
#include "enzyme/PEnzyme.h"
#include "enzyme/PSiteAnalysisModel.h"
#include "platform/collect/RWOrdered.h"

#include <memory>
#include <set>
#include <sstream>

PCliArguments::Spec PSitesCommand::Options()
{
    return {{"--enzymes", PCliSettings::kHomeOption}, {"--motifs", "--json", "--help"}};
}

std::vector<std::string> PSitesCommand::Columns()
{
    return {"template", "kind", "name", "site", "position"};
}

void PSitesCommand::SelectEnzymes(PSiteAnalysisModel& model, const std::string& names)
{
    PEnzymeList& list = model.GetEnzymes();
    std::set<std::string> wanted;
    std::istringstream words(names);
    // The set folds repeats, so "A,B,A" asks for two enzymes. An empty piece, as in "A,,B", is
    // kept and looked up like any other name, while an empty argument yields no piece at all and
    // is refused just below.
    for (std::string name; std::getline(words, name, ',');)
        wanted.insert(name);
    if (wanted.empty())
        throw PUsageError("--enzymes names no enzyme");
    // In the table's order, as the analysis window's selection is.
    auto chosen = std::make_unique<RWOrdered>();
    // Each match is struck off the wanted names, so what remains after the loop is unknown to the
    // table. The comparison is exact, including case, and a second item of the same name is not
    // chosen.
    for (RWCollectable* item : *list.GetAllItems())
        if (wanted.erase(static_cast<const PEnzyme*>(item)->GetName().str()) != 0)
            chosen->insert(item);
    if (!wanted.empty())
        throw PUsageError("--enzymes: no enzyme \"" + *wanted.begin() + "\" in the enzyme table");
    PEnzymeList carrier(nullptr, chosen.release(), list.GetOccurrenceLimit());
    list.Change(PEnzymeList::changeSelection, carrier);
}

int PSitesCommand::Run(const PCliArguments& arguments, PCliStreams& streams)
{
    if (arguments.Operands().empty())
        throw PUsageError("no sequence file given");
    if (arguments.Has("--motifs") && arguments.Has("--enzymes"))
        throw PUsageError("--enzymes and --motifs exclude each other");
    const PCliSettings settings(arguments);
    RWCString error;
    std::unique_ptr<PSiteAnalysisModel> model = PSiteAnalysisModel::Open(RWCString(settings.DataFolder()), error);
    if (!model)
        throw PUsageError(settings.DataFolder() + ": " + error.str());
    if (const std::optional<std::string> names = arguments.Value("--enzymes"))
        SelectEnzymes(*model, *names);
    const PEnzymeList::Kind kind = arguments.Has("--motifs") ? PEnzymeList::motifs : PEnzymeList::enzymes;
    std::vector<PTemplateReader::Record> records;
    for (const std::string& path : arguments.Operands()) {
        std::vector<PTemplateReader::Record> read = PTemplateReader::Read(path, streams.in);
        records.insert(records.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    }
    PTableWriter table(streams.out,
                       arguments.Has("--json") ? PTableWriter::Form::kJsonLines : PTableWriter::Form::kTabSeparated,
                       Columns());
    const std::string kindName = kind == PEnzymeList::enzymes ? "enzyme" : "motif";
    for (const PTemplateReader::Record& record : records) {
        model->SetSequence(record.letters);
        const PSiteSearch::Outcome outcome = model->FindSites(record.letters, model->GetHits(kind), model->GetAbsent(kind),
                                                              0, kind, 0, true, nullptr);
        // The notice goes to the error stream, which keeps the table on the output stream free of
        // it.
        if (outcome.capped)
            streams.err << "vantiro sites: " << record.name << ": only the first " << PSiteSearch::maxPositions
                        << " sites of some " << kindName << "s are listed\n";
        for (const PEnzymeSites& hit : model->GetHits(kind))
            for (const std::int32_t position : hit.positions)
                table.Write({{record.name, false},
                             {kindName, false},
                             {hit.itemName, false},
                             {hit.itemSite, false},
                             {std::to_string(PSeqNumbering::NumberOf(1, position)), true}});
    }
    // The status covers the whole run: a record without sites passes silently as long as another
    // record gave a row.
    if (table.RowsWritten() > 0)
        return kExitDone;
    table.WriteHeaderIfNone();
    streams.err << "vantiro sites: No " << kindName << " sites found.\n";
    return kExitNoResult;
}
