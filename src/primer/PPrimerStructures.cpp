#include "primer/PPrimerStructures.h"

#include "platform/collect/RWSortedVector.h"
#include "primer/PFalsePrimingDrawing.h"
#include "primer/PPrimerStrings.h"
#include "primer/PStructure.h"
#include "primer/PStructureList.h"
#include "primer/PStructureSearch.h"
#include "primer/PStructureText.h"

#include <string>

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
    itsKelvin = other.itsKelvin;
    itsFirstBaseNumber = other.itsFirstBaseNumber;
    itsMostStable = other.itsMostStable;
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
    itsSites = {};
    itsStrands.reset();
}

void PPrimerStructures::Find(const PPrimerStrings& strings, int position, const PPrimerTemplate& primerTemplate,
                             PFalsePrimingScan::Orientations orientations, int firstBaseNumber, float kelvin)
{
    Release();
    itsFound = true;
    itsSearched = true;
    itsKelvin = kelvin;
    itsFirstBaseNumber = firstBaseNumber;
    const PStructureSearch search(strings, kelvin);
    std::vector<PFalsePrimingHit>& sites = ScanBuffer();
    PFalsePrimingScan(strings, position, orientations).Collect(primerTemplate, sites);
    itsMostStable[PStructureText::falsePrimingSite] = search.MostStableSite(sites);
    itsSites.assign(sites.begin(), sites.end());
    itsStrands = primerTemplate.SharedStrands();
    const PStructureSearch::MostStable own = search.FindMostStableOwnStructures();
    itsMostStable[PStructureText::hairpin] = own.hairpin;
    itsMostStable[PStructureText::dimer] = own.dimer;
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
        MakeSites(letters);
    else if (!list)
        MakeOwnStructures(letters);
    return list.get();
}

void PPrimerStructures::MakeOwnStructures(std::string_view letters) const
{
    const PPrimerStrings strings(letters);
    std::vector<std::unique_ptr<PStructure>> hairpins;
    std::vector<std::unique_ptr<PStructure>> dimers;
    PStructureSearch(strings, itsKelvin).FindOwnStructures(hairpins, dimers);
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
    std::vector<float> energies = PStructureSearch(strings, itsKelvin).FalsePrimingEnergies(sites);
    const auto drawing = std::make_shared<const PFalsePrimingDrawing>(std::string(letters), itsStrands,
                                                                      itsFirstBaseNumber, std::move(sites),
                                                                      std::move(energies));
    PStructureList::Fill(itsLists[PStructureText::falsePrimingSite], PFalsePrimingDrawing::Records(drawing));
}
