#pragma once
// A file read in pieces, opened only when it is a regular file: it is opened without waiting (a
// named pipe would hold the open until a writer came) and looked at before any byte is read,
// so a pipe, device, socket or folder is refused at once, with its kind named.

#include <cstddef>
#include <string>
#include <sys/stat.h>

class RegularFileInput {
public:
    RegularFileInput() = default;
    RegularFileInput(const RegularFileInput&) = delete;
    RegularFileInput& operator=(const RegularFileInput&) = delete;
    ~RegularFileInput();

    // False, with Error() ("cannot be read: …" or "is a named pipe, not a regular file"),
    // when the file cannot be read as a regular file.
    bool Open(const std::string& path);
    // Up to size bytes into buffer: how many, 0 at the end, -1 on failure (with Error()).
    long Read(char* buffer, std::size_t size);
    // The file as it was opened.
    const struct stat& Status() const { return itsStatus; }
    const std::string& Error() const { return itsError; }

    // What a file other than a regular one is, as said to the user ("a named pipe"); null for a
    // regular file.
    static const char* KindOf(mode_t mode);

private:
    int itsDescriptor = -1;
    struct stat itsStatus {};
    std::string itsError;
};
