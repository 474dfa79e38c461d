#pragma once

#include "primer/AnalysisConditions.h"

class PTableWriter;

#include <string>

// How windows and printouts name the unified model and its salt correction, e.g. "Unified
// model, salt correction Owczarzy 2008"; empty for the classic model, whose windows and
// printouts stay as they always were.
std::string ThermodynamicModelNote(const AnalysisConditions& conditions);

// A window's title with the note of the process-wide conditions after it, when there is one.
std::string WithThermodynamicModel(const std::string& title);

// The model and every condition its figures read, as a line of words for an exported table,
// e.g. "unified (SantaLucia 1998), salt correction Owczarzy 2008, Na+ 50 mM, Mg2+ 1.5 mM,
// dNTP 0.6 mM, oligo 250 pM, dG at 25 C"; the classic model names its Na+ equivalent.
std::string ConditionsText(const AnalysisConditions& conditions);

// The table's last column, "conditions", names the conditions of its figures on every row.
void NameConditionsIn(PTableWriter& table, const AnalysisConditions& conditions);
