#pragma once

#include "mkdata/PTableMaker.h"

// SRCHCRIT.TBL: PCR primer pairs, automatic, 20 +/- 2 bases, stringency Very High, every
// criterion on, with the Very High presets for PCR primers. It needs no text source.
class PSearchCriteriaMaker : public PTableMaker {
public:
    std::string GetFileName() const override { return "SRCHCRIT.TBL"; }
    bool Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
              std::string& error) const override;
};
