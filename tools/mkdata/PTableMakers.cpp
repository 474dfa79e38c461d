#include "mkdata/PTableMakers.h"

#include "mkdata/PCodonTableMaker.h"
#include "mkdata/PEnzymeTableMaker.h"
#include "mkdata/PPreferencesMaker.h"
#include "mkdata/PPrimerDatabaseMaker.h"
#include "mkdata/PSearchCriteriaMaker.h"

std::vector<std::unique_ptr<PTableMaker>> AllTableMakers()
{
    std::vector<std::unique_ptr<PTableMaker>> makers;
    makers.push_back(std::make_unique<PPreferencesMaker>());
    makers.push_back(std::make_unique<PCodonTableMaker>());
    makers.push_back(std::make_unique<PEnzymeTableMaker>(PEnzymeList::enzymes));
    makers.push_back(std::make_unique<PEnzymeTableMaker>(PEnzymeList::motifs));
    makers.push_back(std::make_unique<PSearchCriteriaMaker>());
    makers.push_back(std::make_unique<PPrimerDatabaseMaker>());
    return makers;
}
