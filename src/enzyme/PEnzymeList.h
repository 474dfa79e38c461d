#pragma once
// One enzyme or motif list: all items (owned with the records) and the items selected for
// analysis (the same records; only the collection is owned), the analysis window's
// occurrence limit and the kind. Changed through Change with a carrier list.

#include <cstdint>
#include <memory>

class RWCollection;

class PEnzymeList {
public:
    enum Kind : std::uint16_t { enzymes = 0, motifs = 1 };
    // Change codes: a new selection, and the whole list replaced.
    static constexpr int changeSelection = 245;
    static constexpr int changeAll = 300;
    static constexpr int defaultOccurrenceLimit = 6;

    // A list as read from its table; takes both collections over.
    PEnzymeList(Kind kind, RWCollection* allItems, RWCollection* selectedItems);
    // A carrier that only transports a change; it reads and writes no table and owns what it
    // carries until Change takes it. For a new selection it carries no records (nullptr).
    PEnzymeList(RWCollection* allItems, RWCollection* selectedItems, int occurrenceLimit);
    // The editing copy: copies of all records in a name-sorted vector, the selection the
    // same copies (chosen by name).
    PEnzymeList(const PEnzymeList& source);
    PEnzymeList& operator=(const PEnzymeList&) = delete;
    ~PEnzymeList();

    // 245: takes the carrier's selection and occurrence limit; 300: also its records, the old
    // ones destroyed. The carrier gives up what was taken. Other codes, and a carrier without
    // the collections its code needs, change nothing.
    int Change(int code, PEnzymeList& carrier);

    RWCollection* GetAllItems() const { return allItems_; }
    RWCollection* GetSelectedItems() const { return selectedItems_; }
    int GetOccurrenceLimit() const { return occurrenceLimit_; }
    void SetOccurrenceLimit(int limit) { occurrenceLimit_ = limit; }
    Kind GetKind() const { return kind_; }
    // Only a list read from its table writes it back.
    bool IsFromTable() const { return fromTable_; }

private:
    void TakeSelection(PEnzymeList& carrier);

    RWCollection* allItems_ = nullptr;
    RWCollection* selectedItems_ = nullptr;
    int occurrenceLimit_ = defaultOccurrenceLimit;
    Kind kind_ = enzymes;
    bool fromTable_ = false;
};
