#include "enzyme/PEnzymeEntryCheck.h"

#include "enzyme/PEnzyme.h"
#include "platform/collect/RWCollection.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kNoBaseNote = "The recognition site must have at least one base.";

bool IsIupacLetter(char c)
{
    return c != '\0' && std::strchr(PEnzyme::iupacLetters, c) != nullptr;
}

// The characters that do not belong in the site, each once, in the order they first appear.
std::string ForeignCharacters(const std::string& site, PEnzymeList::Kind kind)
{
    std::string foreign;
    for (char c : site) {
        const bool allowed = IsIupacLetter(c) || (c == '^' && kind == PEnzymeList::enzymes);
        if (!allowed && foreign.find(c) == std::string::npos)
            foreign += c;
    }
    return foreign;
}

std::string Quoted(const std::string& characters)
{
    std::string text;
    for (char c : characters) {
        if (!text.empty())
            text += ", ";
        text += c == ' ' ? std::string("a blank") : "'" + std::string(1, c) + "'";
    }
    return text;
}

} // namespace

std::vector<std::string> PEnzymeEntryCheck::NameNotes(const std::string& name, const PEnzyme& record,
                                                      const RWCollection& allItems, PEnzymeList::Kind kind)
{
    const bool motif = kind == PEnzymeList::motifs;
    if (name != record.GetName().str()) {
        const PEnzyme probe(RWCString(name), 0);
        if (allItems.contains(&probe))
            return {std::string(motif ? "Motif " : "Enzyme ") + name + " already exists."};
    }
    if (name.empty())
        return {std::string("Please enter name of the ") + (motif ? "motif." : "enzyme.")};
    return {};
}

std::vector<std::string> PEnzymeEntryCheck::SiteNotes(const std::string& site, PEnzymeList::Kind kind)
{
    std::vector<std::string> notes;
    const bool enzyme = kind == PEnzymeList::enzymes;
    const auto cuts = std::count(site.begin(), site.end(), '^');
    if (enzyme && cuts == 0)
        notes.emplace_back("Please designate the cut site by using ^ between bases.");
    if (enzyme && site == "^")
        notes.emplace_back(kNoBaseNote);
    if (site.empty()) {
        notes.emplace_back(kNoBaseNote);
        return notes;
    }
    if (enzyme && cuts > 1)
        notes.push_back("The recognition site holds " + std::to_string(cuts) +
                        " cut marks ^. Please keep only one.");
    const std::string foreign = ForeignCharacters(site, kind);
    if (!foreign.empty())
        notes.push_back("The recognition site holds " + Quoted(foreign) +
                        ", which the IUPAC letters ACGTBDHIKMNRSVYW do not include.");
    if (site.size() > PEnzyme::maxSiteLength)
        notes.push_back("The recognition site must have at most " + std::to_string(PEnzyme::maxSiteLength) +
                        " characters.");
    return notes;
}
