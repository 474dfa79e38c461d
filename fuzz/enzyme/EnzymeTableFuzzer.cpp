// Feeds arbitrary text to the ENZYME.TBL and MOTIF.TBL reader as either kind: it must give a
// sound list or refuse the input, never crash, hang or leak.
#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeTableFile.h"
#include "platform/collect/RWCollection.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (auto kind : {PEnzymeList::enzymes, PEnzymeList::motifs}) {
        std::istringstream in(text);
        PEnzymeTableFile::Status status;
        RWCString error;
        auto list = PEnzymeTableFile::Read(in, "fuzz.tbl", kind, status, error);
        if (!list)
            continue;
        for (const RWCollectable* item : *list->GetAllItems()) {
            const auto* enzyme = static_cast<const PEnzyme*>(item);
            if (enzyme->IsEnzymeSite() != (kind == PEnzymeList::enzymes) || !PEnzyme::IsValidSite(enzyme->GetSite()))
                std::abort();
        }
    }
    return 0;
}
