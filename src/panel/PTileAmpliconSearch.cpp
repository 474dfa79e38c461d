/*
 * Chooses the primer pair for one amplicon at a time by running the pair search over a short
 * stretch of the reference, and keeps the pools' dimer and site records in step with the caller's
 * design. A search goes from Find or FindReaching through FindAmong and Search, where Vetoes and
 * Passes thin out single primers, to Choose, which judges whole pairs. Finding a pair changes no
 * pool membership: the caller puts it in the design and then calls Placed or Replaced. The
 * withdrawing and rejoining methods read primers out of the design, so it must still hold, or hold
 * again, the amplicons concerned.
 */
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

// The string has one letter for each base, so an index into it is a 0-based reference position and
// OpenStretch can cut it by offset.
std::string CodedLetters(const PTileReference& reference, double threshold)
{
    std::string letters(std::size_t(reference.GetLength()), 'N');
    for (int32_t position = 0; position < reference.GetLength(); ++position)
        letters[std::size_t(position)] = reference.LetterAt(position, threshold);
    return letters;
}

// Added to a start, this gives an exclusive end: a primer of 20 letters starting at 100 ends at
// 120.
int32_t LengthOf(const PCPrimer& primer)
{
    return int32_t(primer.GetSequence().length());
}

}  // namespace

// The request, reference and preferences are kept by reference and must outlive the search.
PTileAmpliconSearch::PTileAmpliconSearch(const PTileRequest& request, const PTileReference& reference,
                                         const PPreferences& preferences, const AnalysisConditions& conditions)
    : itsRequest(request),
      itsReference(reference),
      itsCheck(reference, request.variationThreshold, request.threePrimeBases, request.maxDegeneracy),
      itsDimers(request.pools, conditions),
      itsSites(reference, request.pools, request.LongestAmplicon()),
      itsPreferences(preferences),
      itsCoded(CodedLetters(reference, request.variationThreshold))
{
    // This document over the whole reference lives only until the constructor ends; it is built
    // for the one Tm that CriteriaAt hands to every level.
    PDesignSource source;
    source.sequence = itsCoded;
    source.antisense = PSequenceAlphabet::Complement(itsCoded, false);
    const PPrimerDesignDoc whole(std::move(source), preferences, itsHost, itsHost);
    itsReferenceTm = whole.CalcReferenceTm(request.criteria.primerLength);
}

PTileAmpliconSearch::~PTileAmpliconSearch() = default;

// Each call starts from a fresh copy of the request's criteria, so a level never builds on the
// settings of the level before it.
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

// Cuts out what an amplicon starting in the window could cover and sets the ranges in the
// stretch's own coordinates. With starts from 1000 to 1050, amplicons of 300 to 400 and primers of
// up to 30, the stretch is 1000 to 1450, unless the reference ends sooner.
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
    // The sense range must hold the whole of a longest primer at the latest start: in the example,
    // start 50 and 30 letters give a last base of 79.
    stretch.document->SetSenseRange(0, std::min(last, latest + longestPrimer - 1));
    // The shortest amplicon from the stretch's first base ends at base 299, so a right primer of
    // 30 letters cannot begin before 270. The maximum keeps the range from going negative when
    // primers are longer than the shortest amplicon.
    stretch.document->SetAntisenseRange(std::max(0, itsRequest.ShortestAmplicon() - longestPrimer), last);
    stretch.document->SetProductRange(itsRequest.ShortestAmplicon(), itsRequest.LongestAmplicon());
    return stretch;
}

// Tries three pairings in falling order of preference, all sharing one stretch and one reason. The
// verdicts in itsPasses hold across them, as they do not depend on the reach. The last pairing is
// there for the reason, but a pair that fits in it is still returned.
PTileAmpliconSearch::Outcome PTileAmpliconSearch::Find(const Window& window, int pool,
                                                       const std::vector<PTilePoolSites::Pair>& passedOver)
{
    BeginFind();
    // Opened only when needed.
    Stretch stretch;
    PTileDesign::GapReason reason = PTileDesign::GapReason::kNoPrimerPasses;
    // The pairs that pass and reach first; the pairs of every primer last, for the reason.
    for (const Pairing& pairing :
         {Pairing{window, pool, true, true, &passedOver}, Pairing{window, pool, true, false, &passedOver},
          Pairing{window, pool, false, false, &passedOver}}) {
        Outcome outcome = FindAmong(stretch, pairing, reason);
        if (outcome.found)
            return outcome;
    }
    // The pairs are refused for dimers before products are looked for, so a reason of dimers
    // may hide products that would keep the window out whatever the dimers.
    if (reason == PTileDesign::GapReason::kDimerConflicts && ProductsKeepAStrandOut())
        reason = PTileDesign::GapReason::kPoolProducts;
    return Outcome{std::nullopt, reason};
}

