/*
 * Keeps a primer's letters in both directions and derives the rest from them in two stages. The
 * constructors that take letters, and restoreGuts, store them and run CalcProperties for GC
 * content, Tm and free energy. Analyze is the second stage: given a design document, it fills the
 * structures, degeneracy, activity and, last, the rating. While analyzed is set Analyze returns at
 * once, and while it is clear the list getters give null. Conditions and ordering switches come
 * from PAnalysisSettings::Current(), so results follow the calling thread's settings.
 */
#include "primer/PCPrimer.h"

#include "common/PNumberText.h"
#include "common/PSeqNumbering.h"
#include "platform/collect/RWExternalErr.h"
#include "platform/collect/RWFactoryRegistration.h"
#include "platform/collect/RWSortedVector.h"
#include "platform/collect/RWvistream.h"
#include "platform/collect/RWvostream.h"
#include "primer/PAnalysisDocument.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PFalsePrimingProduct.h"
#include "primer/PFalsePrimingScan.h"
#include "primer/PPrimerLengthError.h"
#include "primer/PPrimerProperties.h"
#include "primer/PPrimerStrings.h"
#include "primer/PStructure.h"
#include "primer/PStructureList.h"
#include "primer/PStructureText.h"
#include "primer/PThreePrimeComplementarity.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>

