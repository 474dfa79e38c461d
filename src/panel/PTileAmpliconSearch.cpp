#include "panel/PTileAmpliconSearch.h"

#include "panel/PTileReference.h"
#include "panel/PTileRequest.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PDesignSource.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchEngine.h"
#include "search/StringencyPresetTable.h"
#include "store/PSequenceAlphabet.h"

#include <algorithm>
#include <limits>

namespace {

std::string CodedLetters(const PTileReference& reference, double threshold)
{
    std::string letters(std::size_t(reference.GetLength()), 'N');
    for (int32_t position = 0; position < reference.GetLength(); ++position)
        letters[std::size_t(position)] = reference.LetterAt(position, threshold);
    return letters;
}

// Where a primer was looked at by no Find.
constexpr std::size_t kNoFind = std::numeric_limits<std::size_t>::max();

int32_t LengthOf(const PCPrimer& primer)
{
    return int32_t(primer.GetSequence().length());
}

}  // namespace

PTileAmpliconSearch::PTileAmpliconSearch(const PTileRequest& request, const PTileReference& reference,
                                         const PPreferences& preferences, const AnalysisConditions& conditions)
    : itsRequest(request),
      itsReference(reference),
      itsCheck(reference, request.variationThreshold, request.threePrimeBases, request.maxDegeneracy),
      itsDimers(request.pools, conditions),
      itsPreferences(preferences),
      itsCoded(CodedLetters(reference, request.variationThreshold))
{
    PDesignSource source;
    source.sequence = itsCoded;
    source.antisense = PSequenceAlphabet::Complement(itsCoded, false);
    const PPrimerDesignDoc whole(std::move(source), preferences, itsHost, itsHost);
    itsReferenceTm = whole.CalcReferenceTm(request.criteria.primerLength);
}

PTileAmpliconSearch::~PTileAmpliconSearch() = default;

std::unique_ptr<PSearchCriteria> PTileAmpliconSearch::CriteriaAt(int level) const
{
    auto criteria = std::make_unique<PSearchCriteria>(itsRequest.criteria);
    criteria->searchFor = PSearchCriteria::kPcrPrimers;
    criteria->searchType = PSearchCriteria::kPairs;
    criteria->ApplyStringencyAt(level, itsReferenceTm);
    // Each level runs as a manual pass: one pair that suits the panel ends the relaxation.
    criteria->searchMode = PSearchCriteria::kManual;
    criteria->stringency = level;
    return criteria;
}

PTileAmpliconSearch::Stretch PTileAmpliconSearch::OpenStretch(const Window& window)
{
    const int32_t end = std::min(itsReference.GetLength(), window.latest + itsRequest.LongestAmplicon());
    Stretch stretch;
    stretch.offset = window.earliest;
    PDesignSource source;
    source.sequence = itsCoded.substr(std::size_t(stretch.offset), std::size_t(end - stretch.offset));
    source.antisense = PSequenceAlphabet::Complement(source.sequence, false);
    source.name = itsReference.GetName();
    stretch.document = std::make_unique<PPrimerDesignDoc>(std::move(source), itsPreferences, itsHost, itsHost);
    stretch.document->MakeCurrentPair(0, 0);
    const int32_t last = end - stretch.offset - 1;
    const int32_t longestPrimer = itsRequest.criteria.LongestLength();
    const int32_t latest = window.latest - stretch.offset;
    stretch.document->SetSenseRange(0, std::min(last, latest + longestPrimer - 1));
    stretch.document->SetAntisenseRange(std::max(0, itsRequest.ShortestAmplicon() - longestPrimer), last);
    stretch.document->SetProductRange(itsRequest.ShortestAmplicon(), itsRequest.LongestAmplicon());
    return stretch;
}

PTileAmpliconSearch::Outcome PTileAmpliconSearch::Find(const Window& window, int pool)
{
    // Opened only when a level was not searched before.
    Stretch stretch;
    PTileDesign::GapReason reason = PTileDesign::GapReason::kNoPrimerPasses;
    Outcome outcome;
    for (int level = 0; level < StringencyPresetTable::kLevels && !outcome.found; ++level)
        outcome = Choose(ListingOf(window, level, stretch), pool, level, reason);
    outcome.reason = reason;
    ++itsFinds;
    return outcome;
}

std::size_t PTileAmpliconSearch::Ban(const std::set<std::string>& primers)
{
    std::size_t first = itsFinds;
    for (const std::string& primer : primers) {
        const std::uint32_t id = IdOf(primer);
        itsBanned[id] = true;
        first = std::min(first, itsFirstFind[id]);
    }
    return first;
}

void PTileAmpliconSearch::RewindTo(std::size_t find, std::size_t primers)
{
    while (!itsExamined.empty() && itsFirstFind[itsExamined.back()] >= find) {
        itsFirstFind[itsExamined.back()] = kNoFind;
        itsExamined.pop_back();
    }
    itsFinds = find;
    itsDimers.KeepBefore(primers);
}

