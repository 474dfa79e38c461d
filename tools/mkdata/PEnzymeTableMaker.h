#pragma once

#include "enzyme/PEnzymeList.h"
#include "mkdata/PTableMaker.h"

class PTextSource;

// ENZYME.TBL from enzymes.txt, or MOTIF.TBL from motifs.txt: one item a line, name, site,
// heat-inactivation flag, selected flag and an optional description; both collections are
// written sorted by name.
class PEnzymeTableMaker : public PTableMaker {
public:
    explicit PEnzymeTableMaker(PEnzymeList::Kind kind) : kind_(kind) {}

    std::string GetFileName() const override;
    bool Make(const std::filesystem::path& sourceFolder, const std::filesystem::path& target,
              std::string& error) const override;

    // The source's list; nothing, with the cause in error, for a bad name, site or flag, a
    // name given twice, a site of the other kind or a source without items.
    static std::unique_ptr<PEnzymeList> Parse(const PTextSource& source, PEnzymeList::Kind kind, std::string& error);

private:
    PEnzymeList::Kind kind_;
};
