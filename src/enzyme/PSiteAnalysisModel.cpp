#include "enzyme/PSiteAnalysisModel.h"

#include "enzyme/PEnzymeTableFile.h"

#include <utility>

std::unique_ptr<PSiteAnalysisModel> PSiteAnalysisModel::Open(const RWCString& dataFolder, RWCString& error)
{
    PEnzymeTableFile::Status status = PEnzymeTableFile::Status::Read;
    auto enzymes = PEnzymeTableFile::Read(dataFolder + PEnzymeTableFile::FileName(PEnzymeList::enzymes),
                                          PEnzymeList::enzymes, status, error);
    if (!enzymes)
        return nullptr;
    auto motifs = PEnzymeTableFile::Read(dataFolder + PEnzymeTableFile::FileName(PEnzymeList::motifs),
                                         PEnzymeList::motifs, status, error);
    if (!motifs)
        return nullptr;
    return std::unique_ptr<PSiteAnalysisModel>(
        new PSiteAnalysisModel(dataFolder, std::move(enzymes), std::move(motifs)));
}

PSiteAnalysisModel::PSiteAnalysisModel(RWCString dataFolder, std::unique_ptr<PEnzymeList> enzymes,
                                       std::unique_ptr<PEnzymeList> motifs)
    : dataFolder_(std::move(dataFolder)), enzymes_(std::move(enzymes)), motifs_(std::move(motifs))
{
}

PSiteSearch::Outcome PSiteAnalysisModel::FindSites(std::string_view text, std::vector<PEnzymeSites>& hits,
                                                   std::vector<std::string>& absent, std::int32_t offset,
                                                   PEnzymeList::Kind kind, std::int32_t maxSites, bool cutFromStart,
                                                   PSiteSearchProgress* progress)
{
    PSiteSearch::Result result =
        PSiteSearch::Run(*GetList(kind).GetSelectedItems(), text, offset, kind, maxSites, cutFromStart, progress);
    if (!result.outcome.complete) {
        searchComplete_ = 0;
        return result.outcome;
    }
    hits = std::move(result.hits);
    absent = std::move(result.absent);
    return result.outcome;
}

std::vector<PEnzymeSites>& PSiteAnalysisModel::GetHits(PEnzymeList::Kind kind)
{
    return kind == PEnzymeList::enzymes ? enzymeHits_ : motifHits_;
}

std::vector<std::string>& PSiteAnalysisModel::GetAbsent(PEnzymeList::Kind kind)
{
    return kind == PEnzymeList::enzymes ? nonCutters_ : absentMotifs_;
}

bool PSiteAnalysisModel::SaveTables(RWCString& error) const
{
    bool saved = true;
    for (const PEnzymeList* list : {enzymes_.get(), motifs_.get()}) {
        RWCString failure;
        if (!PEnzymeTableFile::Write(dataFolder_ + PEnzymeTableFile::FileName(list->GetKind()), *list, failure)) {
            error += (saved ? "" : "\n") + failure;
            saved = false;
        }
    }
    return saved;
}
