// Long seeded runs of random edits on random alignments: after every edit the consensus that
// the edit kept up to date must equal the one counted afresh over the stored range, and the
// stored lengths and current row must describe the rows.
#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

namespace {

// All choices come from one generator, so the order of the calls is part of the run: an added or
// removed call to Below changes every later choice for that seed.
class EditRun {
public:
    explicit EditRun(std::uint32_t seed) : random_(seed) {}

    // Below `bound`; mt19937's sequence is fixed by the standard, so runs repeat everywhere.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : std::size_t(random_() % bound); }

    // Makes 3 to 8 rows of 1 to 40 letters. Five of the 23 letters are gaps, so gaps are common
    // and rows may end in them, and the lengths usually differ from row to row.
    RWOrdered Rows()
    {
        static const std::string letters = "ACGTACGTACGTN-----RYXEL";
        RWOrdered rows;
        const std::size_t count = 3 + Below(6);
        for (std::size_t row = 0; row < count; ++row) {
            std::string sequence;
            const std::size_t length = 1 + Below(40);
            for (std::size_t i = 0; i < length; ++i)
                sequence += letters[Below(letters.size())];
            rows.append(new PMSCollectableSeq(RWCString("row" + std::to_string(row)), sequence));
        }
        return rows;
    }

    void NewRange(MSAlignmentSet& set)
    {
        // With a shortest length of 10 the first column lies between 0 and 12 and the last up to
        // 13 further on, so ranges of one column and ranges reaching past the rows both occur. The
        // last is never before the first.
        const std::size_t first = Below(set.GetShortestLength() + 3);
        const std::size_t last = first + Below(set.GetShortestLength() + 4);
        set.SetColumnRange(first, last);
        set.SetCurrentRow(Below(set.GetRowCount() + 1));
        // The consensus is computed over the very range just stored, because the later check
        // counts it again over the stored range.
        set.ComputeConsensus(first, last);
    }

    // One edit somewhere in or a little beyond the rows; returns what it was, for the report.
    std::string Edit(MSAlignmentSet& set)
    {
        // Needs a set with at least one row: for an empty one Below returns 0 and row 1 would be
        // asked for.
        const std::size_t row = 1 + Below(set.GetRowCount());
        const std::size_t length = set.GetRowLength(row);
        // Of eleven equally likely numbers, three insert a gap, three remove one, two delete a
        // column, and one each inserts a gap column, removes a row or picks a new range.
        switch (Below(11)) {
        case 0:
        case 1:
        case 2: {
            // Runs from 0 to length + 1, so the edges of the row and a place beyond its letters
            // are tried too.
            const std::size_t position = Below(length + 2);
            set.InsertGap(row, position);
            return "InsertGap " + std::to_string(row) + " " + std::to_string(position);
        }
        case 3:
        case 4:
        case 5: {
            const std::size_t position = Below(length + 1);
            set.RemoveGap(row, position);
            return "RemoveGap " + std::to_string(row) + " " + std::to_string(position);
        }
        case 6:
        case 7: {
            // Drawn from the longest row, so the column may lie beyond the end of shorter ones.
            const std::size_t position = Below(set.GetLongestLength() + 1);
            set.DeleteColumn(position);
            return "DeleteColumn " + std::to_string(position);
        }
        case 8: {
            const std::size_t position = Below(set.GetLongestLength() + 2);
            set.InsertGapColumn(position);
            return "InsertGapColumn " + std::to_string(position);
        }
        case 9: {
            // Can be 0, which is no row number.
            const std::size_t index = Below(set.GetRowCount() + 1);
            set.RemoveRow(index);
            return "RemoveRow " + std::to_string(index);
        }
        default:
            NewRange(set);
            return "range " + std::to_string(set.GetFirstColumn()) + ".." + std::to_string(set.GetLastColumn());
        }
    }

private:
    std::mt19937 random_;
};

void ExpectDescribesItsRows(MSAlignmentSet& set, const std::string& step)
{
    // Both are copied before the recount below, which replaces the stored consensus; references
    // could end up comparing the new text with itself.
    const RWCString majority = set.GetMajorityConsensus();
    const RWCString minority = set.GetMinorityConsensus();
    // The recount also stays in the set, so the next edit starts from a correct consensus and a
    // failure points at the edit that caused it.
    set.ComputeConsensus(set.GetFirstColumn(), set.GetLastColumn());
    ASSERT_EQ(majority, set.GetMajorityConsensus()) << step;
    ASSERT_EQ(minority, set.GetMinorityConsensus()) << step;

    // Starts at the largest value so that the first row replaces it.
    std::size_t shortest = SIZE_MAX;
    std::size_t longest = 0;
    for (std::size_t row = 1; row <= set.GetRowCount(); ++row) {
        shortest = std::min(shortest, set.GetRowLength(row));
        longest = std::max(longest, set.GetRowLength(row));
    }
    ASSERT_EQ(set.GetShortestLength(), shortest) << step;
    ASSERT_EQ(set.GetLongestLength(), longest) << step;
    // A current row of 0 is allowed, since NewRange may choose it.
    ASSERT_LE(set.GetCurrentRow(), set.GetRowCount()) << step;
}

TEST(ConsensusUpdateTest, EditsKeepTheConsensusOfTheStoredRange)
{
    constexpr int kAlignments = 60;
    constexpr int kEditsEach = 150;
    for (int alignment = 0; alignment < kAlignments; ++alignment) {
        // Each alignment has its own seed, so one that fails can be run again alone from the
        // number in the report.
        EditRun run(std::uint32_t(20261214 + alignment));
        RWOrdered rows = run.Rows();
        MSAlignmentSet set(rows);
        // Must come before the first edit, because it stores the range and computes the consensus
        // that the edits have to keep up to date.
        run.NewRange(set);
        for (int edit = 0; edit < kEditsEach; ++edit) {
            // The edit itself happens while this text is built, so the set has already changed
            // when the check runs.
            const std::string step = "alignment " + std::to_string(alignment) + ", edit " + std::to_string(edit) +
                                     ": " + run.Edit(set);
            ExpectDescribesItsRows(set, step);
            // A fatal assertion leaves only the helper it stands in, so the loops have to be
            // stopped here or thousands of further edits would run on a faulty set.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

} // namespace
