#pragma once
// The editing copy of an enzyme or motif list: copies of every record, name-sorted, with the
// selection carried over by name. Records are added, changed and deleted here only; the copy
// reaches the list as a whole (change 300) or is thrown away.

#include "enzyme/PEnzymeList.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PEnzyme;

class PEnzymeListEdit {
public:
    explicit PEnzymeListEdit(const PEnzymeList& source);
    ~PEnzymeListEdit();
    PEnzymeListEdit(const PEnzymeListEdit&) = delete;
    PEnzymeListEdit& operator=(const PEnzymeListEdit&) = delete;

    PEnzymeList::Kind GetKind() const { return kind; }
    std::size_t Count() const;
    PEnzyme& At(std::size_t index) const;
    std::vector<std::string> Names() const;
    // The line of the first record with that name.
    std::optional<std::size_t> IndexOf(const std::string& name) const;

    // "<new:N>" with the smallest N from 0 that no record has.
    std::string NewItemName() const;
    // A record of this kind with the default site and the new name.
    std::unique_ptr<PEnzyme> MakeNewItem() const;
    // Adds the record to all items and to the selected ones; returns its line.
    std::size_t Add(std::unique_ptr<PEnzyme> record);
    // Puts both collections back in name order after a record got a new name.
    void Resort();
    // Removes and destroys the record of the line; the last record is never deleted.
    bool Delete(std::size_t index);

    // The edited list, to be the carrier of a change 300; nothing may be asked of this object
    // afterwards.
    std::unique_ptr<PEnzymeList> Release();
    const PEnzymeList& GetList() const { return *copy; }

private:
    std::unique_ptr<PEnzymeList> copy;
    PEnzymeList::Kind kind;
};
