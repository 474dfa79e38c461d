#include "store/PHomeFolder.h"

#include "store/PInstalledData.h"
#include "store/PUserDataFolder.h"

#include <cstdlib>

namespace {

// An empty variable counts as unset.
const char* Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

} // namespace

std::optional<std::filesystem::path> PHomeFolder::Choose(const std::optional<std::string>& named,
                                                         const std::filesystem::path& program, std::string& error)
{
    std::error_code failure;
    const std::filesystem::path current = std::filesystem::current_path(failure);
    if (named)
        return current / *named;
    if (const char* explicitHome = Environment("VANTIRO_HOME"))
        return current / explicitHome;
    if (const std::optional<PInstalledData> installed = PInstalledData::BesideProgram(program))
        return UsersDataFolder(*installed, error);
    return current;
}

std::string PHomeFolder::NamedBy(const std::optional<std::string>& named)
{
    if (named)
        return "--home";
    return Environment("VANTIRO_HOME") != nullptr ? "VANTIRO_HOME" : "";
}

std::optional<std::filesystem::path> PHomeFolder::UsersDataFolder(const PInstalledData& installed, std::string& error)
{
    const std::filesystem::path located = PUserDataFolder::Locate(Environment("XDG_DATA_HOME"), Environment("HOME"));
    if (located.empty()) {
        error = "neither XDG_DATA_HOME nor HOME names a folder";
        return std::nullopt;
    }
    const std::filesystem::path folder = PUserDataFolder::ApartFrom(installed, located);
    if (!PUserDataFolder::Prepare(installed, folder, error))
        return std::nullopt;
    return folder;
}
