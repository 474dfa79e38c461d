#pragma once
// A new file of a PrivateFolder: written to a temporary file of the folder, made with O_EXCL
// and mode 0600, then flushed to the disk and renamed over the name. The rename replaces
// whatever stood at the name, a symbolic link included, and never writes through it; until
// then the old file stays as it was. Destroyed before Commit, the temporary file is removed.

#include <string>
#include <string_view>

class PrivateFileWriter {
public:
    // Made by PrivateFolder::Create, in the folder open at folderDescriptor.
    PrivateFileWriter(int folderDescriptor, std::string name);
    PrivateFileWriter(const PrivateFileWriter&) = delete;
    PrivateFileWriter& operator=(const PrivateFileWriter&) = delete;
    ~PrivateFileWriter();

    bool IsOpen() const { return itsDescriptor >= 0; }
    bool Write(std::string_view bytes);
    // Puts the file in place; with replace false an existing file stays, and Commit is false.
    bool Commit(bool replace = true);
    const std::string& Error() const { return itsError; }

private:
    bool Fail(const std::string& step);

    int itsFolder;
    std::string itsName;
    std::string itsTemporary;
    int itsDescriptor = -1;
    bool itsCommitted = false;
    std::string itsError;
};
