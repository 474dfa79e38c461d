#pragma once
// Files handed to the program from outside (its command line, a second start, a drop) open as
// File > Open opens them: an alignment file as an alignment, the others as DNA or protein by
// what they hold, since no menu command names the kind.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class PGivenFiles {
public:
    enum class Kind { Alignment, Dna, Protein, Unreadable };

    struct Plan {
        // Alignment: one file; Dna or Protein: the batch, unreadable files among it so that the
        // batch names them as File > Open does.
        Kind kind = Kind::Dna;
        std::vector<std::string> paths;
        std::vector<std::string> leftOut;
    };

    static Kind KindOf(const std::string& path);
    // The kind of a file from its name and its first bytes.
    static Kind KindOfText(const std::string& path, std::string_view text);
    // What opens together: one alignment when only alignments were given, otherwise the
    // sequence files of the first readable one's kind, at most maxSequences of them.
    static Plan PlanFor(const std::vector<std::string>& paths, std::size_t maxSequences);
    // The note that names the files a plan leaves out.
    static std::string LeftOutNote(const Plan& plan);
    // An alignment shows under its file's name without the extension, as after File > Open.
    static std::string AlignmentName(const std::string& path);
};
