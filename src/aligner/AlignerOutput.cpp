#include "aligner/AlignerOutput.h"

#include "platform/collect/ProcessStartTime.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view kPrefix = ".clustalw-";
constexpr std::string_view kEnding = ".aln";

std::optional<unsigned long long> NumberOf(std::string_view digits)
{
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// ".clustalw-<process id>-<its start time>-<attempt>.aln": the id and start time of the adapter
// that made it.
std::optional<std::pair<pid_t, unsigned long long>> WriterOf(std::string_view name)
{
    if (!name.starts_with(kPrefix) || !name.ends_with(kEnding))
        return std::nullopt;
    name = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kEnding.size());
    const std::size_t first = name.find('-');
    const std::size_t second = first == std::string_view::npos ? first : name.find('-', first + 1);
    if (second == std::string_view::npos || !NumberOf(name.substr(second + 1)))
        return std::nullopt;
    const auto id = NumberOf(name.substr(0, first));
    const auto start = NumberOf(name.substr(first + 1, second - first - 1));
    if (!id || !start || *id == 0 || *id > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()))
        return std::nullopt;
    return std::pair{static_cast<pid_t>(*id), *start};
}

// Working files of adapters that were killed before they could remove them; best effort.
void RemoveStale(const std::filesystem::path& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto writer = WriterOf(entry->path().filename().string());
        std::error_code statusError;
        if (writer && entry->is_regular_file(statusError) && !entry->is_symlink(statusError) &&
            ProcessStartTime::HasEnded(writer->first, writer->second))
            std::filesystem::remove(entry->path(), statusError);
    }
}

} // namespace

AlignerOutput::AlignerOutput(std::string output) : target(std::move(output)) {}

AlignerOutput::~AlignerOutput()
{
    if (!kept)
        ::unlink(working.c_str());
}

bool AlignerOutput::Create(std::string& error)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    RemoveStale(folder);
    const std::string writer = std::string(kPrefix) + std::to_string(::getpid()) + "-" +
                               std::to_string(ProcessStartTime::Of(::getpid()).value_or(0)) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        working = (folder / (writer + std::to_string(attempt) + std::string(kEnding))).string();
        // As clustalw itself would make the file: the umask decides who may read it.
        const int descriptor = ::open(working.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            kept = false;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    error = "cannot write " + target + ": " + std::strerror(errno);
    return false;
}

bool AlignerOutput::HasAlignment() const
{
    std::error_code failure;
    return std::filesystem::file_size(working, failure) > 0 && !failure;
}

bool AlignerOutput::Keep(std::string& error)
{
    if (std::rename(working.c_str(), target.c_str()) != 0) {
        error = "cannot write " + target + ": " + std::strerror(errno);
        return false;
    }
    kept = true;
    return true;
}
