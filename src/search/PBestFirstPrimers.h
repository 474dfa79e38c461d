#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/RatingWeights.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PAnalysisDocument;
class PCandidateList;
class PCPrimer;

// The survivors of one strand made into primers and handed out best rated first, ties in the
// order they survived, as the search's sorted list holds them; each is analysed only when the
// order reaches it. Under the unified model the cheap ceiling of its self dimer, then its hairpin,
// then its self dimer, bound its rating from above before its false priming sites complete it,
// so that a pair search rates little more than the primers its pairs take. Survivors of the
// cheap steps alone may come with the judge of the costly ones, asked only of the candidates the
// order reaches: those it rejects are dropped, as the steps would have dropped them, so the
// primers handed out are the same, in the same order.
class PBestFirstPrimers {
public:
    // Whether the candidate at start of length passes the steps still to judge.
    using Admits = std::function<bool(int32_t start, int32_t length)>;

    // document: the open design document the primers are analysed against; none rates them 0.
    // admits: none when every survivor has passed them all.
    PBestFirstPrimers(const PCandidateList& survivors, std::string_view text, bool isSense,
                      const PAnalysisDocument* document, Admits admits = {});
    ~PBestFirstPrimers();
    PBestFirstPrimers(const PBestFirstPrimers&) = delete;
    PBestFirstPrimers& operator=(const PBestFirstPrimers&) = delete;

    // Whether the caller takes the primer at start of length.
    using Takes = std::function<bool(int32_t start, int32_t length)>;

    // Hands the primers that takes answers true for to visit, analysed, best first, until visit
    // answers false.
    void Visit(const Takes& takes, const std::function<bool(PCPrimer&)>& visit);
    // The primers analysed so far, in the order they survived, to the caller; the others go.
    std::vector<PCPrimer*> ReleaseAnalysed();

    // One candidate at a time, for a caller that orders them by more than their ratings. A
    // candidate's index is its place among the survivors.
    std::vector<std::size_t> Taken(const Takes& takes) const;
    // Takes the candidate one stage on: bounded closer, judged, or analysed.
    void Step(std::size_t index);
    bool IsDropped(std::size_t index) const;
    bool IsAdmitted(std::size_t index) const;
    bool IsAnalysed(std::size_t index) const;
    // The most the rating can be; the rating once analysed.
    int64_t Ceiling(std::size_t index) const { return itsCandidates[index].ceiling; }
    // Whether one analysed candidate comes after another in the order handed out.
    bool RanksBelow(std::size_t one, std::size_t other) const;
    // Once analysed.
    PCPrimer& Primer(std::size_t index) const { return *itsCandidates[index].primer; }
    // The primer made, its letters and Tm known, analysed or not.
    const PCPrimer& Unanalysed(std::size_t index);

private:
    // Made only once the candidate is analysed or asked for: most are bounded from their letters
    // alone.
    struct Candidate {
        std::unique_ptr<PCPrimer> primer;
        int32_t start = 0;
        int32_t length = 0;
        int stage = 0;
        // The rating less the penalties counted so far.
        int64_t running = 0;
        // The least the self dimer's penalty can be while it is not counted.
        int64_t dimerAtLeast = 0;
        // The most the rating can be; the rating once the primer is analysed.
        int64_t ceiling = 0;
    };

    void Refine(Candidate& candidate);
    // Admitted, or dropped where the judge rejects it.
    void Judge(Candidate& candidate);
    void Complete(Candidate& candidate);
    void Make(Candidate& candidate);
    // The candidate's letters 5' to 3', valid until the next call.
    std::string_view LettersOf(const Candidate& candidate);
    // The rating less the penalty of the most stable structure of a kind, before the floor of 0.
    int64_t Penalized(int64_t rating, std::optional<float> energy, float weight) const;

    std::vector<Candidate> itsCandidates;
    std::string_view itsText;
    bool itsIsSense;
    // An anti-sense candidate's letters, read backwards from the text.
    std::string itsLetters;
    const PAnalysisDocument* itsDocument;
    Admits itsAdmits;
    AnalysisConditions itsConditions;
    RatingWeights itsWeights;
    // The bounds hold only where every penalty takes from the rating.
    bool itsBounded = false;
};
