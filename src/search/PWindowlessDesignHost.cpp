#include "search/PWindowlessDesignHost.h"

#include "store/PSilentProgress.h"

PSequenceFileLetters::Outcome PWindowlessDesignHost::ReadSequenceFile(const std::string& path)
{
    PSilentProgress progress;
    return PSequenceFileLetters::Read(path, progress);
}
