/*
 * Writes structures as report text, appending one string object per line to a caller's list.
 * Append puts a heading before the entry with index 0 and then eight lines for the structure,
 * whatever its kind, with empty strings where a hairpin has corner names. Printing is not free of
 * side effects: MarkBend may change the structure's third line.
 */
#include "primer/PStructureText.h"

#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "primer/PStructure.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Both arrays are indexed by kind, which must be 0, 1 or 2.
const char* const kTitleNames[] = {"hairpin", "dimer", "false priming site"};
const char* const kTagNames[] = {"Hairpin", "Dimer", "False priming site"};

std::string EnergyLine(int kind, const PStructure& structure, int productSize)
{
    char energy[32];
    std::snprintf(energy, sizeof energy, "%.1f ", double(structure.GetFreeEnergy()));
    std::string line = std::string("G =") + energy + " [kcals/mol]";
    if (const std::optional<float> tm = structure.GetMeltingTemperature()) {
        char celsius[32];
        std::snprintf(celsius, sizeof celsius, ", Tm = %.1f \u00B0C", double(*tm));
        line += celsius;
    }
    if (structure.GetThreePrimeFlag())
        line += std::string(" (3' ") + kTagNames[kind] + ")";
    if (kind == PStructureText::falsePrimingSite)
        line += "; Product = " + std::to_string(productSize);
    return line;
}

void Add(RWOrdered& out, const std::string& line)
{
    out.insert(new RWCollectableString(line));
}

}  // namespace

void PStructureText::AppendNoneFound(RWOrdered& out, int kind)
{
    Add(out, std::string("No ") + kTitleNames[kind] + "s found");
}

void PStructureText::AppendUnchecked(RWOrdered& out, const std::string& reason)
{
    Add(out, reason);
}

void PStructureText::Append(RWOrdered& out, int kind, int index, PStructure& structure, int productSize)
{
    const bool isHairpin = kind == hairpin;
    if (index == 0)
        Add(out, std::string("Most stable ") + kTitleNames[kind] + ":");
    Add(out, "D");
    Add(out, EnergyLine(kind, structure, productSize));
    Add(out, structure.GetLine1().str());
    Add(out, isHairpin ? "HairPinTop" : "");
    Add(out, structure.GetLine4().str());
    MarkBend(structure);
    Add(out, structure.GetLine3().str());
    Add(out, structure.GetLine2().str());
    Add(out, isHairpin ? "Hairpinbottom" : "");
}

void PStructureText::MarkBend(PStructure& structure)
{
    const RWCString& loopMark = structure.GetLine4();
    const RWCString& marks = structure.GetLine3();
    if (loopMark.str().empty() || loopMark.str().front() != '|' || marks.str().empty() || marks.str().front() == '|')
        return;
    // Edits a copy, because marks refers to text that SetLine3 replaces.
    std::string bent = marks.str();
    bent.front() = '|';
    structure.SetLine3(RWCString(bent));
}
