#include "cli/PHeadlessDesignHost.h"

#include "store/PSilentProgress.h"
#include "cli/PStatusProgress.h"

PSequenceFileLetters::Outcome PHeadlessDesignHost::ReadSequenceFile(const std::string& path)
{
    PSilentProgress progress;
    return PSequenceFileLetters::Read(path, progress);
}

std::unique_ptr<PSearchProgress> PHeadlessDesignHost::OpenSearchProgress(PPrimerDesignDoc&)
{
    return std::make_unique<PStatusProgress>(itsProgressShown);
}
