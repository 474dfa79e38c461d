/*
 * Builds numbered, repeatable primer searches and turns each outcome into text that can be
 * compared with a stored one. In a numbered case one seeded generator feeds the template, the
 * preferences, the search criteria and the document set-up in a fixed order, so an added, dropped
 * or moved draw changes whatever is drawn after it. The engine then runs against a recording
 * progress object, and its status, log and result lists are written out with floats as bit
 * patterns and, in the short form, lists as digests. A second path runs the default pair search on
 * fixed templates under a chosen thermodynamic model. Both paths apply analysis conditions before
 * building the document and put the defaults back once the engine and document are gone.
 */
#include "PSearchGoldenCase.h"

#include "PSearchTextsForTest.h"
#include "PTestDesignHost.h"
#include "store/PPreferences.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer/PStructure.h"
#include "primer/PStructureText.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PResultList.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "support/SilentMessages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using C = PSearchCriteria;

// Draws from the generator's raw output, which the standard fixes; its distributions it does not.
class Draw {
public:
    explicit Draw(uint32_t seed) : itsGenerator(seed) {}
    // The remainder is taken on the unsigned value, so the result lies in 0 to count - 1. The
    // count must be positive, which is why callers check lengths before drawing from them.
    int Below(int count) { return static_cast<int>(itsGenerator() % static_cast<uint32_t>(count)); }
    // Both ends are included: Between(3, 9) adds Below(7), which is 0 to 6, to 3.
    int Between(int lowest, int highest) { return lowest + Below(highest - lowest + 1); }
    // Uses up one draw whatever the outcome. Chance(30) holds for the values 0 to 29, so 0 percent
    // never holds and 100 percent always does.
    bool Chance(int percent) { return Below(100) < percent; }
    // Taking the array by reference lets a braced list be passed directly, with its size deduced.
    // A value listed twice is twice as likely to come up.
    template <typename T, std::size_t N>
    T Pick(const T (&values)[N])
    {
        return values[Below(static_cast<int>(N))];
    }

private:
    std::mt19937 itsGenerator;
};

std::string ReverseComplementOf(const std::string& text)
{
    std::string complement = ComplementOf(text);
    return std::string(complement.rbegin(), complement.rend());
}

// Each letter takes two draws, one for the G/C or A/T group and one for the letter within it, so
// gcPercent is the chance per letter and not the exact share in the finished text.
std::string Bases(Draw& draw, int length, int gcPercent)
{
    std::string text(static_cast<std::size_t>(length), 'A');
    for (char& letter : text) {
        letter = draw.Chance(gcPercent) ? "CG"[draw.Below(2)] : "AT"[draw.Below(2)];
    }
    return text;
}

// Replaces letters in place and drops whatever would pass the end, so the text keeps its length.
// Writing "GGGG" at 8 in a text of 10 letters changes only the last two. The position must not be
// negative.
void Overwrite(std::string& text, int at, const std::string& piece)
{
    for (std::size_t i = 0; i < piece.size() && static_cast<std::size_t>(at) + i < text.size(); ++i) {
        text[static_cast<std::size_t>(at) + i] = piece[i];
    }
}

