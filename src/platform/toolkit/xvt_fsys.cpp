#include "platform/toolkit/xvt_fsys.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string startFolder = [] {
    std::error_code error;
    return fs::current_path(error).string();
}();

std::vector<std::string> savedFolders;

// File-type patterns ignore the case of letters: "*.seq" finds GENE.SEQ.
bool SameLetter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool MatchFrom(const std::string& pattern, std::size_t p, const std::string& name, std::size_t n)
{
    while (p < pattern.size()) {
        if (pattern[p] == '*') {
            for (std::size_t k = n; k <= name.size(); ++k) {
                if (MatchFrom(pattern, p + 1, name, k))
                    return true;
            }
            return false;
        }
        if (n >= name.size() || (pattern[p] != '?' && !SameLetter(pattern[p], name[n])))
            return false;
        ++p;
        ++n;
    }
    return n == name.size();
}

} // namespace

bool xvt_fsys_match_pattern(const std::string& pattern, const std::string& name)
{
    if (pattern.empty() || pattern == "*" || pattern == "*.*")
        return true;
    return MatchFrom(pattern, 0, name, 0);
}

bool xvt_fsys_get_dir(DIRECTORY* dir)
{
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error || dir == nullptr)
        return false;
    dir->path = current.string();
    return true;
}

bool xvt_fsys_set_dir(const DIRECTORY* dir)
{
    if (dir == nullptr)
        return false;
    std::error_code error;
    fs::current_path(dir->path, error);
    return !error;
}

bool xvt_fsys_get_default_dir(DIRECTORY* dir)
{
    if (dir == nullptr || startFolder.empty())
        return false;
    dir->path = startFolder;
    return true;
}

void xvt_fsys_save_dir()
{
    DIRECTORY current;
    savedFolders.push_back(xvt_fsys_get_dir(&current) ? current.path : startFolder);
}

void xvt_fsys_restore_dir()
{
    if (savedFolders.empty())
        return;
    const DIRECTORY saved{savedFolders.back()};
    savedFolders.pop_back();
    xvt_fsys_set_dir(&saved);
}

bool xvt_fsys_convert_dir_to_str(const DIRECTORY* dir, std::string* text)
{
    if (dir == nullptr || text == nullptr)
        return false;
    *text = dir->path;
    return true;
}

bool xvt_fsys_convert_str_to_dir(const std::string& text, DIRECTORY* dir)
{
    std::error_code error;
    if (dir == nullptr || text.empty() || !fs::is_directory(text, error))
        return false;
    dir->path = text;
    return true;
}

bool xvt_fsys_parse_pathname(const std::string& path, std::string* volume, std::string* folder, std::string* leaf)
{
    const fs::path parsed(path);
    const std::string root = parsed.root_path().string();
    std::string middle = parsed.parent_path().string();
    if (middle.compare(0, root.size(), root) == 0)
        middle.erase(0, root.size());
    if (volume != nullptr)
        *volume = root;
    if (folder != nullptr)
        *folder = middle;
    if (leaf != nullptr)
        *leaf = parsed.filename().string();
    return true;
}

bool xvt_fsys_build_pathname(std::string* path, const std::string& volume, const std::string& folder,
                             const std::string& leaf)
{
    if (path == nullptr)
        return false;
    fs::path built(volume);
    if (!folder.empty())
        built /= folder;
    if (!leaf.empty())
        built /= leaf;
    *path = built.string();
    return true;
}

std::string xvt_fsys_spec_path(const FILE_SPEC& spec)
{
    return (fs::path(spec.dir.path) / spec.name).string();
}

long xvt_fsys_get_file_attr(const FILE_SPEC* spec, XvtFileAttr attr)
{
    if (spec == nullptr)
        return 0;
    const std::string path = xvt_fsys_spec_path(*spec);
    std::error_code error;
    switch (attr) {
    case XVT_FILE_ATTR_EXIST:
        return fs::exists(path, error) ? 1 : 0;
    case XVT_FILE_ATTR_DIRECTORY:
        return fs::is_directory(path, error) ? 1 : 0;
    case XVT_FILE_ATTR_READ:
        return access(path.c_str(), R_OK) == 0 ? 1 : 0;
    case XVT_FILE_ATTR_WRITE:
        return access(path.c_str(), W_OK) == 0 ? 1 : 0;
    case XVT_FILE_ATTR_SIZE: {
        const auto size = fs::file_size(path, error);
        return error ? 0 : static_cast<long>(size);
    }
    }
    return 0;
}

std::optional<std::vector<std::string>> xvt_fsys_list_files(const std::string& pattern, bool withFolders,
                                                            bool filesToo)
{
    std::error_code error;
    fs::directory_iterator entries(fs::current_path(error), error);
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : entries) {
        const bool isFolder = entry.is_directory(error);
        if ((isFolder && !withFolders) || (!isFolder && !filesToo))
            continue;
        const std::string name = entry.path().filename().string();
        if (xvt_fsys_match_pattern(pattern, name))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool xvt_fsys_rem_file(const FILE_SPEC* spec)
{
    if (spec == nullptr)
        return false;
    std::error_code error;
    return fs::remove(xvt_fsys_spec_path(*spec), error) && !error;
}
