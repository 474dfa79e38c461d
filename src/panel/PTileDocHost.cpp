#include "panel/PTileDocHost.h"

#include "search/PHeadlessSearchProgress.h"
#include "store/PSilentProgress.h"

PSequenceFileLetters::Outcome PTileDocHost::ReadSequenceFile(const std::string& path)
{
    PSilentProgress progress;
    return PSequenceFileLetters::Read(path, progress);
}

std::unique_ptr<PSearchProgress> PTileDocHost::OpenSearchProgress(PPrimerDesignDoc&)
{
    return std::make_unique<PHeadlessSearchProgress>();
}
