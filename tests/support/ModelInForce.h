#pragma once

#include "primer/AnalysisConditions.h"
#include "primer/PAnalysisSettings.h"

// The thermodynamic model in force for a scope; the conditions before come back after it.
class ModelInForce {
public:
    explicit ModelInForce(ThermodynamicModel model) : before(PAnalysisSettings::Current().GetConditions())
    {
        AnalysisConditions conditions = before;
        conditions.model = model;
        PAnalysisSettings::Current().SetConditions(conditions);
    }
    ~ModelInForce() { PAnalysisSettings::Current().SetConditions(before); }
    ModelInForce(const ModelInForce&) = delete;
    ModelInForce& operator=(const ModelInForce&) = delete;

private:
    AnalysisConditions before;
};
