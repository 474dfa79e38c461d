#include "store/PUnreadableFile.h"

#include "store/PLineTable.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string SystemSays(const std::string& why)
{
    return "The system says: " + why + ".";
}

// A regular file that would not open: the system's reason for a second try. Opened without
// waiting, and checked once open, so that a pipe put in its place holds nothing up.
std::string WhyRegularFileNotOpened(const std::string& path)
{
    errno = 0;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return errno == EACCES || errno == EPERM ? PUnreadableFile::kNotPermitted : SystemSays(std::strerror(errno));
    struct stat opened {};
    const bool regular = ::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode);
    ::close(descriptor);
    return regular ? std::string() : PUnreadableFile::kNotRegular;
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
