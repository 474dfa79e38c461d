#pragma once

#include "mkdata/PTableMaker.h"

// PRIMERDB.TBL: one empty primer database, "MyPrimers". It needs no text source.
class PPrimerDatabaseMaker : public PTableMaker {
public:
    std::string GetFileName() const override;
    bool Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
              std::string& error) const override;
};
