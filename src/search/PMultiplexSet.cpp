/*
 * Reduces the search results to one primer per place, keeps the chosen ones as set members and
 * maintains the cross dimers among them. Enter and Leave are the two ways in and out of the set:
 * they update rows and arrivals together, then the dimers, then the sorted list. The members are
 * bare pointers into senseLocations, antisenseLocations and typed, which own the primers, so a
 * primer must leave the set before its owner drops it. Refigure replays the arrivals to rebuild
 * the dimers under new conditions.
 */
#include "search/PMultiplexSet.h"

#include "primer/AlignedStructureSearch.h"
#include "primer/PCPrimer.h"
#include "primer/PCrossDimerSearch.h"
#include "primer/PStructure.h"

#include <algorithm>
#include <functional>
#include <iterator>

// Upper is the member that entered later, or the same primer as lower for a self pair. The record
// sits behind a pointer, so its address, which dimerList holds, survives sorting and growth of the
// vector.
struct PMultiplexSet::Dimer {
    const PCPrimer* upper;
    const PCPrimer* lower;
    std::unique_ptr<PStructure> structure;
};

namespace {

// A null list gives no primers. The items must all be PCPrimer objects, since the cast does not
// check.
std::vector<const PCPrimer*> PrimersOf(const RWSortedVector* results)
{
    std::vector<const PCPrimer*> primers;
    if (results != nullptr)
        for (const RWCollectable* item : *results)
            primers.push_back(static_cast<const PCPrimer*>(item));
    return primers;
}

int Length(const PCPrimer& primer)
{
    return int(primer.GetSequence().length());
}

// Groups the results by a place, whatever order the list keeps them in, and takes the shortest
// primer of each group (the first of equally short ones), as a copy.
PMultiplexSet::Primers LocationsBy(const RWSortedVector* results, const std::function<int(const PCPrimer&)>& place)
{
    std::vector<const PCPrimer*> primers = PrimersOf(results);
    std::stable_sort(primers.begin(), primers.end(),
                     [&place](const PCPrimer* left, const PCPrimer* right) { return place(*left) < place(*right); });
    PMultiplexSet::Primers locations;
    for (std::size_t first = 0; first < primers.size();) {
        std::size_t end = first;
        const PCPrimer* shortest = primers[first];
        while (end < primers.size() && place(*primers[end]) == place(*primers[first])) {
            // Strictly shorter, so with the stable sort above the first of equals wins: lengths
            // 22, 20, 20 at one place give the second primer.
            if (Length(*primers[end]) < Length(*shortest))
                shortest = primers[end];
            ++end;
        }
        locations.push_back(std::make_unique<PCPrimer>(*shortest));
        first = end;
    }
    // Needed because the groups came out by place, which for anti-sense primers is the end, while
    // the result is ordered by start.
    std::stable_sort(locations.begin(), locations.end(),
                     [](const std::unique_ptr<PCPrimer>& left, const std::unique_ptr<PCPrimer>& right) {
                         return PMultiplexSet::RowBefore(*left, *right);
                     });
    return locations;
}

std::vector<std::unique_ptr<PStructure>> SearchPair(const PCPrimer& upper, const PCPrimer& lower,
                                                   const AnalysisConditions& conditions)
{
    const PCrossDimerSearch search(upper.GetSequence().str(), lower.GetSequence().str(), upper.GetStrand(),
                                   lower.GetStrand(), conditions);
    return search.Find();
}

// The 0-based index of the last base: a primer of 20 letters at position 10 ends at 29.
int LastBase(const PCPrimer& primer)
{
    return primer.GetPosition() + Length(primer) - 1;
}

} // namespace

PMultiplexSet::PMultiplexSet(const RWSortedVector* senseResults, const RWSortedVector* antisenseResults,
                             const AnalysisConditions& analysisConditions)
    : conditions(analysisConditions),
      senseLocations(SenseLocations(senseResults)),
      antisenseLocations(AntisenseLocations(antisenseResults))
{
}

// Defined here because destroying the members needs the full types of PCPrimer, PStructure and
// Dimer, which the header only declares. The list lets go of its pointers while the records still
// exist.
PMultiplexSet::~PMultiplexSet()
{
    dimerList.clear();
}

