#include "primer/PPrimerStructures.h"

#include "platform/collect/RWSortedVector.h"
#include "primer/AlignedStructureSearch.h"
#include "primer/PFalsePrimingDrawing.h"
#include "primer/PPrimerStrings.h"
#include "primer/PStructure.h"
#include "primer/PStructureList.h"
#include "primer/PStructureSearch.h"
#include "primer/PStructureText.h"

#include <string>
#include <utility>

namespace {

// The sites of a scan before they are kept: one buffer for every primer a thread analyses,
// so that each primer keeps its sites in memory of their exact size.
std::vector<PFalsePrimingHit>& ScanBuffer()
{
    thread_local std::vector<PFalsePrimingHit> hits;
    return hits;
}

}  // namespace

PPrimerStructures::PPrimerStructures(const PPrimerStructures& other)
{
    CopyFrom(other);
}

PPrimerStructures& PPrimerStructures::operator=(const PPrimerStructures& other)
{
    if (this != &other) {
        Release();
        CopyFrom(other);
    }
    return *this;
}

PPrimerStructures::~PPrimerStructures()
{
    Release();
}

void PPrimerStructures::CopyFrom(const PPrimerStructures& other)
{
    itsFound = other.itsFound;
    itsSearched = other.itsSearched;
    itsConditions = other.itsConditions;
    itsFirstBaseNumber = other.itsFirstBaseNumber;
    itsMostStable = other.itsMostStable;
    itsMostStableTm = other.itsMostStableTm;
    itsSites = other.itsSites;
    itsStrands = other.itsStrands;
    for (std::size_t kind = 0; kind < itsLists.size(); ++kind)
        if (other.itsLists[kind])
            itsLists[kind] = PStructureList::Copy(*other.itsLists[kind]);
}

void PPrimerStructures::Release()
{
    for (std::unique_ptr<RWSortedVector>& list : itsLists)
        PStructureList::Release(list);
    itsFound = false;
    itsSearched = false;
    itsMostStable = {};
    itsMostStableTm = {};
    itsSites = {};
    itsStrands.reset();
}

void PPrimerStructures::Find(const PPrimerStrings& strings, int position, const PPrimerTemplate& primerTemplate,
                             PFalsePrimingScan::Orientations orientations, int firstBaseNumber,
                             const AnalysisConditions& conditions)
{
    Release();
    itsFound = true;
    itsSearched = true;
    itsConditions = conditions;
    itsFirstBaseNumber = firstBaseNumber;
    std::vector<PFalsePrimingHit>& sites = ScanBuffer();
    PFalsePrimingScan(strings, position, orientations).Collect(primerTemplate, sites);
    itsSites.assign(sites.begin(), sites.end());
    itsStrands = primerTemplate.SharedStrands();
    if (Unified()) {
        FindAligned(strings.Sequence());
        return;
    }
    const PStructureSearch search(strings, conditions.freeEnergyKelvin);
    itsMostStable[PStructureText::falsePrimingSite] = search.MostStableSite(sites);
    const PStructureSearch::MostStable own = search.FindMostStableOwnStructures();
    itsMostStable[PStructureText::hairpin] = own.hairpin;
    itsMostStable[PStructureText::dimer] = own.dimer;
}

void PPrimerStructures::FindAligned(std::string_view letters)
{
    AlignedStructureSearch search(itsConditions);
    std::array<std::optional<AlignedStructureSearch::Figure>, kKinds> figures{};
    figures[PStructureText::hairpin] = search.Hairpin(letters);
    figures[PStructureText::dimer] = search.Dimer(letters, letters, AlignedStructureSearch::Mode::any);
    figures[PStructureText::falsePrimingSite] = search.MostStableSite(letters, itsSites, *itsStrands);
    for (std::size_t kind = 0; kind < figures.size(); ++kind) {
        if (!figures[kind])
            continue;
        itsMostStable[kind] = figures[kind]->freeEnergy;
        itsMostStableTm[kind] = figures[kind]->meltingTemperature;
    }
}

std::string PPrimerStructures::WhyUnchecked(std::string_view letters) const
{
    return itsSearched && Unified() ? AlignedStructureSearch::Refusal(letters) : std::string();
}

void PPrimerStructures::FindNone()
{
    Release();
    itsFound = true;
}

