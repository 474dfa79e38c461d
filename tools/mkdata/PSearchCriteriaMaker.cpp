#include "mkdata/PSearchCriteriaMaker.h"

#include "search/PSearchCriteria.h"
#include "search/PSearchCriteriaFile.h"

bool PSearchCriteriaMaker::Make(const std::filesystem::path&, const std::filesystem::path& target,
                                std::string& error) const
{
    error = PSearchCriteriaFile::Save(target.string(), PSearchCriteria::MakeDefault());
    return error.empty();
}