PMultiplexSet::Primers PMultiplexSet::SenseLocations(const RWSortedVector* results)
{
    return LocationsBy(results, [](const PCPrimer& primer) { return primer.GetPosition(); });
}

PMultiplexSet::Primers PMultiplexSet::AntisenseLocations(const RWSortedVector* results)
{
    // Groups by the index just past the last base. Primers at 80 with 20 letters and at 78 with 22
    // both give 100, so they share a location and the shorter one is kept.
    return LocationsBy(results, [](const PCPrimer& primer) { return primer.GetPosition() + Length(primer); });
}

std::vector<std::string> PMultiplexSet::UncheckedNotes(int firstBaseNumber) const
{
    std::vector<std::string> notes;
    if (conditions.model != ThermodynamicModel::unified)
        return notes;
    // An empty refusal means the alignment accepts the primer, so it gets no note.
    for (const PCPrimer* member : rows)
        if (const std::string refusal = AlignedStructureSearch::Refusal(member->GetSequence().str()); !refusal.empty())
            notes.push_back("Seq No " + std::to_string(member->GetSeqNo(firstBaseNumber)) + ": " + refusal);
    return notes;
}

bool PMultiplexSet::RowBefore(const PCPrimer& left, const PCPrimer& right)
{
    if (left.GetPosition() != right.GetPosition())
        return left.GetPosition() < right.GetPosition();
    const int letters = left.GetSequence().str().compare(right.GetSequence().str());
    if (letters != 0)
        return letters < 0;
    // A non-zero strand is sense. Primers alike in all three respects go neither way, as sorting
    // requires.
    return left.GetStrand() != 0 && right.GetStrand() == 0;
}

const PCPrimer* PMultiplexSet::SenseLocationAt(std::int32_t index) const
{
    for (const std::unique_ptr<PCPrimer>& location : senseLocations)
        if (location->GetPosition() == index)
            return location.get();
    return nullptr;
}

const PCPrimer* PMultiplexSet::AntisenseLocationEndingAt(std::int32_t index) const
{
    for (const std::unique_ptr<PCPrimer>& location : antisenseLocations)
        if (LastBase(*location) == index)
            return location.get();
    return nullptr;
}

// Compares addresses, not letters: a copy of a member, or an equal primer typed by hand, does not
// count as that member.
bool PMultiplexSet::IsMember(const PCPrimer* primer) const
{
    return std::find(rows.begin(), rows.end(), primer) != rows.end();
}

void PMultiplexSet::ToggleLocation(const PCPrimer* location)
{
    if (IsMember(location))
        Leave(location);
    else
        Enter(location);
}

bool PMultiplexSet::HasTyped(const PCPrimer& primer) const
{
    return std::any_of(typed.begin(), typed.end(),
                       [&primer](const std::unique_ptr<PCPrimer>& other) { return other->IsSamePrimer(primer); });
}

// Stores a copy on the heap, so the pointer in rows stays valid when typed grows. No duplicate is
// looked for here; a caller that wants none asks HasTyped first.
void PMultiplexSet::AddTyped(const PCPrimer& primer)
{
    typed.push_back(std::make_unique<PCPrimer>(primer));
    Enter(typed.back().get());
}

bool PMultiplexSet::Remove(const PCPrimer& primer)
{
    // Gathered first because Leave changes rows, which would upset a loop over it. It also means
    // primer is not read after the erasing below, which may destroy it if it is one of the typed
    // primers.
    std::vector<const PCPrimer*> leaving;
    for (const PCPrimer* member : rows)
        if (member->IsSamePrimer(primer))
            leaving.push_back(member);
    for (const PCPrimer* member : leaving) {
        // Must come before the erase, or rows, arrivals and dimers would point to a destroyed
        // primer.
        Leave(member);
        typed.erase(std::remove_if(typed.begin(), typed.end(),
                                   [member](const std::unique_ptr<PCPrimer>& own) { return own.get() == member; }),
                    typed.end());
    }
    return !leaving.empty();
}

