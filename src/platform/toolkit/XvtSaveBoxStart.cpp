#include "platform/toolkit/XvtSaveBoxStart.h"

#include "platform/toolkit/xvt_fsys.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pwd.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR=";

std::function<XvtSaveBoxStart::Subject()>& SubjectSource()
{
    static std::function<XvtSaveBoxStart::Subject()> source;
    return source;
}

XvtSaveBoxStart::Subject CurrentSubject()
{
    return SubjectSource() ? SubjectSource()() : XvtSaveBoxStart::Subject{};
}

std::map<std::string, std::string>& ChosenFolders()
{
    static std::map<std::string, std::string> folders;
    return folders;
}

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_dir;
    return std::string();
}

std::string UserDirsFile(const std::string& home)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config != nullptr && config[0] == '/' ? std::string(config) : home + "/.config";
    return folder + "/user-dirs.dirs";
}

// The quoted value of a user-dirs line, its backslash escapes undone; empty when not quoted.
std::string QuotedValue(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return std::string();
    std::string value;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\' && i + 2 < text.size())
            ++i;
        value += text[i];
    }
    return value;
}

// The value as a path: "$HOME/..." below the home folder, or an absolute path; empty otherwise.
std::string ValueAsPath(const std::string& value, const std::string& home)
{
    if (value.starts_with("$HOME") && (value.size() == 5 || value[5] == '/'))
        return home + value.substr(5);
    return value.starts_with("/") ? value : std::string();
}

std::string Cleaned(std::string name)
{
    for (char& letter : name) {
        if (letter == '/' || static_cast<unsigned char>(letter) < ' ')
            letter = '_';
    }
    // A leading dot would hide the file.
    while (!name.empty() && (name.front() == '.' || name.front() == ' '))
        name.erase(0, 1);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

} // namespace

void XvtSaveBoxStart::SetSubjectSource(std::function<Subject()> source)
{
    SubjectSource() = std::move(source);
}

std::string XvtSaveBoxStart::FolderFor(const std::string& type)
{
    if (const auto chosen = ChosenFolders().find(type); chosen != ChosenFolders().end() && IsFolder(chosen->second))
        return chosen->second;
    if (const Subject subject = CurrentSubject(); IsFolder(subject.folder))
        return subject.folder;
    const std::string home = HomeFolder();
    if (const std::string documents = DocumentsFolder(home, UserDirsFile(home)); !documents.empty())
        return documents;
    if (IsFolder(home))
        return home;
    DIRECTORY started;
    return xvt_fsys_get_default_dir(&started) ? started.path : std::string();
}

std::string XvtSaveBoxStart::ProposedName(const std::string& subject, const std::string& holds, const std::string& type)
{
    const std::string named = Cleaned(subject.empty() ? CurrentSubject().name : subject);
    std::string name = named.empty() || holds.find(named) != std::string::npos ? holds
                       : holds.empty()                                         ? named
                                                                               : named + " " + holds;
    name = Cleaned(name);
    if (name.empty())
        name = "Untitled";
    const std::string suffix = "." + type;
    if (!type.empty() && !name.ends_with(suffix))
        name += suffix;
    return name;
}

void XvtSaveBoxStart::Remember(const std::string& type, const std::string& folder)
{
    if (IsFolder(folder))
        ChosenFolders()[type] = folder;
}

void XvtSaveBoxStart::ForgetChoices()
{
    ChosenFolders().clear();
}

std::string XvtSaveBoxStart::DocumentsFolder(const std::string& home, const std::string& userDirsFile)
{
    std::ifstream in(userDirsFile);
    std::string line;
    // Named nowhere, it is the home folder's Documents, as the desktop's file dialogs have it.
    std::string found = home + "/Documents";
    while (std::getline(in, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, kDocumentsKey.size(), kDocumentsKey) != 0)
            continue;
        // The last line of the key counts, as the shell that reads the file would have it.
        found = ValueAsPath(QuotedValue(line.substr(start + kDocumentsKey.size())), home);
    }
    if (found.empty() || !IsFolder(found))
        return std::string();
    // xdg-user-dirs turns a folder off by naming the home folder itself.
    std::error_code error;
    if (fs::equivalent(found, home, error))
        return std::string();
    std::string folder = fs::path(found).lexically_normal().string();
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}