// Runs, dinucleotide repeats, copied and reverse-complemented segments and inverted repeats,
// the shapes the filters and the analysis look for.
void AddFeatures(Draw& draw, std::string& text, int count)
{
    const int length = static_cast<int>(text.size());
    // Texts of 30 letters or fewer are left alone. The limit also keeps length - 25 positive for
    // the draw of the segment's start.
    for (int i = 0; i < count && length > 30; ++i) {
        const int at = draw.Below(length);
        // The start is at most length - 26 and a segment has at most 24 letters, so it is always
        // cut at its full drawn length.
        const int from = draw.Below(length - 25);
        const std::string segment = text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(draw.Between(6, 24)));
        switch (draw.Below(5)) {
        case 0: {
            const char letter = "ACGT"[draw.Below(4)];
            Overwrite(text, at, std::string(static_cast<std::size_t>(draw.Between(3, 9)), letter));
            break;
        }
        case 1: {
            // The elements of a braced list are evaluated from left to right, so the two draws
            // come in a fixed order. They may give the same letter, which turns the repeat into a
            // plain run.
            const std::string pair{"ACGT"[draw.Below(4)], "ACGT"[draw.Below(4)]};
            std::string repeat;
            // The count is drawn once, when the loop starts, giving 2 to 6 copies or 4 to 12
            // letters.
            for (int k = draw.Between(2, 6); k > 0; --k) {
                repeat += pair;
            }
            Overwrite(text, at, repeat);
            break;
        }
        case 2: Overwrite(text, at, segment); break;
        case 3: Overwrite(text, at, ReverseComplementOf(segment)); break;
        // A stem, a loop of 3 to 8 letters and the stem's reverse complement can fold back on
        // themselves. Stem GCAA with loop TTT gives GCAATTTTTGC. A segment of 6 letters caps the
        // stem at 6, even when 8 was drawn.
        default: {
            const std::string stem = segment.substr(0, static_cast<std::size_t>(draw.Between(4, 8)));
            Overwrite(text, at, stem + Bases(draw, draw.Between(3, 8), 50) + ReverseComplementOf(stem));
            break;
        }
        }
    }
}

// Replaces letters and never inserts any, so the length holds even when the set contains a gap
// sign. The rate is per thousand: 30 changes about 3 letters in 100. A replacement is drawn only
// for a letter that is hit.
void AddLetters(Draw& draw, std::string& text, int perMille, const char* letters)
{
    const int kinds = static_cast<int>(std::strlen(letters));
    for (char& letter : text) {
        if (draw.Below(1000) < perMille) {
            letter = letters[draw.Below(kinds)];
        }
    }
}

// What a document is built from. The preferences start at the defaults, so a caller need only set
// what should differ.
struct Design {
    PDesignSource source;
    PPreferences preferences = PPreferences::MakeDefaults();
};

Design MakeDesign(Draw& draw, bool large)
{
    // The middle lengths from 150 to 1200 are listed twice and so come up twice as often as the
    // shortest and longest ones.
    static const int kLengths[] = {35, 80, 150, 150, 300, 300, 500, 500, 800, 800, 1200, 1200, 2000, 3000, 5000, 9000};
    Design design;
    int length = large ? draw.Between(20000, 50000) : draw.Pick(kLengths);
    length += large ? 0 : draw.Below(60);
    std::string text = Bases(draw, length, draw.Between(20, 80));
    // The number of features grows with the length: 9000 letters divided by 40 give 225, while 80
    // letters divided by 200 give none.
    AddFeatures(draw, text, draw.Chance(80) ? length / draw.Between(40, 200) : 0);
    if (draw.Chance(30)) {
        AddLetters(draw, text, draw.Between(1, 30), "NRYKMSWBDHV");
    }
    design.source.firstBaseNumber = draw.Chance(70) ? 1 : draw.Pick({-120, -1, 7, 1000});
    // The consensus is copied before either text gets its gaps, so the two start out the same and
    // then differ at separately drawn places. Both keep the same length because letters are only
    // replaced.
    if (draw.Chance(12)) {
        std::string majority = text;
        AddLetters(draw, majority, draw.Between(2, 20), "-");
        AddLetters(draw, text, draw.Between(2, 20), "-NRY");
        design.source.singleSequence = false;
        design.source.majorityConsensus = majority;
    }
    // The complement has to be taken before the next line moves the text away.
    design.source.antisense = ComplementOf(text);
    design.source.sequence = std::move(text);
    PPreferences& preferences = design.preferences;
    preferences.defaultPrimerLength = draw.Between(15, 25);
    preferences.maxPairsSearched = draw.Chance(75) ? 100 : draw.Pick({0, 3, 20, 500});
    preferences.nucleicAcidConcentration = draw.Chance(75) ? 250.0 : draw.Pick({50.0, 2000.0});
    preferences.totalNaEquivalent = draw.Chance(75) ? 204.9f : draw.Pick({50.0f, 600.0f});
    preferences.freeEnergyTemperature = draw.Chance(80) ? 25.0f : 37.0f;
    if (draw.Chance(25)) {
        for (float& weight : preferences.ratingWeights) {
            weight = float(draw.Between(0, 30)) / 10.0f;
        }
    }
    return design;
}