// The new member is the sense member of a pair with every member in table order, itself
// included.
void PMultiplexSet::Enter(const PCPrimer* member)
{
    // A member equal to one already in the table goes after it. Both insertions must precede
    // SearchDimers, which looks the member up in arrivals and its partners in rows.
    const auto place = std::upper_bound(rows.begin(), rows.end(), member,
                                        [](const PCPrimer* left, const PCPrimer* right) { return RowBefore(*left, *right); });
    rows.insert(place, member);
    arrivals.push_back(member);
    SearchDimers(member);
    ArrangeDimers();
}

// Pairs the member with itself and each member that came before it, in table order.
void PMultiplexSet::SearchDimers(const PCPrimer* member)
{
    // The member must be in arrivals. The search range ends just after it, so later arrivals are
    // passed over. For arrivals A, B, C this gives A with A, B with A and B, and C with all three:
    // six pairs, each once, even when Refigure runs through them again.
    const auto entered = std::find(arrivals.begin(), arrivals.end(), member);
    for (const PCPrimer* other : rows)
        if (std::find(arrivals.begin(), std::next(entered), other) != std::next(entered))
            for (std::unique_ptr<PStructure>& found : SearchPair(*member, *other, conditions))
                dimers.push_back(Dimer{member, other, std::move(found)});
}

void PMultiplexSet::Refigure(const AnalysisConditions& analysisConditions)
{
    conditions = analysisConditions;
    for (Primers* primers : {&senseLocations, &antisenseLocations, &typed})
        for (std::unique_ptr<PCPrimer>& primer : *primers)
            primer->CalcProperties();
    // Clearing destroys the records dimerList still points to, so ArrangeDimers has to follow.
    // Going by arrivals rather than rows keeps the same primer on top of each pair and the same
    // order among equal energies.
    dimers.clear();
    for (const PCPrimer* member : arrivals)
        SearchDimers(member);
    ArrangeDimers();
}

// Takes the member out of the set and drops its dimers on either side of a pair, but does not
// destroy the primer, which its owner keeps.
void PMultiplexSet::Leave(const PCPrimer* member)
{
    rows.erase(std::remove(rows.begin(), rows.end(), member), rows.end());
    arrivals.erase(std::remove(arrivals.begin(), arrivals.end(), member), arrivals.end());
    dimers.erase(std::remove_if(dimers.begin(), dimers.end(),
                                [member](const Dimer& dimer) { return dimer.upper == member || dimer.lower == member; }),
                 dimers.end());
    ArrangeDimers();
}

// Most stable first; of equal energies the one found first goes first.
void PMultiplexSet::ArrangeDimers()
{
    // The lower free energy is the more stable. New dimers are appended behind the sorted ones, so
    // the stable sort keeps earlier finds ahead in a tie.
    std::stable_sort(dimers.begin(), dimers.end(), [](const Dimer& left, const Dimer& right) {
        return left.structure->GetFreeEnergy() < right.structure->GetFreeEnergy();
    });
    dimerList.clear();
    for (const Dimer& dimer : dimers)
        dimerList.insert(dimer.structure.get());
}

std::string PMultiplexSet::SenseCodes(std::size_t length) const
{
    // The extra place lets a location at index length be marked; those outside 0 to length are
    // skipped. For length 5 and an unchosen location at 2 the result is two blanks, '$' and three
    // blanks.
    std::string codes(length + 1, ' ');
    for (const std::unique_ptr<PCPrimer>& location : senseLocations) {
        const int at = location->GetPosition();
        if (at >= 0 && std::size_t(at) <= length)
            codes[std::size_t(at)] = IsMember(location.get()) ? '&' : '$';
    }
    return codes;
}

std::string PMultiplexSet::AntisenseCodes(std::size_t length) const
{
    std::string codes(length + 1, ' ');
    for (const std::unique_ptr<PCPrimer>& location : antisenseLocations) {
        // Marked at the last base, not the start, to match AntisenseLocationEndingAt.
        const int at = LastBase(*location);
        if (at >= 0 && std::size_t(at) <= length)
            codes[std::size_t(at)] = IsMember(location.get()) ? '+' : '%';
    }
    return codes;
}
