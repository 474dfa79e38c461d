#pragma once
// One named primer database: at most kMaxPrimers primers, kept unnamed first, then in the byte
// order of their names (unnamed ones by position, then letters), with a name and two flags. An
// edited primer keeps its row, under the user, until the next added primer or commit sorts the
// list again.

#include "primer/PCPrimer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PMessageSink;
class RWvistream;
class RWvostream;

class PDatabasePrimer {
public:
    static constexpr std::size_t kMaxPrimers = 50;
    // The entry dialog's sequence field holds this many letters.
    static constexpr std::size_t kMaxPrimerLength = 70;
    // The name field's limit, in characters.
    static constexpr std::size_t kMaxNameLength = 20;
    static constexpr const char* kDefaultName = "DatabaseName";

    struct Replacement {
        bool accepted = false;
        // False when every given value equals the primer's own.
        bool changed = false;
        // Where the primer stands: its own row until the list is sorted again.
        std::size_t index = 0;
    };

    PDatabasePrimer();
    PDatabasePrimer(std::string name, const std::vector<PCPrimer>& primers, bool committed);

    // Refuses a full database, and (quiet off) a name or a sequence already there with a
    // message; quiet on refuses only an equal sequence, silently, and raises the
    // skipped-duplicate flag. `sequence` is the primer 5' to 3' whatever the strand.
    bool AddPrimer(const RWCString* name, const RWCString& sequence, int position, std::int16_t strand, bool quiet,
                   std::int16_t mark, PMessageSink& messages);
    Replacement ReplacePrimer(const RWCString* name, const RWCString& sequence, std::size_t index, int position,
                              std::int16_t strand, std::int16_t mark, PMessageSink& messages);
    // Puts an edited primer in its place in the order.
    void Sort();
    // `indices` ascending, without repeats.
    void RemovePrimers(const std::vector<std::size_t>& indices);

    const std::vector<PCPrimer>& GetPrimers() const { return primers; }
    std::size_t GetCount() const { return primers.size(); }
    const PCPrimer& At(std::size_t index) const { return primers.at(index); }
    void SetAllMarks(std::int16_t mark);
    void SetMark(std::size_t index, std::int16_t mark) { primers.at(index).SetMark(mark); }
    bool AllMarked() const;

    const std::string& GetName() const { return name; }
    // Warns when the name is the present one; the name is taken in every case.
    void Rename(const std::string& newName, PMessageSink& messages);
    void SetName(const std::string& newName) { name = newName; }

    bool HasSkippedDuplicate() const { return skippedDuplicate; }
    void SetSkippedDuplicate(bool value) { skippedDuplicate = value; }
    bool IsCommitted() const { return committed; }
    void SetCommitted(bool value) { committed = value; }

    // The record of data/PRIMERDB.TBL. Reading throws RWExternalErr on a damaged record and
    // leaves the flags as they were.
    void SaveTo(RWvostream& stream) const;
    void RestoreFrom(RWvistream& stream);

private:
    // Sort while the order by name is in force.
    void SortByName();
    // The primer's place in the sorted list.
    std::size_t Insert(PCPrimer primer);
    bool HasSequence(const RWCString& sequence, std::size_t skipped) const;

    std::vector<PCPrimer> primers;
    std::string name = kDefaultName;
    bool skippedDuplicate = false;
    bool committed = true;
    // An edited primer stands out of order in its old row.
    bool sortPending = false;
};
