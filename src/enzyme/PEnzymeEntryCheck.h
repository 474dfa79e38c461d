#pragma once
// What the Add and Edit dialog accepts as a record's name and site: the notes that refuse an
// entry, in the order the user sees them. No notes means the entry is accepted.

#include "enzyme/PEnzymeList.h"

#include <string>
#include <vector>

class PEnzyme;
class RWCollection;

class PEnzymeEntryCheck {
public:
    // The name of `record` may be kept; another record's name, or none, may not.
    static std::vector<std::string> NameNotes(const std::string& name, const PEnzyme& record,
                                              const RWCollection& allItems, PEnzymeList::Kind kind);
    // An enzyme site needs one cut mark '^' and at least one base; every site holds only the
    // IUPAC letters (and an enzyme's one '^'), within the stored length. An empty site brings
    // no note after the base note.
    static std::vector<std::string> SiteNotes(const std::string& site, PEnzymeList::Kind kind);
    // What the dialog would have refused in a whole list: the first record's notes, naming the
    // record; empty when every record could have been entered there.
    static std::vector<std::string> ListNotes(const RWCollection& allItems, PEnzymeList::Kind kind);
};
