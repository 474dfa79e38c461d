#include "enzyme/PEnzymeEntryCheck.h"

#include "enzyme/PEnzyme.h"
#include "platform/collect/RWCollection.h"
#include "platform/collect/TextLength.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

constexpr const char* kNoBaseNote = "The recognition site must have at least one base.";

// The characters that do not belong in the site, each once, in the order they first appear.
std::string ForeignCharacters(const std::string& site, PEnzymeList::Kind kind)
{
    std::string foreign;
    for (char c : site) {
        const bool allowed = PEnzyme::IsIupacLetter(c) || (c == '^' && kind == PEnzymeList::enzymes);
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

// The name field takes neither blanks nor control characters, and no more than it holds.
std::vector<std::string> NameFieldNotes(const std::string& name)
{
    const bool foreign = std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (foreign)
        return {"The name " + name + " holds a blank or a control character."};
    if (TextLength::Of(name) > PEnzyme::maxNameLength)
        return {"The name " + name + " is longer than " + std::to_string(PEnzyme::maxNameLength) + " characters."};
    return {};
}

std::vector<std::string> RecordNotes(const PEnzyme& record, std::unordered_set<std::string>& names,
                                     PEnzymeList::Kind kind)
{
    const std::string name = record.GetName().str();
    const bool motif = kind == PEnzymeList::motifs;
    if (name.empty())
        return {std::string("Please enter name of the ") + (motif ? "motif." : "enzyme.")};
    if (!names.insert(name).second)
        return {std::string(motif ? "Motif " : "Enzyme ") + name + " already exists."};
    if (std::vector<std::string> notes = NameFieldNotes(name); !notes.empty())
        return notes;
    std::vector<std::string> notes = PEnzymeEntryCheck::SiteNotes(record.GetSite().str(), kind);
    if (!notes.empty())
        notes.insert(notes.begin(), name + ":");
    return notes;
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

std::vector<std::string> PEnzymeEntryCheck::ListNotes(const RWCollection& allItems, PEnzymeList::Kind kind)
{
    std::unordered_set<std::string> names;
    for (const RWCollectable* item : allItems) {
        const auto* record = dynamic_cast<const PEnzyme*>(item);
        if (record == nullptr)
            continue;
        if (std::vector<std::string> notes = RecordNotes(*record, names, kind); !notes.empty())
            return notes;
    }
    return {};
}