// Draws whole tenths, so Tenths(draw, 0, 150) gives 0.0 to 15.0 in steps of 0.1.
float Tenths(Draw& draw, int lowest, int highest)
{
    return float(draw.Between(lowest, highest)) / 10.0f;
}

// Hand-set ranges across what the parameter windows accept.
void SetManualRanges(Draw& draw, PSearchCriteria& criteria, float referenceTm)
{
    criteria.criterionMin[C::kTm] = referenceTm - Tenths(draw, 0, 150);
    criteria.criterionMax[C::kTm] = referenceTm + Tenths(draw, 0, 250);
    criteria.criterionMin[C::kGc] = float(draw.Between(15, 50));
    criteria.criterionMax[C::kGc] = float(draw.Between(50, 85));
    criteria.criterionMin[C::kDegeneracy] = float(draw.Between(1, 5));
    criteria.criterionMax[C::kDegeneracy] = float(draw.Between(5, 50));
    criteria.criterionMin[C::kEndStability] = -Tenths(draw, 80, 120);
    criteria.criterionMax[C::kEndStability] = -Tenths(draw, 30, 75);
    criteria.criterionMin[C::kGcClamp] = -Tenths(draw, 60, 115);
    criteria.criterionMin[C::kRepeatsRuns] = float(draw.Between(3, 7));
    criteria.criterionMin[C::kDimerHairpin] = float(draw.Between(3, 6));
    criteria.criterionMax[C::kDimerHairpin] = float(draw.Between(3, 8));
    criteria.criterionMin[C::kFalsePriming] = float(draw.Between(5, 10));
    criteria.criterionMax[C::kFalsePriming] = float(draw.Between(6, 12));
}

std::unique_ptr<PSearchCriteria> MakeCriteria(Draw& draw, const PPrimerDesignDoc& document, bool asDefault)
{
    auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
    // Leaves before anything is drawn, so in a default case the document set-up continues straight
    // after the draws that made the design.
    if (asDefault) {
        return criteria;
    }
    criteria->searchFor = draw.Chance(70) ? C::kPcrPrimers : draw.Between(1, 2);
    criteria->searchType = draw.Chance(50) ? C::kPairs : draw.Between(0, 6);
    criteria->searchMode = draw.Chance(65) ? C::kAutomatic : C::kManual;
    criteria->primerLength = draw.Between(14, 28);
    criteria->lengthTolerance = draw.Between(0, 4);
    // In 55 of 100 cases the default choice of criteria stands. Otherwise each one is switched on
    // or off by its own draw.
    if (!draw.Chance(55)) {
        for (int16_t& use : criteria->useCriterion) {
            use = draw.Chance(70) ? 1 : 0;
        }
    }
    if (criteria->searchMode == C::kManual) {
        const int32_t level = draw.Between(0, 5);
        criteria->stringency = level;
        // Levels below the manual one take their ranges from the document through ApplyStringency.
        // The manual level has its ranges drawn around the reference Tm for the primer length set
        // above, so that length must be chosen first.
        if (level < C::kManualStringency) {
            criteria->ApplyStringency(level, document);
        } else {
            SetManualRanges(draw, *criteria, document.CalcReferenceTm(criteria->primerLength));
        }
    }
    return criteria;
}

