/*
 * Gives searches a status progress on the host's stream, possibly null.
 */
#include "cli/PHeadlessDesignHost.h"

#include "cli/PStatusProgress.h"

std::unique_ptr<PSearchProgress> PHeadlessDesignHost::OpenSearchProgress(PPrimerDesignDoc&)
{
    return std::make_unique<PStatusProgress>(itsProgressShown);
}
