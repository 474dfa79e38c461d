#pragma once

#include "platform/collect/RWSortedVector.h"
#include "primer/AnalysisConditions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PCPrimer;
class PStructure;

// The primers of one multiplex or nested set and the cross dimers among them. Primers enter
// from the locations of the last search (one per start of a sense primer, one per end of an
// anti-sense primer) or typed by hand. A primer that enters is the sense member of a pair with
// each member in table order, itself included, and its dimers join the list; one that leaves
// takes away every dimer it is a member of. So each pair of members is searched once, with
// the one that entered later on top.
class PMultiplexSet {
public:
    using Primers = std::vector<std::unique_ptr<PCPrimer>>;
    using Rows = std::vector<const PCPrimer*>;

    // Either list may be null. The cross dimers are scored under those conditions.
    PMultiplexSet(const RWSortedVector* senseResults, const RWSortedVector* antisenseResults,
                  const AnalysisConditions& conditions);
    ~PMultiplexSet();
    PMultiplexSet(const PMultiplexSet&) = delete;
    PMultiplexSet& operator=(const PMultiplexSet&) = delete;

    // One location per distinct start position (sense) or end position (anti-sense) of the
    // results: the shortest primer there, the first of equally short ones; ordered by position.
    static Primers SenseLocations(const RWSortedVector* results);
    static Primers AntisenseLocations(const RWSortedVector* results);

    const Primers& GetSenseLocations() const { return senseLocations; }
    const Primers& GetAntisenseLocations() const { return antisenseLocations; }
    // The sense location that starts at the 0-based index, the anti-sense location whose last
    // base is there; null when none does.
    const PCPrimer* SenseLocationAt(std::int32_t index) const;
    const PCPrimer* AntisenseLocationEndingAt(std::int32_t index) const;

    bool IsMember(const PCPrimer* primer) const;
    // Puts a location's primer into the set or takes it out again.
    void ToggleLocation(const PCPrimer* location);
    // Whether a typed primer is the same primer (letters, position and strand).
    bool HasTyped(const PCPrimer& primer) const;
    void AddTyped(const PCPrimer& primer);
    std::size_t GetTypedCount() const { return typed.size(); }
    // Takes every member that is the same primer out of the set (a typed one for good, a
    // location stays on the map); false when no member is.
    bool Remove(const PCPrimer& primer);

    // The members by position, then letters, then strand (sense first).
    const Rows& GetRows() const { return rows; }
    bool IsEmpty() const { return rows.empty(); }
    // The cross dimers among the members, most stable first, of equal energies the one found
    // first. The list holds the records; the set owns them.
    const RWSortedVector& GetCrossDimers() const { return dimerList; }
    // A line for each member whose cross dimers were not looked for (under the unified model,
    // one the alignment refuses), in table order: its Seq No and why. None when all were.
    std::vector<std::string> UncheckedNotes(int firstBaseNumber) const;

    // One code per base and one more: ' ', '$' where a sense location starts and '&' when its
    // primer is in the set; ' ', '%' where an anti-sense location ends and '+' when chosen.
    std::string SenseCodes(std::size_t length) const;
    std::string AntisenseCodes(std::size_t length) const;

    // Every primer's figures and the cross dimers worked again under the conditions in force,
    // the cross dimers under the conditions, as if the members entered again in their order.
    void Refigure(const AnalysisConditions& conditions);

    // Table order of two primers: true when left goes before right.
    static bool RowBefore(const PCPrimer& left, const PCPrimer& right);

private:
    struct Dimer;

    void Enter(const PCPrimer* member);
    void SearchDimers(const PCPrimer* member);
    void Leave(const PCPrimer* member);
    void ArrangeDimers();

    AnalysisConditions conditions;
    Primers senseLocations;
    Primers antisenseLocations;
    Primers typed;
    Rows rows;
    // The members in the order they entered, which orders dimers of equal energies.
    Rows arrivals;
    std::vector<Dimer> dimers;
    RWSortedVector dimerList;
};
