#pragma once

#include <string>

class PLineTable;

// Why a file cannot be read as a sequence file, in the words the user is told after
// "Unable to open file %s.".
class PUnreadableFile {
public:
    static constexpr const char* kEmpty = "The file is empty.";
    static constexpr const char* kCompressed =
        "The file is compressed; decompress it first, then open the file it holds.";
    static constexpr const char* kNotSequenceFile = "It is not a sequence file.";
    static constexpr const char* kTooLarge = "It is too large to be a sequence file.";
    static constexpr const char* kNoLetters = "It holds no sequence letters.";
    static constexpr const char* kImportCancelled = "Its import was cancelled, so it was skipped.";
    static constexpr const char* kMissing = "It does not exist.";
    static constexpr const char* kFolder = "It is a folder.";
    static constexpr const char* kNotRegular = "It is not a regular file.";
    static constexpr const char* kNotPermitted = "You do not have permission to read it.";

    // Empty when the table may be read as a sequence file.
    static std::string Reason(const PLineTable& table);
    // Why a file that would not open for reading could not: what the file system says of it.
    static std::string WhyNotOpened(const std::string& path);
    // "Unable to open file %s." with the file's name, then the reason.
    static std::string Note(const std::string& fileName, const std::string& reason);
    // The note for a file that would not open for reading, with the reason.
    static std::string NotOpenedNote(const std::string& path) { return Note(path, WhyNotOpened(path)); }
};
