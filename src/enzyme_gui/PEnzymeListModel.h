#pragma once

#include "enzyme/PEnzymeList.h"
#include "platform/classlib/PWR_CModel.h"

// An enzyme or motif list as a class-library model: its controller posts the carrier lists of
// the windows (a PEnzymeList*) to the list and then tells the windows that depend on it.
class PEnzymeListModel : public PWR_CModel {
public:
    explicit PEnzymeListModel(PEnzymeList& list) : list(list) {}

    // Codes 245 and 300 with a carrier; others change nothing.
    bool Change(long changeCode, void* data) override;
    PEnzymeList& GetList() const { return list; }

private:
    PEnzymeList& list;
};