// The key of itsPasses names neither the pool nor the primers to keep clear, and the pools change
// between searches, so a verdict kept from an earlier search could be wrong for this one.
void PTileAmpliconSearch::BeginFind()
{
    itsPasses.clear();
    itsAnySuited = {};
    itsAnyFreeOfProducts = {};
}

// The first flag of each strand matters: without it, a strand on which no suitable primer was
// judged would be put down to products.
bool PTileAmpliconSearch::ProductsKeepAStrandOut() const
{
    return (itsAnySuited[0] && !itsAnyFreeOfProducts[0]) || (itsAnySuited[1] && !itsAnyFreeOfProducts[1]);
}

// Goes through all levels for pairs that leave the reference ahead clear before taking any that do
// not, so a clear pair at the loosest level wins over an unclear one at the strictest.
PTileAmpliconSearch::Outcome PTileAmpliconSearch::FindAmong(Stretch& stretch, const Pairing& pairing,
                                                            PTileDesign::GapReason& reason)
{
    // Each level searched only when needed.
    std::vector<Listing> listings;
    for (const bool clear : {true, false}) {
        for (int level = 0; level < StringencyPresetTable::kLevels; ++level) {
            // The index of a listing is its level. The second round finds every level already
            // listed and only chooses again, without another search.
            if (std::size_t(level) == listings.size()) {
                if (!stretch.document)
                    stretch = OpenStretch(pairing.window);
                listings.push_back(Search(stretch, pairing, level));
            }
            Outcome outcome = Choose(listings[std::size_t(level)], pairing, level, clear, reason);
            if (outcome.found)
                return outcome;
        }
    }
    // This empty outcome carries the default reason; callers must read the one gathered in
    // `reason`.
    return {};
}

// Runs only the strictest of Find's pairings, with the primers to keep clear added, and does not
// fall back to pairs that stop short of the reach.
PTileAmpliconSearch::Outcome PTileAmpliconSearch::FindReaching(const Window& window, int pool,
                                                               const std::vector<PTilePoolSites::Pair>& passedOver,
                                                               const KeptClear& keptClear)
{
    BeginFind();
    Stretch stretch;
    PTileDesign::GapReason reason = PTileDesign::GapReason::kNoPrimerPasses;
    Outcome outcome = FindAmong(stretch, Pairing{window, pool, true, true, &passedOver, &keptClear}, reason);
    // Needed because an outcome without a pair comes back from FindAmong with the default reason.
    outcome.reason = reason;
    return outcome;
}

// Filling itsPoolVerdicts switches on the recording in Passes, and resetting it switches it off
// for later searches. Find stops at the first pair it can take, so the verdicts cover the primers
// judged up to then.
std::array<PTileAmpliconSearch::PoolVerdicts, 2> PTileAmpliconSearch::VerdictsOfPool(const Window& window, int pool)
{
    itsPoolVerdicts = std::array<PoolVerdicts, 2>();
    Find(window, pool);
    std::array<PoolVerdicts, 2> verdicts = std::move(*itsPoolVerdicts);
    itsPoolVerdicts.reset();
    return verdicts;
}

std::optional<PTileDesign::GapReason> PTileAmpliconSearch::WhyNoneReaches(const Window& window)
{
    const std::vector<PTilePoolSites::Pair> passedOver;
    // The pool number has no effect here: the primers are not judged and Choose is not called, so
    // neither the pool nor the passed-over pairs are consulted.
    const Pairing pairing{window, 1, false, true, &passedOver};
    const Stretch stretch = OpenStretch(window);
    bool variable = false;
    for (int level = 0; level < StringencyPresetTable::kLevels; ++level) {
        const Listing listing = Search(stretch, pairing, level);
        if (!listing.suited.empty())
            return std::nullopt;
        // An unsuited pair at any level is enough: it met that level's criteria and failed only
        // the check against the genomes.
        variable = variable || listing.unsuitedAfter.has_value();
    }
    return variable ? PTileDesign::GapReason::kOnlyVariablePositions : PTileDesign::GapReason::kNoPrimerPasses;
}

