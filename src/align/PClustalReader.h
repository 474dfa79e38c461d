#pragma once
// Reads a multiple alignment in the CLUSTAL text form: the aligner's output after a run, or a
// CLUSTAL file that the user opens. Only each row's name and gapped sequence are kept,
// gathered over all blocks. Lines may end in CR LF. Every limit is checked as the text is read:
// the file's size before it, each line's length as it comes, then the rows' names, count and
// lengths, and a name that comes twice in one block.

#include "platform/collect/RWCString.h"

#include <cstddef>
#include <iosfwd>
#include <memory>

class MSAlignmentSet;

class PClustalReader {
public:
    // The title of an alignment that has no file of its own yet.
    static constexpr const char* unnamedTitle = "New AlignSeq";
    // The largest alignment file that is read.
    static constexpr std::size_t maxFileSize = 256u << 20;
    // The longest line, in bytes before its line feed: room for the longest name and the longest
    // row on one line with blanks between. A longer line is refused before it is read whole.
    static constexpr std::size_t maxLineLength = 2u << 20;

    // A file that the user opens: the set takes its path and is named. nullptr, with `error`
    // naming the file and saying what is wrong, when it cannot be read or is damaged.
    static std::unique_ptr<MSAlignmentSet> ReadFile(const RWCString& path, RWCString& error);
    // The aligner's output: the set is titled unnamedTitle in `dataFolder` (ending in '/') and
    // is not named.
    static std::unique_ptr<MSAlignmentSet> ReadRunOutput(const RWCString& outputPath,
                                                         const RWCString& dataFolder, RWCString& error);
    // The rows of a CLUSTAL text; `name` names it in error texts. The set has no path.
    static std::unique_ptr<MSAlignmentSet> Read(std::istream& in, const RWCString& name, RWCString& error);

private:
    static std::unique_ptr<MSAlignmentSet> ReadPath(const RWCString& path, RWCString& error);
};
