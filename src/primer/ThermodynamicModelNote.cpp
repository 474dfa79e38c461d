#include "primer/ThermodynamicModelNote.h"

#include "primer/PAnalysisSettings.h"

std::string ThermodynamicModelNote(const AnalysisConditions& conditions)
{
    if (conditions.model == ThermodynamicModel::classic)
        return "";
    switch (conditions.saltCorrection) {
    case SaltCorrection::owczarzy2004: return "Unified model, salt correction Owczarzy 2004";
    case SaltCorrection::owczarzy2008: return "Unified model, salt correction Owczarzy 2008";
    case SaltCorrection::santaLucia1998: break;
    }
    return "Unified model, salt correction SantaLucia 1998";
}

std::string WithThermodynamicModel(const std::string& title)
{
    const std::string note = ThermodynamicModelNote(PAnalysisSettings::Current().GetConditions());
    return note.empty() ? title : title + " - " + note;
}
