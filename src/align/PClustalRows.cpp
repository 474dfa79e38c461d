#include "align/PClustalRows.h"

#include "align/PAlignmentRowList.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

std::string PClustalRows::Add(std::string_view name, std::string_view piece)
{
    const std::string key(name);
    auto found = index_.find(key);
    if (found == index_.end()) {
        if (rows_.size() == PAlignmentRowList::maxRows)
            return "the alignment has more than " + std::to_string(PAlignmentRowList::maxRows) + " rows";
        found = index_.emplace(key, rows_.size()).first;
        rows_.push_back(Row{key, {}});
    } else if (inBlock_.count(found->second) != 0) {
        return "the row name " + key + " appears twice in one block";
    }
    Row& row = rows_[found->second];
    if (row.sequence.size() + piece.size() > PMSCollectableSeq::maxSequenceLength)
        return "the row " + key + " is longer than " + std::to_string(PMSCollectableSeq::maxSequenceLength) +
               " residues";
    row.sequence += piece;
    inBlock_.insert(found->second);
    return std::string();
}

// The rows upper-case their sequences as they are made.
void PClustalRows::MoveInto(RWOrdered& rows)
{
    for (Row& row : rows_)
        rows.append(new PMSCollectableSeq(RWCString(std::move(row.name)), RWCString(std::move(row.sequence))));
    rows_.clear();
    index_.clear();
    inBlock_.clear();
}
