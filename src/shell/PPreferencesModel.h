#pragma once

#include "platform/classlib/PWR_CModel.h"

// The program-wide preferences as the model of the sequence document's preferences
// controller: a posted change hands over an edited PPreferences, whose settings the current
// preferences take (with the analysis conditions).
class PPreferencesModel : public PWR_CModel {
public:
    bool Change(long changeCode, void* data) override;
};
