#pragma once

#include "panel/PTileDesign.h"

#include <optional>
#include <string>

// A saved panel design (".tile"): a text of tab-separated lines, a version line first, then the
// request, the reference's name, length and the path it was read from, then a line for each
// primer, amplicon, gap and pool dimer. A path or name holding a tab stands last on a line of its
// own, so it reads to the line's end; one holding a line break is not written. Written with the
// program's safe writer; a file of another version, or one whose lines do not read, is refused
// whole.
class PTileDesignFile {
public:
    static constexpr const char* kType = "tile";
    static constexpr const char* kMagic = "vantiro-tile";
    static constexpr int kVersion = 1;

    struct Loaded {
        std::optional<PTileDesign> design;
        // The file the reference was read from, as saved.
        std::string referencePath;
        // Why the file was refused; empty when it was read.
        std::string error;
    };

    // Why a design on the reference and request cannot be written, naming the text at fault;
    // empty when it can.
    static std::string Unsavable(const PTileRequest& request, const std::string& referenceName,
                                 const std::string& referencePath);
    // Replaces the file whole, or leaves it as it was and returns false with `error` set.
    static bool Write(const std::string& path, const PTileDesign& design, const std::string& referencePath,
                      std::string& error);
    static Loaded Read(const std::string& path);
    // The text of the file and its reading.
    static std::string Format(const PTileDesign& design, const std::string& referencePath);
    static Loaded Parse(const std::string& text, const std::string& shownName);
};
