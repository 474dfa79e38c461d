#include "mkdata/PPrimerDatabaseMaker.h"

#include "database/PPrimerDatabaseTable.h"

std::string PPrimerDatabaseMaker::GetFileName() const
{
    return PPrimerDatabaseTable::kFileName;
}

bool PPrimerDatabaseMaker::Make(const std::filesystem::path&, const std::filesystem::path& target,
                                std::string& error) const
{
    return PPrimerDatabaseTable::Write(target.string(), PPrimerDatabaseTable::StarterDatabases(), error);
}
