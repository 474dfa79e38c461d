#pragma once

#include "platform/collect/RWCString.h"
#include "platform/collect/RWCollectable.h"
#include "primer/PPrimerStructures.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class PAnalysisDocument;
class PPair;
class PStructure;
class RWOrdered;
class RWSortedVector;

// One oligonucleotide primer: strand, place on the template, letters,
// optional name, the figures computed from them and the three sorted
// lists of secondary structures that it owns. The constructors refuse
// more than 71 letters (PPrimerLengthError); reading a stored primer of
// more refuses it as damaged input (RWExternalErr).
class PCPrimer : public RWCollectable {
public:
    static constexpr RWClassID classId = 20603;

    PCPrimer();
    // The primer databases' form; computes the properties.
    PCPrimer(const RWCString* name, const RWCString& sequence, int position, std::int16_t strand, std::int16_t mark,
             std::int16_t carriedFlag);
    // Letters as they lie along the template read left to right: a sense
    // primer's 5' to 3', an anti-sense primer's 3' to 5'. An analyse flag
    // of 1 analyses the primer against the open design document.
    PCPrimer(const RWCString& sequence, int position, std::int16_t strand, std::int16_t carriedFlag,
             std::int16_t analyzeFlag);
    // The length letters of text from start; position = start.
    PCPrimer(int start, int length, std::string_view text, std::int16_t strand, std::int16_t carriedFlag,
             std::int16_t analyzeFlag);
    PCPrimer(const PCPrimer& other);
    PCPrimer& operator=(const PCPrimer& other);
    ~PCPrimer() override;

    RWCollectable* newSpecies() const override;
    RWCollectable* copy() const override;
    RWClassID isA() const override;
    int compareTo(const RWCollectable* other) const override;
    void saveGuts(RWvostream& stream) const override;
    void restoreGuts(RWvistream& stream) override;
    using RWCollectable::restoreGuts;
    using RWCollectable::saveGuts;

    static void SetSortByName(std::int16_t on);
    static void SetSortByCriterion(std::int16_t on);

    void CalcProperties();
    // Does nothing while the primer is analysed; clear the flag first to
    // analyse it again.
    void Analyze(const PAnalysisDocument& document, std::int16_t ownOrientationOnly);
    void CalcRating(const PAnalysisDocument& document);
    static int StructurePenalty(float freeEnergy, float weight, int rating);
    void CalcMolecularWeight();

    bool Has3EndComplementarity(const PCPrimer& other, int windowLength, int minimumMatches) const;
    bool IsSamePrimer(const PCPrimer& other) const;

    // The batch report's lines; the row and the structures analyse the
    // primer against the open design document first.
    void WriteResultRow(std::ostream& out);
    void WriteSequenceLine(std::ostream& out) const;
    void WriteStructures(std::ostream& out);
    // Appends the report's lines of structure index of a kind (0 hairpin,
    // 1 dimer, 2 false priming site); a site's product is worked out with
    // the current pair. The caller owns the strings. Analysed primers only.
    void GetStructureLines(RWOrdered& out, int kind, int index, const PPair* currentPair, int firstBaseNumber);
    // The list of a kind, as GetStructureLines numbers the kinds.
    const RWSortedVector* GetStructures(int kind) const;

    std::int16_t GetStrand() const { return strand; }
    int GetPosition() const { return position; }
    const RWCString& GetSequence() const { return sequence; }
    const RWCString& GetSequence3to5() const { return sequence3to5; }
    const RWCString& GetReverseComplement() const { return reverseComplement; }
    const RWCString* GetName() const { return name.get(); }
    // The user's number of the primer's 5' base.
    int GetSeqNo(int firstBaseNumber) const;
    float GetGcPercent() const { return gcPercent; }
    float GetTm() const { return tm; }
    // The Tm in the printf format; a dash where letters that stand for several bases leave no
    // Tm to give.
    std::string FormattedTm(const char* format) const;
    float GetFreeEnergy() const { return freeEnergy; }
    float GetDegeneracy() const { return degeneracy; }
    // 0 while the rating is withheld, so that such a primer sorts last.
    int GetRating() const { return rating; }
    // Structures nobody looked for would read as absent: a primer with any is not rated.
    bool IsRatingWithheld() const { return !WhyStructuresUnchecked().empty(); }
    // The rating as a whole number; a dash while it is withheld.
    std::string FormattedRating() const;
    // Why the analysis looked for no hairpin, dimer or false priming site (under the unified
    // model, the alignment's refusal of the letters); empty when it looked, or has not analysed.
    std::string WhyStructuresUnchecked() const;
    std::int16_t IsAnalyzed() const { return analyzed; }
    // Windows that change the conditions clear it before analysing again.
    void SetAnalyzed(std::int16_t value) { analyzed = value; }
    std::int16_t GetCarriedFlag() const { return carriedFlag; }
    std::int16_t GetMark() const { return mark; }
    void SetMark(std::int16_t value) { mark = value; }
    // The tick of the primer's row in the search results; a copy starts without it.
    std::int16_t GetMarked() const { return marked; }
    void SetMarked(std::int16_t value) { marked = value; }
    float GetMolecularWeight() const { return molecularWeight; }
    float GetMicrogramsPerOD() const { return microgramsPerOD; }
    float GetNmolesPerOD() const { return nmolesPerOD; }
    // Null until the primer is analysed; most stable first.
    const RWSortedVector* GetHairpins() const;
    const RWSortedVector* GetDimers() const;
    const RWSortedVector* GetFalsePrimingSites() const;

private:
    void StoreSequence(RWCString letters, std::int16_t strandFlag);
    void AnalyzeOnCreate();
    void CopyFigures(const PCPrimer& other);
    void CopyStructures(const PCPrimer& other);
    void ReleaseStructures();
    void CalcActivity();
    std::optional<int> CompareByName(const PCPrimer& other) const;
    std::optional<int> CompareByCriterion(const PCPrimer& other) const;
    int CompareByPosition(const PCPrimer& other) const;
    void WriteMostStable(std::ostream& out, const RWSortedVector* list, const char* kind, bool hairpin) const;

    std::int16_t strand = 0;
    int position = 0;
    RWCString sequence;
    RWCString sequence3to5;
    RWCString reverseComplement;
    // Hairpins, dimers and false priming sites; their records are made when first asked for.
    PPrimerStructures structures;
    float gcPercent = 0;
    std::unique_ptr<RWCString> name;
    float tm = 0;
    float degeneracy = 1.0f;
    float freeEnergy = 0;
    std::int16_t analyzed = 0;
    int rating = 0;
    std::int16_t carriedFlag = 0;
    std::int16_t analyzeOnCreate = 0;
    float molecularWeight = 0;
    float microgramsPerOD = 0;
    float nmolesPerOD = 0;
    std::int16_t mark = 1;
    std::int16_t marked = 0;
};