std::uint32_t PTileAmpliconSearch::IdOf(const std::string& primer)
{
    const auto [known, added] = itsIds.try_emplace(primer, std::uint32_t(itsBanned.size()));
    if (added) {
        itsBanned.push_back(false);
        itsFirstFind.push_back(kNoFind);
    }
    return known->second;
}

void PTileAmpliconSearch::Examine(const Candidate& candidate)
{
    for (const std::uint32_t id : candidate.ids) {
        if (itsFirstFind[id] == kNoFind) {
            itsFirstFind[id] = itsFinds;
            itsExamined.push_back(id);
        }
    }
}

bool PTileAmpliconSearch::IsBanned(const Candidate& candidate) const
{
    return itsBanned[candidate.ids[0]] || itsBanned[candidate.ids[1]];
}

const PTileAmpliconSearch::Listing& PTileAmpliconSearch::ListingOf(const Window& window, int level, Stretch& stretch)
{
    const ListingKey key{window.earliest, window.latest, level};
    if (const auto listed = itsListings.find(key); listed != itsListings.end())
        return listed->second;
    if (!stretch.document)
        stretch = OpenStretch(window);
    return itsListings.emplace(key, Search(stretch, window, level)).first->second;
}

PTileAmpliconSearch::Listing PTileAmpliconSearch::Search(const Stretch& stretch, const Window& window, int level)
{
    PHeadlessSearchProgress progress;
    PSearchEngine engine(*stretch.document, CriteriaAt(level), progress);
    engine.Run();
    const PSearchResults& results = engine.GetResults();
    Listing listing;
    if (!results.pairs)
        return listing;
    for (RWCollectable* item : *results.pairs) {
        const auto* pair = static_cast<const PPair*>(item);
        const int32_t senseStart = stretch.offset + pair->GetSense()->GetPosition();
        if (senseStart < window.earliest || senseStart > window.latest)
            continue;
        if (!Suits(*pair, stretch.offset)) {
            if (!listing.unsuitedAfter)
                listing.unsuitedAfter = listing.suited.size();
            continue;
        }
        Found found{{}, MakePrimer(*pair->GetSense(), stretch.offset), MakePrimer(*pair->GetAntisense(), stretch.offset)};
        found.amplicon.start = found.left.start;
        found.amplicon.end = found.right.end;
        found.amplicon.offTargets = results.offTargetsCounted ? pair->GetOffTargetProducts() : 0;
        const std::array<std::uint32_t, 2> ids{IdOf(found.left.sequence), IdOf(found.right.sequence)};
        listing.suited.push_back({std::move(found), ids});
    }
    return listing;
}

PTileAmpliconSearch::Outcome PTileAmpliconSearch::Choose(const Listing& listing, int pool, int level,
                                                         PTileDesign::GapReason& reason)
{
    const auto passUnsuited = [&](std::size_t place) {
        if (listing.unsuitedAfter == place && reason == PTileDesign::GapReason::kNoPrimerPasses)
            reason = PTileDesign::GapReason::kOnlyVariablePositions;
    };
    for (std::size_t place = 0; place < listing.suited.size(); ++place) {
        passUnsuited(place);
        const Candidate& candidate = listing.suited[place];
        Examine(candidate);
        if (IsBanned(candidate)) {
            reason = PTileDesign::GapReason::kPoolProducts;
            continue;
        }
        const Found& found = candidate.found;
        if (!itsDimers.Fits(pool, {found.left.sequence, found.right.sequence}, itsRequest.dimerThreshold)) {
            reason = PTileDesign::GapReason::kDimerConflicts;
            continue;
        }
        Found chosen = found;
        chosen.amplicon.pool = pool;
        chosen.amplicon.stringency = level;
        return Outcome{std::move(chosen), reason};
    }
    passUnsuited(listing.suited.size());
    return {};
}

bool PTileAmpliconSearch::Suits(const PPair& pair, int32_t offset) const
{
    const PCPrimer& sense = *pair.GetSense();
    const PCPrimer& antisense = *pair.GetAntisense();
    const int32_t senseStart = offset + sense.GetPosition();
    const int32_t antisenseStart = offset + antisense.GetPosition();
    return itsCheck.Check(senseStart, senseStart + LengthOf(sense), true) == PTilePrimerCheck::Verdict::kPasses &&
           itsCheck.Check(antisenseStart, antisenseStart + LengthOf(antisense), false) ==
               PTilePrimerCheck::Verdict::kPasses;
}

PTileDesign::Primer PTileAmpliconSearch::MakePrimer(const PCPrimer& primer, int32_t offset) const
{
    PTileDesign::Primer made;
    made.sequence = primer.GetSequence().str();
    made.start = offset + primer.GetPosition();
    made.end = made.start + LengthOf(primer);
    made.forward = primer.GetStrand() != 0;
    made.tm = primer.GetTm();
    made.gcPercent = primer.GetGcPercent();
    made.freeEnergy = primer.GetFreeEnergy();
    made.degeneracy = primer.GetDegeneracy();
    made.rating = primer.GetRating();
    return made;
}
