#pragma once
// One site search as its sites window shows it and its report prints it: the kind searched for,
// the hits, the names of the items not found and the sequence searched. Copies, so that a later
// search (Edit Primer's among them) or an edit of the sequence leaves them as they were.

#include "enzyme/PEnzymeList.h"
#include "enzyme/PEnzymeSites.h"

#include <string>
#include <vector>

class PSiteAnalysisModel;

struct PSiteSearchResult {
    PEnzymeList::Kind kind = PEnzymeList::enzymes;
    std::vector<PEnzymeSites> hits;
    std::vector<std::string> absent;
    std::string sequence;

    // The model's last search of the kind, over the sequence the model holds.
    static PSiteSearchResult Of(PSiteAnalysisModel& model, PEnzymeList::Kind kind);
};
