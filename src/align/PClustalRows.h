#pragma once
// The rows of a CLUSTAL text while it is read: each found by its name in constant time, each
// held within the alignment's limits as it grows, and no name twice in one block (the aligner
// cuts long names, so names that differ only past the cut would otherwise become one row).

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RWOrdered;

class PClustalRows {
public:
    // Appends the piece to the row of that name, or starts a new row at the end. Empty when the
    // line was taken; otherwise why the file cannot be an alignment.
    std::string Add(std::string_view name, std::string_view piece);
    // A line that is not a row line ends the block.
    void EndBlock() { inBlock_.clear(); }
    bool Empty() const { return rows_.empty(); }
    // The rows (PMSCollectableSeq) in the order their names first appeared; none are left here.
    void MoveInto(RWOrdered& rows);

private:
    struct Row {
        std::string name;
        std::string sequence;
    };

    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t> index_;
    std::unordered_set<std::size_t> inBlock_;
};
