// The cross dimers a multiplex set should list, followed step by step from the primers that
// entered and left it: a primer that enters is the sense member of a pair with each member in
// table order, itself included, and each dimer found goes after those of equal energy already
// listed; a primer that leaves takes away every dimer it is a member of.
#pragma once

#include "platform/collect/RWCString.h"
#include "primer/AnalysisConditions.h"
#include "primer/PCPrimer.h"
#include "primer/PCrossDimerSearch.h"
#include "primer/PStructure.h"

#include <algorithm>
#include <memory>
#include <vector>

class MultiplexDimerHistory {
public:
    using Rows = std::vector<const PCPrimer*>;

    explicit MultiplexDimerHistory(const AnalysisConditions& analysisConditions) : conditions(analysisConditions) {}

    // The set's rows after one step: those gone have left, the one new has entered.
    void Follow(const Rows& rows)
    {
        for (const PCPrimer* member : Rows(members))
            if (std::find(rows.begin(), rows.end(), member) == rows.end())
                Leave(member);
        for (const PCPrimer* primer : rows)
            if (std::find(members.begin(), members.end(), primer) == members.end())
                Enter(primer, rows);
        members = rows;
    }

    std::vector<const PStructure*> Listed() const
    {
        std::vector<const PStructure*> listed;
        for (const Entry& entry : entries)
            listed.push_back(entry.dimer.get());
        return listed;
    }

private:
    struct Entry {
        const PCPrimer* sense;
        const PCPrimer* antisense;
        std::shared_ptr<PStructure> dimer;
    };

    void Enter(const PCPrimer* primer, const Rows& rows)
    {
        for (const PCPrimer* other : rows) {
            const PCrossDimerSearch search(primer->GetSequence().str(), other->GetSequence().str(),
                                           primer->GetStrand(), other->GetStrand(), conditions);
            for (std::unique_ptr<PStructure>& found : search.Find()) {
                const float energy = found->GetFreeEnergy();
                const auto after = std::find_if(entries.begin(), entries.end(), [energy](const Entry& entry) {
                    return entry.dimer->GetFreeEnergy() > energy;
                });
                entries.insert(after, Entry{primer, other, std::move(found)});
            }
        }
    }

    void Leave(const PCPrimer* primer)
    {
        std::erase_if(entries, [primer](const Entry& entry) {
            return entry.sense == primer || entry.antisense == primer;
        });
    }

    AnalysisConditions conditions;
    Rows members;
    std::vector<Entry> entries;
};