void SetUpDocument(Draw& draw, PPrimerDesignDoc& document, PTestDesignHost& host, int32_t searchType)
{
    const int32_t length = document.GetWorkingLength();
    document.SetSortCriterion(draw.Chance(70) ? 1 : draw.Between(2, 5));
    // More than two letters make length / 2 at least 1, as the draws need. With 100 letters the
    // range starts at 0 to 49 and ends no later than 99.
    if (draw.Chance(30) && length > 2) {
        const int32_t first = draw.Below(length / 2);
        document.SetSenseRange(first, first + draw.Below(length - first));
        const int32_t antisenseFirst = draw.Below(length / 2);
        document.SetAntisenseRange(antisenseFirst, antisenseFirst + draw.Below(length - antisenseFirst));
    }
    if (draw.Chance(30) && length > 2) {
        const int32_t smallest = draw.Below(length);
        // The upper limit may exceed the template's length: with 100 letters, a smallest product
        // of 90 allows a largest of up to 189.
        document.SetProductRange(smallest, smallest + draw.Below(length));
    }
    if (document.IsSingleSequence() && draw.Chance(12)) {
        std::string added = Bases(draw, draw.Between(50, 3000), 50);
        // Planting a piece of the template's own start in the added sequence gives false priming
        // something to match. The piece is cut short if it lands near the end of the added text.
        const std::string copied = document.GetWorkingSequence().substr(0, static_cast<std::size_t>(draw.Between(10, 40)));
        Overwrite(added, draw.Below(static_cast<int>(added.size())), copied);
        host.chosenFiles = std::vector<std::string>{"/golden/added.seq"};
        host.falsePrimingFiles = {{"/golden/added.seq", added}};
        // The importer holds a reference to the document, so it must not be called once the
        // document is destroyed.
        host.importer = [&document](const std::string& letters) {
            document.AppendSequence(letters, ComplementOf(letters));
        };
        document.SelectFalsePrimingFiles();
    }
    // The two compatible searches work from a current pair, so they always get one if the template
    // has any letters. For them the 10 percent draw is skipped, since the first condition already
    // decides.
    const bool needsPair = searchType == C::kCompatibleWithSense || searchType == C::kCompatibleWithAntisense;
    if ((needsPair || draw.Chance(10)) && length > 0) {
        // Drawn in a statement of its own because the order in which function arguments are
        // evaluated is not fixed. Two draws within the call could swap places between compilers.
        const int32_t antisense = draw.Below(length);
        document.MakeCurrentPair(draw.Below(length), antisense);
    }
}

// Logs what the passes show: every figure, the pairs found and the closing status.
class RecordingProgress : public PHeadlessSearchProgress {
public:
    void SetStatus(const std::string& text) override
    {
        Flush();
        itsLog += "#" + text;
        PHeadlessSearchProgress::SetStatus(text);
    }
    void ClearFigures() override
    {
        Flush();
        itsLog += '/';
        PHeadlessSearchProgress::ClearFigures();
    }
    void SetFigure(bool sense, int row, int64_t value) override
    {
        Flush();
        itsLog += (sense ? "s" : "a") + std::to_string(row) + "=" + std::to_string(value) + " ";
        PHeadlessSearchProgress::SetFigure(sense, row, value);
    }
    // Only keeps the latest count, which Flush writes when something else is logged or the log is
    // taken. Counts 1, 2 and 3 followed by a status "Done" give "P3 #Done", so how often the count
    // is updated in between does not alter the log.
    void SetPairsFound(int64_t count) override
    {
        itsPairs = count;
        PHeadlessSearchProgress::SetPairsFound(count);
    }
    // Flushes first so that a count reported last of all is not lost. The log is copied and not
    // emptied.
    std::string TakeLog()
    {
        Flush();
        return itsLog;
    }

private:
    void Flush()
    {
        if (itsPairs >= 0) {
            itsLog += "P" + std::to_string(itsPairs) + " ";
        }
        itsPairs = -1;
    }

    std::string itsLog;
    // The last count not yet logged, or -1 when none is waiting. A count of 0 is therefore still
    // written.
    int64_t itsPairs = -1;
};

// Writes the exact bit pattern, so a difference in the last bit shows and no decimal rounding
// comes in. The value 1.0 becomes "3f800000,". Copying the bytes reads the bits without breaking
// the aliasing rules.
void AppendBits(std::string& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char hex[12];
    std::snprintf(hex, sizeof hex, "%08x,", bits);
    out += hex;
}

std::string PrimerFigures(const PCPrimer& primer)
{
    std::string out = std::to_string(primer.GetPosition()) + "," + std::to_string(primer.GetSequence().length()) +
                      "," + std::to_string(primer.GetStrand()) + "," + primer.GetSequence().str() + ",r" +
                      std::to_string(primer.GetRating()) + ",";
    for (const float figure : {primer.GetTm(), primer.GetGcPercent(), primer.GetFreeEnergy(), primer.GetDegeneracy(),
                               primer.GetMolecularWeight(), primer.GetNmolesPerOD(), primer.GetMicrogramsPerOD()}) {
        AppendBits(out, figure);
    }
    return out + "a" + std::to_string(primer.IsAnalyzed());
}

