#pragma once

#include "primer/AnalysisConditions.h"

#include <string>

// How windows and printouts name the unified model and its salt correction, e.g. "Unified
// model, salt correction Owczarzy 2008"; empty for the classic model, whose windows and
// printouts stay as they always were.
std::string ThermodynamicModelNote(const AnalysisConditions& conditions);

// A window's title with the note of the process-wide conditions after it, when there is one.
std::string WithThermodynamicModel(const std::string& title);
