// Feeds arbitrary text to the PRIMERDB.TBL reader: it must give databases within the limits
// that write back and read again alike, or refuse the input, never crash, hang or leak.
#include "database/PPrimerDatabaseTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const PPrimerDatabaseTable::Loaded loaded = PPrimerDatabaseTable::Read(in, "fuzz.tbl");
    if (loaded.status != PPrimerDatabaseTable::Status::Read)
        return 0;
    if (loaded.databases.empty() || loaded.databases.size() > PPrimerDatabaseTable::kMaxDatabases)
        std::abort();
    std::ostringstream first;
    PPrimerDatabaseTable::Write(first, loaded.databases);
    for (const PDatabasePrimer& database : loaded.databases)
        if (database.GetCount() > PDatabasePrimer::kMaxPrimers)
            std::abort();
    std::istringstream again(first.str());
    std::ostringstream second;
    PPrimerDatabaseTable::Write(second, PPrimerDatabaseTable::Read(again, "again").databases);
    if (first.str() != second.str())
        std::abort();
    return 0;
}
