#include "platform/os/OsKeyStore.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IsName(const std::string& text)
{
    if (text.empty() || text.size() > 64)
        return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

// The runtime folder must be a folder of this user that nobody else may enter.
bool IsPrivateFolder(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string StoreFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0' || !IsPrivateFolder(runtime))
        return {};
    const std::string folder = std::string(runtime) + "/vantiro";
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    return IsPrivateFolder(folder) ? folder : std::string();
}

} // namespace

OsKeyStore::OsKeyStore(std::string key) : key(std::move(key))
{
}

std::string OsKeyStore::GetPath() const
{
    if (!IsName(key))
        return {};
    const std::string folder = StoreFolder();
    return folder.empty() ? std::string() : folder + "/" + key + ".key";
}

std::map<std::string, std::uint32_t> OsKeyStore::Parse(std::istream& in)
{
    std::map<std::string, std::uint32_t> values;
    std::string line;
    while (std::getline(in, line)) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = line.substr(0, equals);
        const std::string number = line.substr(equals + 1);
        std::uint32_t value = 0;
        const char* end = number.data() + number.size();
        const auto [stop, failure] = std::from_chars(number.data(), end, value);
        if (IsName(name) && !number.empty() && failure == std::errc() && stop == end)
            values[name] = value;
    }
    return values;
}

std::optional<std::map<std::string, std::uint32_t>> OsKeyStore::Read() const
{
    const std::string path = GetPath();
    if (path.empty())
        return std::nullopt;
    std::ifstream file(path);
    return Parse(file);
}

bool OsKeyStore::Write(const std::map<std::string, std::uint32_t>& values) const
{
    const std::string path = GetPath();
    if (path.empty())
        return false;
    std::ostringstream text;
    for (const auto& [name, value] : values)
        text << name << '=' << value << '\n';
    const std::string body = text.str();
    const std::string temporary = path + ".new";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    const bool written = write(fd, body.data(), body.size()) == static_cast<ssize_t>(body.size()) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool OsKeyStore::SetValue(const std::string& name, std::uint32_t value)
{
    auto values = Read();
    if (!values || !IsName(name))
        return false;
    (*values)[name] = value;
    return Write(*values);
}

std::optional<std::uint32_t> OsKeyStore::GetValue(const std::string& name) const
{
    const auto values = Read();
    if (!values)
        return std::nullopt;
    const auto found = values->find(name);
    if (found == values->end())
        return std::nullopt;
    return found->second;
}

bool OsKeyStore::DeleteValue(const std::string& name)
{
    auto values = Read();
    if (!values || values->erase(name) == 0)
        return false;
    return Write(*values);
}
