#include "shell/PHandOverAddress.h"

#include <cstdint>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// FNV-1a: the same home folder gives the same name in every build.
std::uint64_t NameHash(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

} // namespace

std::string PHandOverAddress::For(const std::filesystem::path& homeFolder, const char* xdgRuntimeDir, std::string& why)
{
    if (xdgRuntimeDir == nullptr || xdgRuntimeDir[0] != '/') {
        why = "XDG_RUNTIME_DIR is not set";
        return {};
    }
    struct stat folder {};
    if (::stat(xdgRuntimeDir, &folder) != 0 || !S_ISDIR(folder.st_mode) || folder.st_uid != ::getuid() ||
        (folder.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        why = std::string("XDG_RUNTIME_DIR (") + xdgRuntimeDir + ") is not a folder of this user's alone";
        return {};
    }
    std::error_code error;
    const std::filesystem::path home = std::filesystem::weakly_canonical(homeFolder, error);
    std::string key = (error ? homeFolder : home).lexically_normal().string();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    char name[40];
    std::snprintf(name, sizeof(name), "vantiro-%016llx.socket", static_cast<unsigned long long>(NameHash(key)));
    return (std::filesystem::path(xdgRuntimeDir) / name).string();
}
