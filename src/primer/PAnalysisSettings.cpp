#include "primer/PAnalysisSettings.h"

namespace {

thread_local PAnalysisSettings* currentCopy = nullptr;

PAnalysisSettings& ProgramSettings()
{
    static PAnalysisSettings settings;
    return settings;
}

}  // namespace

PAnalysisSettings& PAnalysisSettings::Current()
{
    return currentCopy != nullptr ? *currentCopy : ProgramSettings();
}

PAnalysisSettings::ThreadCopy::ThreadCopy() : copy(ProgramSettings()), previous(currentCopy)
{
    currentCopy = &copy;
}

PAnalysisSettings::ThreadCopy::~ThreadCopy()
{
    currentCopy = previous;
}
