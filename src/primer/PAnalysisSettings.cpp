#include "primer/PAnalysisSettings.h"

PAnalysisSettings& PAnalysisSettings::Current()
{
    static PAnalysisSettings settings;
    return settings;
}
