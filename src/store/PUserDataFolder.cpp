#include "store/PUserDataFolder.h"

#include "platform/collect/SafeFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

constexpr const char* kAdapterName = "clustalw";

std::string Reason(const std::filesystem::path& path, const std::error_code& error)
{
    return path.string() + ": " + error.message();
}

} // namespace

std::filesystem::path PUserDataFolder::Locate(const char* xdgDataHome, const char* home)
{
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        return std::filesystem::path(xdgDataHome) / "vantiro";
    if (home != nullptr && home[0] == '/')
        return std::filesystem::path(home) / ".local" / "share" / "vantiro";
    return {};
}

std::filesystem::path PUserDataFolder::ApartFrom(const PInstalledData& installed, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path shipped = std::filesystem::weakly_canonical(installed.GetFolder(), error);
    if (!error && std::filesystem::weakly_canonical(folder, error) == shipped && !error)
        return folder / "user";
    return folder;
}

bool PUserDataFolder::Prepare(const PInstalledData& installed, const std::filesystem::path& folder, std::string& error)
{
    return MakeFolder(folder, error) && MakeFolder(folder / "data", error) &&
           CopyMissingTables(installed.GetTables(), folder / "data", error) &&
           PointTo(folder / "help", installed.GetFolder() / "help", error) &&
           PointTo(folder / "Waves", installed.GetFolder() / "Waves", error) &&
           PointTo(folder / "data" / kAdapterName, installed.GetAdapter(), error);
}

bool PUserDataFolder::MakeFolder(const std::filesystem::path& folder, std::string& error)
{
    std::error_code failure;
    if (std::filesystem::is_directory(folder, failure))
        return true;
    if (!folder.parent_path().empty())
        std::filesystem::create_directories(folder.parent_path(), failure);
    if (failure || ::mkdir(folder.c_str(), S_IRWXU) != 0) {
        error = folder.string() + ": " + (failure ? failure.message() : std::strerror(errno));
        return false;
    }
    return true;
}

bool PUserDataFolder::CopyMissingTables(const std::filesystem::path& from, const std::filesystem::path& to,
                                        std::string& error)
{
    std::error_code listing;
    for (const auto& entry : std::filesystem::directory_iterator(from, listing)) {
        const std::filesystem::path target = to / entry.path().filename();
        std::error_code ignored;
        if (!entry.is_regular_file(ignored) || entry.path().filename() == kAdapterName ||
            std::filesystem::exists(std::filesystem::symlink_status(target, ignored)))
            continue;
        if (!CopyTable(entry.path(), target, error))
            return false;
    }
    if (listing) {
        error = Reason(from, listing);
        return false;
    }
    return true;
}

bool PUserDataFolder::CopyTable(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error)
{
    std::ifstream in(from, std::ios::binary);
    if (!in.is_open()) {
        error = from.string() + ": " + std::strerror(errno);
        return false;
    }
    SafeFileWriter writer(to);
    writer.write(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    if (in.bad() || !writer.commit()) {
        error = in.bad() ? from.string() + ": read failed" : writer.error();
        return false;
    }
    return true;
}

// A link of ours that points elsewhere (the program moved) is pointed anew; a real file or
// folder that the user put in its place stays.
bool PUserDataFolder::PointTo(const std::filesystem::path& link, const std::filesystem::path& target,
                              std::string& error)
{
    std::error_code failure;
    std::error_code missing;
    const auto status = std::filesystem::symlink_status(link, missing);
    if (std::filesystem::is_symlink(status)) {
        if (std::filesystem::read_symlink(link, failure) == target)
            return true;
        std::filesystem::remove(link, failure);
    } else if (std::filesystem::exists(status)) {
        return true;
    }
    if (!failure)
        std::filesystem::create_symlink(target, link, failure);
    if (failure) {
        error = Reason(link, failure);
        return false;
    }
    return true;
}
