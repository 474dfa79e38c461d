#pragma once
// A regular file mapped read-only into memory, so that a file larger than the memory at hand is
// read through the pages the program touches instead of being copied onto the heap. Files that
// are missing, empty, not regular files or cannot be mapped map nothing. The file should be
// replaced by renaming a new one over it (as SafeFileWriter does), never cut short in place
// while it is mapped: the pages past a new end cannot be read.

#include "platform/collect/FileIdentity.h"

#include <cstddef>
#include <string>
#include <string_view>

class ReadOnlyFileMap {
public:
    explicit ReadOnlyFileMap(const std::string& path);
    // The file open at descriptor (left open), when it is a regular file.
    explicit ReadOnlyFileMap(int descriptor);
    ~ReadOnlyFileMap();
    ReadOnlyFileMap(const ReadOnlyFileMap&) = delete;
    ReadOnlyFileMap& operator=(const ReadOnlyFileMap&) = delete;

    bool IsMapped() const { return itsBytes != nullptr; }
    // The whole file as it was when mapped; empty when nothing is mapped.
    std::string_view Bytes() const { return {itsBytes, itsSize}; }
    // Of the file mapped, taken from its descriptor when it was mapped; all zero when nothing is.
    const FileIdentity& Identity() const { return itsIdentity; }
    // Gives back the memory of the whole pages within [offset, offset + length) once they are
    // read, as a large file checked from end to end would otherwise keep it all; the pages are
    // read from the file again when next touched.
    void LetGo(std::size_t offset, std::size_t length) const;

private:
    void Map(int descriptor);

    const char* itsBytes = nullptr;
    std::size_t itsSize = 0;
    FileIdentity itsIdentity;
};
