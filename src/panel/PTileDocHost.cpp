/*
 * Gives each search its own headless progress; the document goes unused.
 */
#include "panel/PTileDocHost.h"

#include "search/PHeadlessSearchProgress.h"

std::unique_ptr<PSearchProgress> PTileDocHost::OpenSearchProgress(PPrimerDesignDoc&)
{
    return std::make_unique<PHeadlessSearchProgress>();
}