// A missing list gives "-" and an empty one "0[]", so the two stay distinct. The items are cast
// unchecked, so the list must hold PStructure records only.
std::string Records(const RWSortedVector* list)
{
    if (!list) {
        return "-";
    }
    std::string out = std::to_string(list->entries()) + "[";
    for (const RWCollectable* item : *list) {
        const auto& record = *static_cast<const PStructure*>(item);
        AppendBits(out, record.GetFreeEnergy());
        out += std::to_string(record.GetLoopSize()) + "," + std::to_string(record.GetPairedLength()) + "," +
               std::to_string(record.GetThreePrimeFlag()) + std::to_string(record.GetFirstMarker()) +
               std::to_string(record.GetSecondMarker()) + "," + record.GetLine1().str() + "~" +
               record.GetLine2().str() + "~" + record.GetLine3().str() + "~" + record.GetLine4().str() + ";";
    }
    return out + "]";
}

// The three kinds are written in a fixed order with "-" for a missing list, so each keeps its
// place in the line.
std::string PrimerInFull(const PCPrimer& primer)
{
    std::string out = PrimerFigures(primer);
    for (const int kind : {PStructureText::hairpin, PStructureText::dimer, PStructureText::falsePrimingSite}) {
        out += " " + Records(primer.GetStructures(kind));
    }
    return out;
}

std::string PairFigures(const PPair& pair, const std::map<const PCPrimer*, std::size_t>& places)
{
    // Looks up the number given to the primer when its list was written, so both primer lists must
    // be written before the pairs. A primer found in neither gives "?". The map is only searched
    // and never walked through, so the order of addresses in memory does not reach the text.
    const auto place = [&places](const PCPrimer* primer) {
        const auto found = places.find(primer);
        return found == places.end() ? std::string("?") : std::to_string(found->second);
    };
    std::string out = place(pair.GetSense()) + "," + place(pair.GetAntisense()) + ",r" +
                      std::to_string(pair.GetRating()) + "," + std::to_string(pair.GetProductLength()) + ",";
    for (const float figure : {pair.GetProductTm(), pair.GetProductGcPercent(), pair.GetAnnealingTemp()}) {
        AppendBits(out, figure);
    }
    return out;
}

// The 64-bit FNV-1a hash: each byte is mixed in by exclusive or, then multiplied, with overflow
// wrapping round. The cast to unsigned char gives the same result whether plain char is signed or
// not.
uint64_t Digest(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char letter : text) {
        hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
    }
    return hash;
}

// "count:digest:first entry" of a list, or every entry on its own line when written in full.
std::string ListText(char kind, const std::vector<std::string>& full, const std::vector<std::string>& heads,
                     bool absent, bool inFull)
{
    if (absent) {
        return std::string(1, kind) + "-";
    }
    std::string all;
    for (const std::string& entry : full) {
        all += entry + "\n";
    }
    // The digest below covers the full entries, structures included, while only the first entry's
    // figures are readable. A change deep in a list thus shows in the digest, and the full form is
    // what locates it.
    if (inFull) {
        return std::string(1, kind) + std::to_string(full.size()) + "\n" + all;
    }
    char digest[20];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Digest(all)));
    return std::string(1, kind) + std::to_string(full.size()) + ":" + digest + ":" + (heads.empty() ? "" : heads[0]);
}

std::string PrimerList(char kind, const RWSortedVector* list, std::map<const PCPrimer*, std::size_t>& places,
                       bool inFull)
{
    std::vector<std::string> full;
    std::vector<std::string> heads;
    if (list) {
        for (const RWCollectable* item : *list) {
            const auto* primer = static_cast<const PCPrimer*>(item);
            // The size before the entry is added is the primer's place, so numbering starts at 0
            // in each list. A pair written "0,2" joins the first sense and the third anti-sense
            // primer.
            places[primer] = full.size();
            full.push_back(PrimerInFull(*primer));
            heads.push_back(PrimerFigures(*primer));
        }
    }
    return ListText(kind, full, heads, list == nullptr, inFull);
}