const RWSortedVector* PPrimerStructures::List(int kind, std::string_view letters) const
{
    if (!itsFound)
        return nullptr;
    std::unique_ptr<RWSortedVector>& list = itsLists[std::size_t(kind)];
    if (!list && !itsSearched)
        list = PStructureList::MakeEmpty();
    else if (!list && kind == PStructureText::falsePrimingSite)
        Unified() ? MakeAlignedSites(letters) : MakeSites(letters);
    else if (!list)
        Unified() ? MakeAlignedOwnStructures(letters) : MakeOwnStructures(letters);
    return list.get();
}

void PPrimerStructures::MakeOwnStructures(std::string_view letters) const
{
    const PPrimerStrings strings(letters);
    std::vector<std::unique_ptr<PStructure>> hairpins;
    std::vector<std::unique_ptr<PStructure>> dimers;
    PStructureSearch(strings, itsConditions.freeEnergyKelvin).FindOwnStructures(hairpins, dimers);
    if (!itsLists[PStructureText::hairpin])
        PStructureList::Fill(itsLists[PStructureText::hairpin], std::move(hairpins));
    if (!itsLists[PStructureText::dimer])
        PStructureList::Fill(itsLists[PStructureText::dimer], std::move(dimers));
}

// The records of the sites in the order of the plain scan, drawn on the template they were
// found on.
void PPrimerStructures::MakeSites(std::string_view letters) const
{
    std::vector<PFalsePrimingHit> sites = itsSites;
    PFalsePrimingScan::Sort(sites);
    const PPrimerStrings strings(letters);
    std::vector<float> energies = PStructureSearch(strings, itsConditions.freeEnergyKelvin).FalsePrimingEnergies(sites);
    const auto drawing = std::make_shared<const PFalsePrimingDrawing>(std::string(letters), itsStrands,
                                                                      itsFirstBaseNumber, std::move(sites),
                                                                      std::move(energies));
    PStructureList::Fill(itsLists[PStructureText::falsePrimingSite], PFalsePrimingDrawing::Records(drawing));
}

namespace {

void AddRecord(std::vector<std::unique_ptr<PStructure>>& records, std::unique_ptr<PStructure> record)
{
    if (record)
        records.push_back(std::move(record));
}

}  // namespace

// The most stable self dimer, and the most stable one that pairs a 3' end where that is another.
void PPrimerStructures::MakeAlignedOwnStructures(std::string_view letters) const
{
    AlignedStructureSearch search(itsConditions);
    std::vector<std::unique_ptr<PStructure>> hairpins;
    AddRecord(hairpins, search.HairpinRecord(letters));
    std::vector<std::unique_ptr<PStructure>> dimers;
    AddRecord(dimers, search.DimerRecord(letters, letters, AlignedStructureSearch::Mode::any, 1, 1));
    std::unique_ptr<PStructure> threePrime =
        search.DimerRecord(letters, letters, AlignedStructureSearch::Mode::endOfFirst, 1, 1);
    if (threePrime && !dimers.empty() && !dimers.front()->GetThreePrimeFlag())
        dimers.push_back(std::move(threePrime));
    if (!itsLists[PStructureText::hairpin])
        PStructureList::Fill(itsLists[PStructureText::hairpin], std::move(hairpins));
    if (!itsLists[PStructureText::dimer])
        PStructureList::Fill(itsLists[PStructureText::dimer], std::move(dimers));
}

// One record for each template start and orientation, in the order of the plain scan.
void PPrimerStructures::MakeAlignedSites(std::string_view letters) const
{
    std::vector<PFalsePrimingHit> sites = itsSites;
    PFalsePrimingScan::Sort(sites);
    AlignedStructureSearch search(itsConditions);
    std::vector<std::unique_ptr<PStructure>> records;
    const PFalsePrimingHit* previous = nullptr;
    for (const PFalsePrimingHit& site : sites) {
        if (!previous || previous->start != site.start || previous->reverseComplement != site.reverseComplement)
            AddRecord(records, search.SiteRecord(letters, site, *itsStrands, itsFirstBaseNumber));
        previous = &site;
    }
    PStructureList::Fill(itsLists[PStructureText::falsePrimingSite], std::move(records));
}