std::vector<long> PTileAmpliconSearch::DimerBlockers(int pool, const std::string& primer)
{
    return itsDimers.Blockers(pool, primer, itsRequest.dimerThreshold);
}

std::optional<std::vector<PTilePoolSites::Owner>> PTileAmpliconSearch::ProductBlockers(int pool,
                                                                                       const std::string& primer)
{
    return itsSites.StrayProductMakers(pool, primer);
}

std::vector<PTilePoolSites::Owner> PTileAmpliconSearch::ProductMakers(int pool, const std::string& primer)
{
    return itsSites.ProductMakers(pool, primer);
}

// Call this while the design still holds the outgoing amplicon at `place`, since its sequences and
// primer places are read from there. A place out of range throws.
void PTileAmpliconSearch::WithdrawOne(const PTileDesign& design, std::size_t place)
{
    const PTileDesign::Amplicon& amplicon = design.GetAmplicons().at(place);
    itsSites.Remove(amplicon.pool, PairOf(design, amplicon));
    itsDimers.Withdraw(amplicon.pool, {long(amplicon.left), long(amplicon.right)});
}

// The design must already hold the new pair at `place`. Only places are passed to AddJudged, no
// letters or pool, so this belongs directly after the search that chose the pair.
void PTileAmpliconSearch::Replaced(const PTileDesign& design, std::size_t place)
{
    const PTileDesign::Amplicon& amplicon = design.GetAmplicons().at(place);
    itsDimers.AddJudged({long(amplicon.left), long(amplicon.right)});
    itsSites.Add(amplicon.pool, PairOf(design, amplicon));
}

void PTileAmpliconSearch::RejoinOne(const PTileDesign& design, std::size_t place, PTilePoolDimers::State dimers)
{
    const PTileDesign::Amplicon& amplicon = design.GetAmplicons().at(place);
    itsSites.Add(amplicon.pool, PairOf(design, amplicon));
    itsDimers.Restore(std::move(dimers));
}

// The design must already end with the new amplicon; on an empty design back() would be undefined.
void PTileAmpliconSearch::Placed(const PTileDesign& design)
{
    const PTileDesign::Amplicon& placed = design.GetAmplicons().back();
    itsDimers.AddJudged({long(placed.left), long(placed.right)});
    itsSites.Add(placed.pool, PairOf(design, placed));
}

void PTileAmpliconSearch::Withdraw(const PTileDesign& design, std::size_t first, const PTilePoolDimers::Mark& dimers)
{
    LeaveSites(design, first);
    itsDimers.RollBackTo(dimers);
}

// The dimer records go first because they can refuse. Taking the sites out before that would leave
// the two records disagreeing when false is returned.
bool PTileAmpliconSearch::WithdrawFrom(const PTileDesign& design, const PTileDesign::Mark& mark)
{
    if (!itsDimers.LeaveFrom(long(mark.primers)))
        return false;
    LeaveSites(design, mark.amplicons);
    return true;
}

// With five amplicons and `first` 3, places 3 and 4 leave; with `first` 5 nothing happens.
void PTileAmpliconSearch::LeaveSites(const PTileDesign& design, std::size_t first)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    for (std::size_t place = first; place < amplicons.size(); ++place)
        itsSites.Remove(amplicons[place].pool, PairOf(design, amplicons[place]));
}

// The sites are added again one by one from the design, while the dimers are put back whole from
// the saved state.
void PTileAmpliconSearch::Rejoin(const PTileDesign& design, std::size_t first, PTilePoolDimers::State dimers)
{
    const std::vector<PTileDesign::Amplicon>& amplicons = design.GetAmplicons();
    for (std::size_t place = first; place < amplicons.size(); ++place)
        itsSites.Add(amplicons[place].pool, PairOf(design, amplicons[place]));
    itsDimers.Restore(std::move(dimers));
}

