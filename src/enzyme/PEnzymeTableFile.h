#pragma once
// data/ENZYME.TBL and data/MOTIF.TBL: a portable text stream holding one stored RWOrdered of
// two collections, all items (PEnzyme) and the selected items (references to the same
// records).

#include "enzyme/PEnzymeList.h"
#include "platform/collect/RWCString.h"

#include <cstddef>
#include <iosfwd>
#include <memory>

class PEnzymeTableFile {
public:
    static constexpr std::size_t maxItems = 10000;
    static constexpr std::size_t maxFileSize = 16u << 20;

    enum class Status { Read, Missing, Damaged };

    static const char* FileName(PEnzymeList::Kind kind);
    // The list of the table when the file is sound: enzymes each with one '^' in their site,
    // motifs with none, at least one item, the selection a part of the items. Otherwise
    // nullptr, with `error` naming the file and the fault.
    static std::unique_ptr<PEnzymeList> Read(const RWCString& path, PEnzymeList::Kind kind, Status& status,
                                             RWCString& error);
    static std::unique_ptr<PEnzymeList> Read(std::istream& in, const RWCString& name, PEnzymeList::Kind kind,
                                             Status& status, RWCString& error);
    // Replaces the file whole, or leaves it as it was and returns false with `error` set.
    static bool Write(const RWCString& path, const PEnzymeList& list, RWCString& error);
};
