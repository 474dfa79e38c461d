#pragma once
// A folder that is the user's alone, for files that no one else may plant, change or read. It
// is made with mode 0700 (an own folder found open to others is narrowed to it) and refused
// when its own name is a symbolic link or it belongs to another user. Its files are read only
// when they are regular files of the user's that no one else may read or write, opened without
// following a link; they are written through PrivateFileWriter, never through a link.

#include <filesystem>
#include <memory>
#include <string>

class PrivateFileWriter;
class ReadOnlyFileMap;

class PrivateFolder {
public:
    explicit PrivateFolder(std::filesystem::path path);
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder();

    // Opens the folder, making it (and its parents) when missing, and removes the temporary
    // files of writers that ended before they were done; false, with Error(), when it cannot be
    // the user's own.
    bool Open();
    const std::filesystem::path& Path() const { return itsPath; }
    const std::string& Error() const { return itsError; }

    // The file at name, mapped; nothing mapped unless it is a regular file of the user's alone.
    std::shared_ptr<const ReadOnlyFileMap> Map(const std::string& name) const;
    // A new file to be put at name, null (with Error()) when none can be made.
    std::unique_ptr<PrivateFileWriter> Create(const std::string& name);

private:
    bool Refuse(const std::string& reason);

    std::filesystem::path itsPath;
    int itsDescriptor = -1;
    std::string itsError;
};