// Runs one level's search and turns its pairs into reference coordinates. The results are copied
// out, since the engine is gone on return while FindAmong keeps the listing for its second round.
PTileAmpliconSearch::Listing PTileAmpliconSearch::Search(const Stretch& stretch, const Pairing& pairing, int level)
{
    PHeadlessSearchProgress progress;
    PSearchEngine engine(*stretch.document, CriteriaAt(level), progress);
    // The veto has to be in place before Run, so that refused primers are left out of the pairing
    // itself.
    engine.VetoPrimers(
        [this, &stretch, &pairing](const PCPrimer& primer) { return Vetoes(primer, stretch.offset, pairing); });
    engine.Run();
    const PSearchResults& results = engine.GetResults();
    Listing listing;
    if (!results.pairs)
        return listing;
    for (RWCollectable* item : *results.pairs) {
        const auto* pair = static_cast<const PPair*>(item);
        if (!Suits(*pair, stretch.offset)) {
            // Only the first unsuited pair is marked: for suited, suited, unsuited, suited, three
            // pairs are listed and the mark is 2.
            if (!listing.unsuitedAfter)
                listing.unsuitedAfter = listing.suited.size();
            continue;
        }
        Found found{{}, MakePrimer(*pair->GetSense(), stretch.offset), MakePrimer(*pair->GetAntisense(), stretch.offset)};
        found.amplicon.start = found.left.start;
        found.amplicon.end = found.right.end;
        found.amplicon.offTargets = results.offTargetsCounted ? pair->GetOffTargetProducts() : 0;
        listing.suited.push_back(std::move(found));
    }
    return listing;
}

// Position limits come before the judging, so primers outside the window never reach the flags and
// verdicts of Passes. With covered 900, reach 1300 and endsBefore 1500, a right primer may end
// from 901 to 1499, or from 1300 where the reach is asked.
bool PTileAmpliconSearch::Vetoes(const PCPrimer& primer, int32_t offset, const Pairing& pairing)
{
    const int32_t start = offset + primer.GetPosition();
    const bool forward = primer.GetStrand() != 0;
    const Window& window = pairing.window;
    const int32_t end = start + LengthOf(primer);
    if (forward ? start < window.earliest || start > window.latest
                : end <= window.covered || end >= window.endsBefore || (pairing.reaches && end < window.reach))
        return true;
    return pairing.judgesPrimers && !Passes(primer, offset, pairing);
}

bool PTileAmpliconSearch::Passes(const PCPrimer& primer, int32_t offset, const Pairing& pairing)
{
    const int pool = pairing.pool;
    const int32_t start = offset + primer.GetPosition();
    const bool forward = primer.GetStrand() != 0;
    // The entry starts as false, so the early returns below leave a refusal on record without
    // setting it.
    const auto [known, added] = itsPasses.try_emplace({forward, start, LengthOf(primer)}, false);
    if (!added)
        return known->second;
    const std::string letters = primer.GetSequence().str();
    if (itsCheck.Check(start, start + LengthOf(primer), forward) != PTilePrimerCheck::Verdict::kPasses)
        return false;
    // A primer that would keep most of them out again leaves the stuck window as it was; one
    // clear of all is rarely found.
    const auto keptOut = [&](const std::string& kept) {
        return pairing.keptClear->byProducts ? itsSites.MakeProductTogether(kept, letters)
                                             : itsDimers.FreeEnergy(kept, letters) < itsRequest.dimerThreshold;
    };
    if (pairing.keptClear) {
        const std::vector<std::string>& kept = pairing.keptClear->primers;
        // Exactly half is allowed: of four primers, two conflicts give 4 > 4 and pass, three give
        // 6 > 4 and refuse. An empty list refuses nothing.
        if (2 * std::count_if(kept.begin(), kept.end(), keptOut) > std::ssize(kept))
            return false;
    }
    const bool fitsDimers = itsDimers.Fits(pool, {letters}, itsRequest.dimerThreshold);
    const std::size_t strand = forward ? 0 : 1;
    itsAnySuited[strand] = true;
    // The verdicts name the primers refused for dimers alone, and a strand is put down to products
    // only where each of its primers makes one: both ask about the sites either way.
    const bool asksSites = fitsDimers || itsPoolVerdicts || !itsAnyFreeOfProducts[strand];
    // False can also mean the sites were not asked. That does no harm: the primer has then failed
    // on dimers already, and its strand is already known to have one free of products.
    const bool fitsSites = asksSites && itsSites.MayFit(pool, letters);
    itsAnyFreeOfProducts[strand] = itsAnyFreeOfProducts[strand] || fitsSites;
    known->second = fitsDimers && fitsSites;
    // A primer that fails on both dimers and products goes into neither list, as lifting one
    // conflict alone would not let it in.
    if (itsPoolVerdicts) {
        PoolVerdicts& verdicts = (*itsPoolVerdicts)[strand];
        if (known->second)
            verdicts.anyFits = true;
        else if (fitsSites)
            verdicts.refused.push_back(letters);
        else if (fitsDimers)
            verdicts.makingProducts.push_back(letters);
    }
    return known->second;
}

