#pragma once
// Reads a whole file that must be a regular file of at most a given size: the size is checked
// before anything is read, and no more than the limit is read even when the file grows or says
// it is smaller than it is. A link to a device or a pipe is refused without waiting on it.

#include <cstddef>
#include <string>

class BoundedFileRead {
public:
    enum class Outcome { Read, Missing, NotAFile, TooLarge, Unreadable };
    struct Result {
        Outcome outcome = Outcome::Missing;
        std::string bytes;
        // The system's error number for Missing and Unreadable.
        int errorNumber = 0;
    };

    static Result Of(const std::string& path, std::size_t limit);
};
