#include "support/DefaultTables.h"

#include "mkdata/PTableMakers.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

fs::path MakeTables()
{
    const fs::path folder = fs::temp_directory_path() / "default-tables";
    fs::create_directories(folder);
    for (const auto& maker : AllTableMakers()) {
        std::string error;
        if (!maker->Make(VANTIRO_SOURCE_DATA, folder / maker->GetFileName(), error))
            throw std::runtime_error("cannot make " + maker->GetFileName() + ": " + error);
    }
    return folder;
}

} // namespace

const fs::path& DefaultTables::Folder()
{
    static const fs::path folder = MakeTables();
    return folder;
}

void DefaultTables::CopyTo(const std::string& table, const fs::path& folder)
{
    fs::copy_file(Folder() / table, folder / table, fs::copy_options::overwrite_existing);
}