std::string PairList(const RWSortedVector* list, const std::map<const PCPrimer*, std::size_t>& places, bool inFull)
{
    std::vector<std::string> full;
    std::vector<std::string> heads;
    if (list) {
        for (const RWCollectable* item : *list) {
            const auto& pair = *static_cast<const PPair*>(item);
            heads.push_back(PairFigures(pair, places));
            // The figures are added to the heads first, so heads.back() belongs to this same pair.
            full.push_back(heads.back() + " " + Records(pair.GetCrossDimers()));
        }
    }
    return ListText('P', full, heads, list == nullptr, inFull);
}

std::string DigestText(const std::string& text)
{
    char digest[20];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Digest(text)));
    return digest;
}

// A primer's figures written out, its structures as one digest each.
std::string PrimerLine(const PCPrimer& primer)
{
    std::string out = PrimerFigures(primer);
    for (const int kind : {PStructureText::hairpin, PStructureText::dimer, PStructureText::falsePrimingSite}) {
        out += " " + DigestText(Records(primer.GetStructures(kind)));
    }
    return out;
}

std::string PrimerLines(char kind, const RWSortedVector* list, std::map<const PCPrimer*, std::size_t>& places)
{
    if (!list) {
        return std::string(1, kind) + "-\n";
    }
    std::string out = std::string(1, kind) + std::to_string(list->entries()) + "\n";
    for (const RWCollectable* item : *list) {
        const auto* primer = static_cast<const PCPrimer*>(item);
        // Taken before the map is touched, because places[primer] adds an entry and would raise
        // the size. The numbers run on across calls that share the map: after three sense primers,
        // the first anti-sense one is 3.
        const std::size_t place = places.size();
        places[primer] = place;
        out += PrimerLine(*primer) + "\n";
    }
    return out;
}

// A pair's figures with both its primers written out, its cross dimers as a digest.
std::string PairLines(const RWSortedVector* list, const std::map<const PCPrimer*, std::size_t>& places)
{
    if (!list) {
        return "P-\n";
    }
    std::string out = "P" + std::to_string(list->entries()) + "\n";
    for (const RWCollectable* item : *list) {
        const auto& pair = *static_cast<const PPair*>(item);
        // Both primers are dereferenced here, so each pair must have a sense and an anti-sense
        // primer.
        out += PairFigures(pair, places) + " " + DigestText(Records(pair.GetCrossDimers())) + " S " +
               PrimerFigures(*pair.GetSense()) + " A " + PrimerFigures(*pair.GetAntisense()) + "\n";
    }
    return out;
}

// The lists as the Search Results window shows them: sorted by the criterion in force.
void SortAsShown(const PSearchResults& results)
{
    // Nothing calls on this object again. It has to stay in scope until the loop ends so that the
    // sorting it stands for covers all three lists.
    const PAnalysisSettings::SortingByCriterion sorting;
    for (RWSortedVector* list : {results.sense.get(), results.antisense.get(), results.pairs.get()}) {
        if (list) {
            // Reorders the engine's own list in place, even though the results are passed as
            // const. It must happen before places are recorded, or the pairs would name the wrong
            // entries.
            PResultList::Resort(*list);
        }
    }
}

}  // namespace

std::string PSearchGoldenCase::Run(int number)
{
    return RunCase(number, false);
}

std::string PSearchGoldenCase::RunInFull(int number)
{
    return RunCase(number, true);
}

std::vector<PSearchGoldenCase::NamedTemplate> PSearchGoldenCase::PairSearchTemplates()
{
    std::vector<NamedTemplate> templates;
    // Each generated template has its own seed, so changing or adding one leaves the others as
    // they are.
    Draw random(7);
    templates.push_back({"random50k", Bases(random, 50000, 50)});
    Draw atRich(11);
    templates.push_back({"atrich20k", Bases(atRich, 20000, 28)});
    std::ifstream fasta(std::string(VANTIRO_FIXTURES) + "/search/mixed/lambdaC.fasta");
    std::string lambda;
    for (std::string line; std::getline(fasta, line);) {
        // Header lines, which have ">" as their first character, are skipped and the others joined
        // into one sequence. If the file cannot be opened, the loop reads nothing and the template
        // is empty.
        lambda += line.rfind('>', 0) == 0 ? "" : line;
    }
    templates.push_back({"lambdaC", lambda});
    Draw small(13);
    templates.push_back({"short300", Bases(small, 300, 50)});
    return templates;
}

