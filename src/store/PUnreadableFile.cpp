#include "store/PUnreadableFile.h"

#include "store/PLineTable.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string SystemSays(const std::string& why)
{
    return "The system says: " + why + ".";
}

// A regular file that would not open: the system's reason for a second try.
std::string WhyRegularFileNotOpened(const std::string& path)
{
    errno = 0;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fclose(file);
        return std::string();
    }
    if (errno == EACCES || errno == EPERM)
        return PUnreadableFile::kNotPermitted;
    return SystemSays(std::strerror(errno));
}

}  // namespace

std::string PUnreadableFile::Reason(const PLineTable& table)
{
    if (table.IsEmpty())
        return kEmpty;
    if (table.WasCut())
        return kTooLarge;
    if (!table.LooksBinary())
        return std::string();
    return table.LooksCompressed() ? kCompressed : kNotSequenceFile;
}

std::string PUnreadableFile::Note(const std::string& fileName, const std::string& reason)
{
    const std::string note = "Unable to open file " + fileName + ".";
    return reason.empty() ? note : note + " " + reason;
}

std::string PUnreadableFile::WhyNotOpened(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
    case fs::file_type::not_found:
        return kMissing;
    case fs::file_type::directory:
        return kFolder;
    case fs::file_type::regular:
        return WhyRegularFileNotOpened(path);
    case fs::file_type::none:
        // The status itself could not be read: a folder on the way may be closed to the user.
        return error == std::errc::permission_denied ? kNotPermitted : SystemSays(error.message());
    default:
        return kNotRegular;
    }
}
