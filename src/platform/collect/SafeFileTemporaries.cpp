#include "platform/collect/SafeFileTemporaries.h"

#include <cerrno>
#include <csignal>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view kMark = ".vantiro-";
constexpr std::string_view kEnding = ".tmp";

std::optional<long> DigitsValue(std::string_view digits)
{
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool ContinuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// At most `room` bytes of the name, cut before a character rather than inside one.
std::string StartWithin(const std::string& name, std::size_t room)
{
    if (name.size() <= room)
        return name;
    std::size_t end = room;
    while (end > 0 && ContinuesCharacter(name[end]))
        --end;
    return name.substr(0, end);
}

bool HasEnded(long processId)
{
    return processId > 0 && ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

} // namespace

std::string SafeFileTemporaries::NameFor(const std::string& targetName, long processId, unsigned counter)
{
    std::string ending(kMark);
    ending += std::to_string(processId);
    ending += '-';
    ending += std::to_string(counter);
    ending += kEnding;
    const std::size_t room = kLongestName - 1 - ending.size();
    return "." + StartWithin(targetName, room) + ending;
}

std::optional<long> SafeFileTemporaries::WriterOf(const std::string& fileName)
{
    const std::string_view name(fileName);
    if (name.size() <= kEnding.size() || name.front() != '.' || !name.ends_with(kEnding))
        return std::nullopt;
    const std::string_view numbers = name.substr(0, name.size() - kEnding.size());
    const std::size_t mark = numbers.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0)
        return std::nullopt;
    const std::string_view ids = numbers.substr(mark + kMark.size());
    const std::size_t dash = ids.find('-');
    if (dash == std::string_view::npos || !DigitsValue(ids.substr(dash + 1)))
        return std::nullopt;
    return DigitsValue(ids.substr(0, dash));
}

void SafeFileTemporaries::RemoveStale(const std::filesystem::path& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const auto writer = WriterOf(entry->path().filename().string());
        std::error_code statusError;
        if (writer && *writer != ::getpid() && entry->is_regular_file(statusError) &&
            !entry->is_symlink(statusError) && HasEnded(*writer))
            std::filesystem::remove(entry->path(), statusError);
    }
}