namespace {

const auto primerRegistration = RWFactoryRegistration::of<PCPrimer>(PCPrimer::classId, "PCPrimer");

RWCString Reversed(const RWCString& letters)
{
    const std::string& text = letters.str();
    return RWCString(std::string(text.rbegin(), text.rend()));
}

template <typename T>
int Sign(T value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

const AnalysisConditions& Conditions()
{
    return PAnalysisSettings::Current().GetConditions();
}

}  // namespace

PCPrimer::PCPrimer() = default;

PCPrimer::PCPrimer(const RWCString* primerName, const RWCString& letters, int primerPosition, std::int16_t strandFlag,
                   std::int16_t markValue, std::int16_t carried)
    : strand(strandFlag), position(primerPosition), carriedFlag(carried), mark(markValue)
{
    if (primerName)
        name = std::make_unique<RWCString>(*primerName);
    StoreSequence(letters, strandFlag);
    CalcProperties();
}

PCPrimer::PCPrimer(const RWCString& letters, int primerPosition, std::int16_t strandFlag, std::int16_t carried,
                   std::int16_t analyzeFlag)
    : strand(strandFlag), position(primerPosition), carriedFlag(carried), analyzeOnCreate(analyzeFlag)
{
    StoreSequence(letters, strandFlag);
    AnalyzeOnCreate();
    CalcProperties();
}

PCPrimer::PCPrimer(int start, int length, std::string_view text, std::int16_t strandFlag, std::int16_t carried,
                   std::int16_t analyzeFlag)
    : strand(strandFlag), position(start), carriedFlag(carried), analyzeOnCreate(analyzeFlag)
{
    std::string_view letters;
    // substr throws when start lies beyond the text, and a negative start would turn into a huge
    // index, so both leave letters empty. A length that runs past the end is cut: start 95 and
    // length 20 in a text of 100 letters give 5.
    if (start >= 0 && std::size_t(start) < text.size() && length > 0)
        letters = text.substr(std::size_t(start), std::size_t(length));
    letters = letters.substr(0, letters.find('\0'));
    StoreSequence(RWCString(letters), strandFlag);
    AnalyzeOnCreate();
    CalcProperties();
}

PCPrimer::PCPrimer(const PCPrimer& other)
    : RWCollectable(other),
      strand(other.strand),
      position(other.position),
      sequence(other.sequence),
      sequence3to5(other.sequence3to5),
      reverseComplement(other.reverseComplement)
{
    CopyFigures(other);
    if (other.name)
        name = std::make_unique<RWCString>(*other.name);
    CopyStructures(other);
}

// Without the self-assignment test, ReleaseStructures would empty the structures that
// CopyStructures is about to read. marked is not assigned, so the target keeps its own tick.
PCPrimer& PCPrimer::operator=(const PCPrimer& other)
{
    if (this == &other)
        return *this;
    strand = other.strand;
    position = other.position;
    sequence = other.sequence;
    sequence3to5 = other.sequence3to5;
    reverseComplement = other.reverseComplement;
    CopyFigures(other);
    name = other.name ? std::make_unique<RWCString>(*other.name) : nullptr;
    ReleaseStructures();
    CopyStructures(other);
    return *this;
}

PCPrimer::~PCPrimer()
{
    ReleaseStructures();
}

void PCPrimer::CopyFigures(const PCPrimer& other)
{
    mark = other.mark;
    carriedFlag = other.carriedFlag;
    analyzeOnCreate = other.analyzeOnCreate;
    gcPercent = other.gcPercent;
    freeEnergy = other.freeEnergy;
    tm = other.tm;
    rating = other.rating;
    molecularWeight = other.molecularWeight;
    microgramsPerOD = other.microgramsPerOD;
    nmolesPerOD = other.nmolesPerOD;
    degeneracy = other.degeneracy;
}

// analyzed is cleared first and set again only after the structures have been copied, so that if
// the copy throws, the primer counts as unanalysed.
void PCPrimer::CopyStructures(const PCPrimer& other)
{
    analyzed = 0;
    if (!other.analyzed)
        return;
    structures = other.structures;
    analyzed = 1;
}

void PCPrimer::ReleaseStructures()
{
    structures.Release();
    analyzed = 0;
}

// A sense primer's letters are its 5' to 3' sequence; an anti-sense
// primer's lie 3' to 5' along the complementary strand.
void PCPrimer::StoreSequence(RWCString letters, std::int16_t strandFlag)
{
    PPrimerLengthError::Check(letters.length());
    if (strandFlag) {
        // Reversed has to read letters before the move. For a sense primer "ACG", sequence is
        // "ACG" and sequence3to5 "GCA"; for an anti-sense one the two change places.
        sequence3to5 = Reversed(letters);
        sequence = std::move(letters);
    } else {
        sequence = Reversed(letters);
        sequence3to5 = std::move(letters);
    }
}

// Only a flag of exactly 1 counts, and without an open design document the primer is simply left
// unanalysed. The 0 asks for false priming sites in both orientations.
void PCPrimer::AnalyzeOnCreate()
{
    PAnalysisDocument* document = PAnalysisSettings::Current().GetDesignDocument();
    if (analyzeOnCreate == 1 && document)
        Analyze(*document, 0);
}

RWCollectable* PCPrimer::newSpecies() const
{
    return new PCPrimer;
}

RWCollectable* PCPrimer::copy() const
{
    return new PCPrimer(*this);
}

RWClassID PCPrimer::isA() const
{
    return classId;
}

void PCPrimer::SetSortByName(std::int16_t on)
{
    PAnalysisSettings::Current().SetSortByName(on != 0);
}

void PCPrimer::SetSortByCriterion(std::int16_t on)
{
    PAnalysisSettings::Current().SetSortByCriterion(on != 0);
}

// The cast is unchecked, so the argument must be a PCPrimer. Each key decides or passes on with
// nullopt; a key that finds the two equal returns 0, and later keys are not asked.
int PCPrimer::compareTo(const RWCollectable* otherObject) const
{
    const PCPrimer& other = *static_cast<const PCPrimer*>(otherObject);
    if (std::optional<int> byName = CompareByName(other))
        return *byName;
    if (std::optional<int> byCriterion = CompareByCriterion(other))
        return *byCriterion;
    return CompareByPosition(other);
}

// Unnamed primers sort first; two unnamed ones go on to the next key.
std::optional<int> PCPrimer::CompareByName(const PCPrimer& other) const
{
    if (!PAnalysisSettings::Current().IsSortByName() || (!name && !other.name))
        return std::nullopt;
    if (!name || !other.name)
        return name ? 1 : -1;
    return Sign(std::strcmp(name->data(), other.name->data()));
}

// Without an open design document there is no criterion to read.
std::optional<int> PCPrimer::CompareByCriterion(const PCPrimer& other) const
{
    const PAnalysisSettings& settings = PAnalysisSettings::Current();
    if (!settings.IsSortByCriterion() || !settings.GetDesignDocument())
        return std::nullopt;
    // Rating, length, Tm and GC content run from high to low, position from low to high. Ratings
    // of 90 and 70 give Sign(70 - 90) = -1, so the 90 comes first. An unlisted criterion leaves
    // the order to the position.
    switch (settings.GetDesignDocument()->GetSortCriterion()) {
    case 1: return Sign(other.rating - rating);
    case 2: return Sign(position - other.position);
    case 3: return Sign(int(other.sequence.length()) - int(sequence.length()));
    case 4: return -Sign(tm - other.tm);
    case 5: return -Sign(gcPercent - other.gcPercent);
    default: return std::nullopt;
    }
}

// The strand is no key here: primers with equal position and 5' to 3' letters compare equal even
// on opposite strands, which IsSamePrimer tells apart.
int PCPrimer::CompareByPosition(const PCPrimer& other) const
{
    if (position != other.position)
        return position < other.position ? -1 : 1;
    return Sign(sequence.compareTo(other.sequence));
}

bool PCPrimer::IsSamePrimer(const PCPrimer& other) const
{
    return sequence == other.sequence && position == other.position && strand == other.strand;
}

int PCPrimer::GetSeqNo(int firstBaseNumber) const
{
    // position is the leftmost base on the template, which is a sense primer's 5' end. An
    // anti-sense primer's 5' end is its rightmost base: position 100 and 20 letters give index
    // 119.
    const int fivePrimeIndex = strand ? position : position + int(sequence.length()) - 1;
    return static_cast<int>(PSeqNumbering::NumberOf(firstBaseNumber, fivePrimeIndex));
}

// Analyze does not call this, so after a change of conditions both have to run. Under the minimum
// length the three figures keep their values, 0 in a new primer.
void PCPrimer::CalcProperties()
{
    if (sequence.length() < PPrimerProperties::minimumLength)
        return;
    gcPercent = PPrimerProperties::GcPercent(sequence.str());
    tm = PPrimerProperties::MeltingTemperature(sequence.str(), Conditions());
    freeEnergy = PPrimerProperties::FreeEnergy(sequence.str(), Conditions());
}

void PCPrimer::CalcMolecularWeight()
{
    molecularWeight = PPrimerProperties::MolecularWeight(sequence.str());
}

void PCPrimer::CalcActivity()
{
    nmolesPerOD = PPrimerProperties::NmolesPerOD(sequence.str());
    CalcMolecularWeight();
    // Grams per mole times nanomoles gives nanograms, and 0.001 makes them micrograms: 6000 and 5
    // give 30. The weight must have been computed just before.
    microgramsPerOD = float(double(molecularWeight) * nmolesPerOD * 0.001);
}

void PCPrimer::Analyze(const PAnalysisDocument& document, std::int16_t ownOrientationOnly)
{
    if (analyzed)
        return;
    // ReleaseStructures clears analyzed, so the flag is set after it. It must be set before
    // CalcRating, whose withheld test looks at the structures only while the flag is set.
    ReleaseStructures();
    analyzed = 1;
    // Too short a primer still counts as analysed, with no structures; the steps below, rating
    // included, are skipped and their figures stay as they were.
    if (sequence.length() < PPrimerProperties::minimumLength) {
        structures.FindNone();
        return;
    }
    const PPrimerStrings strings(sequence.str());
    reverseComplement = RWCString(strings.ReverseComplement());
    using Orientations = PFalsePrimingScan::Orientations;
    Orientations orientations = Orientations::both;
    if (ownOrientationOnly)
        orientations = strand ? Orientations::directOnly : Orientations::reverseComplementOnly;
    structures.Find(strings, position, document.GetPrimerTemplate(), orientations,
                    document.GetCurrentFirstBaseNumber(), Conditions());
    degeneracy = PPrimerProperties::Degeneracy(sequence.str());
    CalcActivity();
    CalcRating(document);
}

const RWSortedVector* PCPrimer::GetHairpins() const
{
    return analyzed ? structures.List(PStructureText::hairpin, sequence.str()) : nullptr;
}

const RWSortedVector* PCPrimer::GetDimers() const
{
    return analyzed ? structures.List(PStructureText::dimer, sequence.str()) : nullptr;
}

// The search analyses thousands of primers whose structures nobody reads: the
// records are made when first asked for.
const RWSortedVector* PCPrimer::GetFalsePrimingSites() const
{
    return analyzed ? structures.List(PStructureText::falsePrimingSite, sequence.str()) : nullptr;
}

const RWSortedVector* PCPrimer::GetStructures(int kind) const
{
    switch (kind) {
    case PStructureText::hairpin:
        return GetHairpins();
    case PStructureText::dimer:
        return GetDimers();
    default:
        return GetFalsePrimingSites();
    }
}

void PCPrimer::GetStructureLines(RWOrdered& out, int kind, int index, const PPair* currentPair, int firstBaseNumber)
{
    const RWSortedVector* list = GetStructures(kind);
    // An empty list can mean that nothing was found or that nothing was looked for, so the reason
    // is asked for before "none found" is written.
    if (!list || list->isEmpty()) {
        if (const std::string unchecked = WhyStructuresUnchecked(); !unchecked.empty())
            PStructureText::AppendUnchecked(out, unchecked);
        else
            PStructureText::AppendNoneFound(out, kind);
        return;
    }
    PStructure& structure = *static_cast<PStructure*>(list->at(std::size_t(index)));
    const int productSize = kind == PStructureText::falsePrimingSite && currentPair
                                ? PFalsePrimingProduct::Size(structure, *this, *currentPair, firstBaseNumber)
                                : 0;
    PStructureText::Append(out, kind, index, structure, productSize);
}

// The cost is the energy's size times the weight, rounded: -5.2 at weight 1.3 is 6.76, so 7 comes
// off and 100 becomes 93. Zero or positive energy costs nothing, and the result may go below 0.
int PCPrimer::StructurePenalty(float structureEnergy, float weight, int runningRating)
{
    if (structureEnergy >= 0)
        return runningRating;
    return runningRating - int(-double(structureEnergy) * double(weight) + 0.5);
}

void PCPrimer::CalcRating(const PAnalysisDocument& document)
{
    if (IsRatingWithheld()) {
        rating = 0;
        return;
    }
    const RatingWeights weights = document.GetRatingWeights();
    int result = 100;
    // Only the most stable structure of each kind costs points; a kind with none costs nothing.
    // Each penalty is rounded by itself, so the order of the table does not affect the result.
    const std::pair<int, float> penalties[] = {{PStructureText::dimer, weights.dimer},
                                               {PStructureText::falsePrimingSite, weights.falsePriming},
                                               {PStructureText::hairpin, weights.hairpin}};
    for (const auto& [kind, weight] : penalties)
        if (const std::optional<float> energy = structures.MostStableEnergy(kind))
            result = StructurePenalty(*energy, weight, result);
    rating = result < 0 ? 0 : result;
}

bool PCPrimer::Has3EndComplementarity(const PCPrimer& other, int windowLength, int minimumMatches) const
{
    return PThreePrimeComplementarity::Test(sequence.str(), other.sequence.str(), windowLength, minimumMatches);
}

// restoreGuts reads the same items in the same order, so a change here needs its match there. The
// computed figures, the structures and the marks are not written.
void PCPrimer::saveGuts(RWvostream& stream) const
{
    stream << strand << position;
    stream << sequence << sequence3to5;
    stream << int(name ? 1 : 0);
    if (name)
        stream << *name;
}

// Reading recomputes the properties; the primer stays unanalysed.
void PCPrimer::restoreGuts(RWvistream& stream)
{
    RWCString letters;
    RWCString letters3to5;
    int namePresent = 0;
    stream >> strand >> position;
    // A stored strand of 0 is anti-sense and any other number sense; kept as the 1 the program writes.
    strand = strand != 0 ? 1 : 0;
    stream >> letters >> letters3to5;
    if (letters.length() > PPrimerLengthError::maximumLength)
        throw RWExternalErr(PPrimerLengthError(letters.length()).what());
    if (letters3to5 != Reversed(letters))
        throw RWExternalErr("A stored primer's two strands do not match.");
    sequence = letters;
    sequence3to5 = letters3to5;
    stream >> namePresent;
    // Dropped first, so that a primer read over a named one does not keep the old name when the
    // stream holds none.
    name.reset();
    if (namePresent == 1) {
        name = std::make_unique<RWCString>();
        stream >> *name;
    }
    CalcProperties();
}

void PCPrimer::WriteResultRow(std::ostream& out)
{
    const PAnalysisDocument* document = PAnalysisSettings::Current().GetDesignDocument();
    // Must precede the row: the rating and nmolesPerOD printed below are set by the analysis. It
    // returns at once for an analysed primer.
    if (document)
        Analyze(*document, 0);
    const int firstBaseNumber = document ? document->GetCurrentFirstBaseNumber() : 1;
    char row[256];
    // After the rating come the 5' base number, length, Tm, GC content, free energy and nmol per
    // OD. Twenty letters print as 20.0.
    std::snprintf(row, sizeof row, "\t%.0f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f", double(GetSeqNo(firstBaseNumber)),
                  double(sequence.length()), double(tm), double(gcPercent), double(freeEnergy), double(nmolesPerOD));
    out << FormattedRating() << row << '\n';
}

// The line is what a user copies to order the primer: always from its 5' end, marked so.
void PCPrimer::WriteSequenceLine(std::ostream& out) const
{
    out << "5'-" << sequence << "-3'\n";
}

void PCPrimer::WriteStructures(std::ostream& out)
{
    if (const PAnalysisDocument* document = PAnalysisSettings::Current().GetDesignDocument())
        Analyze(*document, 0);
    // The reason takes the place of all three sections; the dashed line closes the block either
    // way.
    if (const std::string unchecked = WhyStructuresUnchecked(); !unchecked.empty()) {
        out << unchecked << '\n';
    } else {
        WriteMostStable(out, GetHairpins(), "Hairpin", true);
        WriteMostStable(out, GetDimers(), "Dimer", false);
        WriteMostStable(out, GetFalsePrimingSites(), "False Priming Site", false);
    }
    out << std::string(78, '-') << '\n';
}

void PCPrimer::WriteMostStable(std::ostream& out, const RWSortedVector* list, const char* kind, bool hairpin) const
{
    const PStructure* structure = PStructureList::MostStable(list);
    if (!structure) {
        out << "No " << kind << "s Found\n";
        return;
    }
    char energy[64];
    std::snprintf(energy, sizeof energy, "%.1f", double(structure->GetFreeEnergy()));
    out << "Most Stable " << kind << ":   dG = " << energy << "[kcals/mol]";
    if (const std::optional<float> tm = structure->GetMeltingTemperature()) {
        std::snprintf(energy, sizeof energy, "%.1f", double(*tm));
        out << "   Tm = " << energy << "[C]";
    }
    out << '\n';
    std::string marks = structure->GetLine3().str();
    std::replace(marks.begin(), marks.end(), '@', ':');
    if (!hairpin) {
        out << structure->GetLine1() << '\n' << marks << '\n' << structure->GetLine2() << '\n';
        return;
    }
    // A hairpin's strands lose their first character to the slash or backslash, which leaves the
    // rest in their columns: "ACGT" prints as "/CGT". The empty test is there because substr(1)
    // throws on an empty line.
    const auto fromSecond = [](const std::string& line) { return line.empty() ? line : line.substr(1); };
    out << '/' << fromSecond(structure->GetLine1().str()) << '\n';
    out << structure->GetLine4() << fromSecond(marks) << '\n';
    out << '\\' << fromSecond(structure->GetLine2().str()) << '\n';
}

// Tells a withheld rating from an earned 0, since rating is 0 in both cases.
std::string PCPrimer::FormattedRating() const
{
    return IsRatingWithheld() ? "–" : std::to_string(rating);
}

std::string PCPrimer::WhyStructuresUnchecked() const
{
    return analyzed ? structures.WhyUnchecked(sequence.str()) : std::string();
}

// tm may still hold a number for degenerate letters, since CalcProperties does not test for them,
// and GetTm hands it out as it is.
std::string PCPrimer::FormattedTm(const char* format) const
{
    if (PPrimerProperties::HasDegenerateLetter(sequence.str()))
        return "–";
    return PNumberText::Of(format, double(tm));
}
