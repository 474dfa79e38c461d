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

namespace {

std::string CodedLetters(const PTileReference& reference, double threshold)
{
    std::string letters(std::size_t(reference.GetLength()), 'N');
    for (int32_t position = 0; position < reference.GetLength(); ++position)
        letters[std::size_t(position)] = reference.LetterAt(position, threshold);
    return letters;
}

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
    const Stretch stretch = OpenStretch(window);
    PTileDesign::GapReason reason = PTileDesign::GapReason::kNoPrimerPasses;
    for (int level = 0; level < StringencyPresetTable::kLevels; ++level) {
        Outcome outcome = Choose(stretch, window, pool, level, reason);
        if (outcome.found)
            return outcome;
    }
    return Outcome{std::nullopt, reason};
}

PTileAmpliconSearch::Outcome PTileAmpliconSearch::Choose(const Stretch& stretch, const Window& window, int pool,
                                                         int level, PTileDesign::GapReason& reason)
{
    PHeadlessSearchProgress progress;
    PSearchEngine engine(*stretch.document, CriteriaAt(level), progress);
    if (itsBackgrounds)
        engine.UseBackgrounds(*itsBackgrounds);
    engine.Run();
    const PSearchResults& results = engine.GetResults();
    if (!results.pairs)
        return {};
    for (RWCollectable* item : *results.pairs) {
        const auto* pair = static_cast<const PPair*>(item);
        if (!Suits(*pair, stretch.offset, window, reason))
            continue;
        Found found{{}, MakePrimer(*pair->GetSense(), stretch.offset), MakePrimer(*pair->GetAntisense(), stretch.offset)};
        found.amplicon.pool = pool;
        found.amplicon.start = found.left.start;
        found.amplicon.end = found.right.end;
        if (itsBanned.count(found.left.sequence) > 0 || itsBanned.count(found.right.sequence) > 0) {
            reason = PTileDesign::GapReason::kPoolProducts;
            continue;
        }
        if (!itsDimers.Fits(pool, {found.left.sequence, found.right.sequence}, itsRequest.dimerThreshold)) {
            reason = PTileDesign::GapReason::kDimerConflicts;
            continue;
        }
        found.amplicon.stringency = level;
        found.amplicon.offTargets = results.offTargetsCounted ? pair->GetOffTargetProducts() : 0;
        return Outcome{found, reason};
    }
    return {};
}

bool PTileAmpliconSearch::Suits(const PPair& pair, int32_t offset, const Window& window,
                                PTileDesign::GapReason& reason) const
{
    const PCPrimer& sense = *pair.GetSense();
    const PCPrimer& antisense = *pair.GetAntisense();
    const int32_t senseStart = offset + sense.GetPosition();
    const int32_t antisenseStart = offset + antisense.GetPosition();
    if (senseStart < window.earliest || senseStart > window.latest)
        return false;
    const PTilePrimerCheck::Verdict left = itsCheck.Check(senseStart, senseStart + LengthOf(sense), true);
    const PTilePrimerCheck::Verdict right =
        itsCheck.Check(antisenseStart, antisenseStart + LengthOf(antisense), false);
    if (left == PTilePrimerCheck::Verdict::kPasses && right == PTilePrimerCheck::Verdict::kPasses)
        return true;
    if (reason == PTileDesign::GapReason::kNoPrimerPasses)
        reason = PTileDesign::GapReason::kOnlyVariablePositions;
    return false;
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
