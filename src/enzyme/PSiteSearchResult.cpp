#include "enzyme/PSiteSearchResult.h"

#include "enzyme/PSiteAnalysisModel.h"

PSiteSearchResult PSiteSearchResult::Of(PSiteAnalysisModel& model, PEnzymeList::Kind kind)
{
    return {kind, model.GetHits(kind), model.GetAbsent(kind),
            std::string(model.GetSequenceText(), static_cast<std::size_t>(model.GetSequenceLength()))};
}