std::string PSearchGoldenCase::RunDefaultPairSearch(const std::string& text, int model)
{
    Design design;
    design.source.sequence = text;
    design.source.antisense = ComplementOf(text);
    // The model must be set before ApplyAnalysisConditions, which is what puts these preferences
    // into force.
    design.preferences.thermodynamicModel = model;
    design.preferences.ApplyAnalysisConditions();
    SilentMessages messages;
    PTestDesignHost host;
    auto document = std::make_unique<PPrimerDesignDoc>(design.source, design.preferences, host, messages);
    RecordingProgress progress;
    auto engine = std::make_unique<PSearchEngine>(
        *document, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()), progress);
    const bool succeeded = engine->Run();
    const PSearchResults& results = engine->GetResults();
    // Sense and anti-sense primers are numbered in one row, sense first.
    std::map<const PCPrimer*, std::size_t> places;
    // The lists are written in the order the engine left them, with no sorting as in the numbered
    // cases.
    std::string out = std::string(succeeded ? "ok" : "no") + " level " +
                      std::to_string(engine->GetCriteria()->stringency) + "\n" + progress.TakeLog() + "\n";
    out += PrimerLines('S', results.sense.get(), places);
    out += PrimerLines('A', results.antisense.get(), places);
    out += PairLines(results.pairs.get(), places);
    engine.reset();
    document.reset();
    PPreferences::MakeDefaults().ApplyAnalysisConditions();
    return out;
}

std::string PSearchGoldenCase::RunCase(int number, bool inFull)
{
    // The seed depends on the number alone, so a case can be run by itself or in any order. The
    // odd multiplier keeps the seeds of different numbers apart, even when the product wraps
    // round.
    Draw draw(20261215u + static_cast<uint32_t>(number) * 7919u);
    // Every sixth case searches with the default criteria, a few of them on long templates.
    const bool asDefault = number % 6 == 0;
    // Case 0 is long with default criteria, case 80 is long with drawn ones, and case 6 has
    // default criteria on a template of ordinary length.
    Design design = MakeDesign(draw, number % 80 == 0);
    design.preferences.ApplyAnalysisConditions();
    SilentMessages messages;
    PTestDesignHost host;
    auto document = std::make_unique<PPrimerDesignDoc>(design.source, design.preferences, host, messages);
    std::unique_ptr<PSearchCriteria> criteria = MakeCriteria(draw, *document, asDefault);
    // The search type is read here, before the criteria are moved into the engine. After that they
    // are reached only through GetCriteria.
    SetUpDocument(draw, *document, host, criteria->searchType);
    RecordingProgress progress;
    auto engine = std::make_unique<PSearchEngine>(*document, std::move(criteria), progress);
    const bool succeeded = engine->Run();
    const PSearchResults& results = engine->GetResults();
    SortAsShown(results);
    // A pair names its primers by their places in their lists.
    std::map<const PCPrimer*, std::size_t> places;
    const char separator = inFull ? '\n' : '|';
    std::string line = std::to_string(number) + separator + (succeeded ? "ok" : "no") + " level " +
                       std::to_string(engine->GetCriteria()->stringency) + separator + progress.TakeLog() + separator;
    line += PrimerList('S', results.sense.get(), places, inFull) + separator;
    line += PrimerList('A', results.antisense.get(), places, inFull) + separator;
    line += PairList(results.pairs.get(), places, inFull);
    // The results belong to the engine, so the text is finished before it goes. The engine was
    // built on the document and is released first.
    engine.reset();
    document.reset();
    // Called on a temporary, so what it sets outlives the object. Without it, the temperature and
    // concentrations of this case would carry over into whatever runs next.
    PPreferences::MakeDefaults().ApplyAnalysisConditions();
    return line;
}
