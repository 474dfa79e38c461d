/*
 * Puts a set of analysis conditions into words for window titles and exported tables. The title
 * note reads the process-wide settings and is left off for the classic model, while the table text
 * is built from the conditions passed in and names either model. Both take the salt correction's
 * name from one helper, so that titles and tables agree.
 */
#include "primer/ThermodynamicModelNote.h"

#include "common/PNumberText.h"
#include "platform/collect/PTableWriter.h"
#include "primer/PAnalysisSettings.h"

namespace {

const char* SaltCorrectionName(SaltCorrection correction)
{
    switch (correction) {
    case SaltCorrection::owczarzy2004: return "Owczarzy 2004";
    case SaltCorrection::owczarzy2008: return "Owczarzy 2008";
    case SaltCorrection::santaLucia1998: break;
    }
    // The santaLucia1998 case leaves the switch to arrive here, as would a value outside the
    // enumeration, so a name is returned either way.
    return "SantaLucia 1998";
}

// Six figures at most: a float read back from its decimal form shows as that form.
std::string ConditionFigure(double value)
{
    return PNumberText::Of("%g", value);
}

}  // namespace

std::string ThermodynamicModelNote(const AnalysisConditions& conditions)
{
    if (conditions.model == ThermodynamicModel::classic)
        return "";
    return std::string("Unified model, salt correction ") + SaltCorrectionName(conditions.saltCorrection);
}

std::string WithThermodynamicModel(const std::string& title)
{
    const std::string note = ThermodynamicModelNote(PAnalysisSettings::Current().GetConditions());
    return note.empty() ? title : title + " - " + note;
}

std::string ConditionsText(const AnalysisConditions& conditions)
{
    // From mol/L to pmol/L: 2.5e-10 reads as 250 pM.
    const std::string strands = ", oligo " + ConditionFigure(double(conditions.nucleicAcidMolar) * 1e12) + " pM";
    // 298.15 K reads as 25 C; the six figures hide the small rounding error of the subtraction.
    const std::string energy = ", dG at " + ConditionFigure(double(conditions.freeEnergyKelvin) - 273.15) + " C";
    if (conditions.model == ThermodynamicModel::classic)
        return "classic (Breslauer 1986), Na+ equivalent " +
               PNumberText::Of("%.1f", double(conditions.monovalentIonMolar) * 1000) + " mM" + strands + energy;
    return std::string("unified (SantaLucia 1998), salt correction ") + SaltCorrectionName(conditions.saltCorrection) +
           ", Na+ " + ConditionFigure(conditions.monovalentMolar * 1000) + " mM, Mg2+ " + ConditionFigure(conditions.magnesiumMolar * 1000) +
           " mM, dNTP " + ConditionFigure(conditions.dntpMolar * 1000) + " mM" + strands + energy;
}

void NameConditionsIn(PTableWriter& table, const AnalysisConditions& conditions)
{
    table.AppendConstantColumn("conditions", ConditionsText(conditions));
}
