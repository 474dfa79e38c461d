#pragma once
// Where a safe save puts its file. The kernel resolves the name given, symbolic links and all
// (so its protection of links in shared sticky folders applies), and the save then works in the
// folder of the file that was opened. A name that is no file yet is created where it stands,
// unless it is a symbolic link: a save never creates a file through a link.

#include <filesystem>
#include <string>
#include <sys/stat.h>

class SafeFileTarget {
public:
    SafeFileTarget() = default;
    SafeFileTarget(const SafeFileTarget&) = delete;
    SafeFileTarget& operator=(const SafeFileTarget&) = delete;
    ~SafeFileTarget();

    // False, with reason() and errorNumber() set, when the save cannot go there.
    bool Resolve(const std::filesystem::path& given);

    // An open descriptor of the folder that holds the file.
    int folder() const { return folder_; }
    const std::filesystem::path& folderPath() const { return folderPath_; }
    // The file's name in that folder.
    const std::string& name() const { return name_; }
    // The file as it was opened; null when the save makes a new file.
    const struct stat* existing() const { return exists_ ? &existing_ : nullptr; }

    const std::string& reason() const { return reason_; }
    int errorNumber() const { return errorNumber_; }

private:
    bool OpenExisting(int opened);
    bool PlaceNew(const std::filesystem::path& given, int openError);
    bool OpenFolder();
    bool Refuse(const std::string& reason, int errorNumber);
    // The step that failed and the system's word for why.
    bool RefuseFor(const std::string& step, int errorNumber);

    int folder_ = -1;
    std::filesystem::path folderPath_;
    std::string name_;
    struct stat existing_ {};
    bool exists_ = false;
    std::string reason_;
    int errorNumber_ = 0;
};