PTileAmpliconSearch::Outcome PTileAmpliconSearch::Choose(const Listing& listing, const Pairing& pairing, int level,
                                                         bool clear, PTileDesign::GapReason& reason)
{
    const int pool = pairing.pool;
    const std::vector<PTilePoolSites::Pair>& passedOver = *pairing.passedOver;
    // Takes note of an unsuited pair once the choice has gone past its rank. It only replaces the
    // initial reason, so a dimer or product refusal already noted stays.
    const auto passUnsuited = [&](std::size_t place) {
        if (listing.unsuitedAfter == place && reason == PTileDesign::GapReason::kNoPrimerPasses)
            reason = PTileDesign::GapReason::kOnlyVariablePositions;
    };
    std::vector<std::string> primers;
    for (const Found& found : listing.suited) {
        primers.push_back(found.left.sequence);
        primers.push_back(found.right.sequence);
    }
    // The whole listing is handed over in one batch before the loop asks about single pairs.
    itsSites.Learn(primers);
    for (std::size_t place = 0; place < listing.suited.size(); ++place) {
        passUnsuited(place);
        const Found& found = listing.suited[place];
        // Pairs skipped here leave the reason alone; those of the other clearness get their turn
        // in the other round.
        if (std::find(passedOver.begin(), passedOver.end(), PairOf(found)) != passedOver.end() ||
            itsSites.LeavesAheadClear(PairOf(found)) != clear)
            continue;
        // Each refusal overwrites the reason, so the last one refused decides it. A pair failing
        // both checks counts as dimers, which Find may correct afterwards.
        if (!itsDimers.Fits(pool, {found.left.sequence, found.right.sequence}, itsRequest.dimerThreshold)) {
            reason = PTileDesign::GapReason::kDimerConflicts;
            continue;
        }
        if (!itsSites.Fits(pool, PairOf(found))) {
            reason = PTileDesign::GapReason::kPoolProducts;
            continue;
        }
        // A copy is needed because the listing is const and may be gone through again; pool and
        // level are known only now.
        Found chosen = found;
        chosen.amplicon.pool = pool;
        chosen.amplicon.stringency = level;
        return Outcome{std::move(chosen), reason};
    }
    // Catches an unsuited pair ranked after the last suited one, or a listing with no suited pair
    // at all, where the mark and the size are both 0.
    passUnsuited(listing.suited.size());
    return {};
}

PTilePoolSites::Pair PTileAmpliconSearch::PairOf(const Found& found)
{
    return {found.left.sequence, found.right.sequence, found.amplicon.start, found.amplicon.end};
}

// The amplicon's left and right are indexes into the design's primers, so it must belong to this
// design as it stands.
PTilePoolSites::Pair PTileAmpliconSearch::PairOf(const PTileDesign& design, const PTileDesign::Amplicon& amplicon)
{
    const std::vector<PTileDesign::Primer>& primers = design.GetPrimers();
    return {primers[amplicon.left].sequence, primers[amplicon.right].sequence, amplicon.start, amplicon.end};
}

// Passes makes the same check on judged primers, but the pairings that do not judge them rely on
// this one. Both primers have to pass.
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
    // A withheld rating leaves the field at its default instead of copying a value.
    if (!primer.IsRatingWithheld())
        made.rating = primer.GetRating();
    return made;
}
