/*
 * Checks the alignment row and the set that holds such rows, each test building its own set from a
 * short list of literals. Rows pass from a list into the set, which empties the list, trims the
 * row ends and measures the lengths; the tests then read the result back by row number. Other
 * tests cover the path helpers and the list of pending save paths, which need no rows at all.
 */
#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "platform/collect/RWBoundsErr.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWFile.h"
#include "platform/collect/RWOrdered.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// The rows are made with new and the list holds only their pointers, so whoever takes the list
// over also takes the rows.
RWOrdered AlignedRows(std::initializer_list<std::pair<const char*, const char*>> rows)
{
    RWOrdered list;
    for (const auto& [name, sequence] : rows)
        list.append(new PMSCollectableSeq(name, sequence));
    return list;
}

} // namespace

TEST(CollectableSeqTest, KeepsLettersInUpperCase)
{
    PMSCollectableSeq row("Human", "acg-t");
    EXPECT_EQ(row.GetName(), RWCString("Human"));
    EXPECT_EQ(row.GetSequence(), RWCString("ACG-T"));
    EXPECT_EQ(row.AppendSequence("nn-"), RWCString("ACG-TNN-"));
    EXPECT_EQ(row.SetSequence("gg"), RWCString("GG"));
}

TEST(CollectableSeqTest, SavedRowRestoresIntoAnEmptyRow)
{
    RWFile file = RWFile::fromMemory("");
    PMSCollectableSeq("mouse x", "AC--GT").saveGuts(file);
    // Saving leaves the file position behind the written row, so without going back the restore
    // would start at the end.
    file.SeekToBegin();
    PMSCollectableSeq restored;
    restored.restoreGuts(file);
    EXPECT_EQ(restored.GetName(), RWCString("mouse x"));
    EXPECT_EQ(restored.GetSequence(), RWCString("AC--GT"));
}

TEST(AlignmentSetTest, TakesOverTheRowsTrimsTheirEndsAndMeasuresThem)
{
    // "ACGT--" loses its end gaps and has length 4, "AC-GTTA" keeps its inner gap and has 7, and
    // "----" shrinks to a single gap with length 1. Hence the shortest is 1 and the longest 7.
    RWOrdered rows = AlignedRows({{"a", "ACGT--"}, {"b", "AC-GTTA"}, {"c", "----"}});
    MSAlignmentSet set(rows);

    EXPECT_TRUE(rows.isEmpty());
    ASSERT_EQ(set.GetRowCount(), 3u);
    EXPECT_EQ(set.GetRowSequence(1), RWCString("ACGT"));
    EXPECT_EQ(set.GetRowSequence(3), RWCString("-"));
    EXPECT_EQ(set.GetRowName(2), RWCString("b"));
    EXPECT_EQ(set.GetShortestLength(), 1u);
    EXPECT_EQ(set.GetLongestLength(), 7u);
    EXPECT_EQ(set.IsNamed(), 1);
    EXPECT_EQ(set.IsModified(), 0);
    EXPECT_EQ(set.GetCurrentRow(), 1u);
    EXPECT_TRUE(set.GetMajorityConsensus().isNull());
}

TEST(AlignmentSetTest, SetWithoutRowsHasNoLengths)
{
    RWOrdered rows;
    MSAlignmentSet set(rows);
    EXPECT_EQ(set.GetRowCount(), 0u);
    EXPECT_FALSE(set.UpdateShortestLength());
    EXPECT_FALSE(set.UpdateLongestLength());
}

TEST(AlignmentSetTest, RowNumbersOutsideTheRowsThrow)
{
    RWOrdered rows = AlignedRows({{"a", "AC"}, {"b", "GT"}});
    MSAlignmentSet set(rows);
    // Rows count from 1, so with two rows both 0 and 3 lie outside.
    EXPECT_THROW(set.GetRowName(0), RWBoundsErr);
    EXPECT_THROW(set.GetRowSequence(3), RWBoundsErr);
    EXPECT_EQ(set.GetRowLength(2), 2u);
}

TEST(AlignmentSetTest, CurrentRowStaysWithinTheRows)
{
    RWOrdered rows = AlignedRows({{"a", "AC"}, {"b", "GT"}});
    MSAlignmentSet set(rows);
    set.SetCurrentRow(2);
    // Row 3 of two is ignored and the current row stays 2, while 0 is accepted although no row has
    // that number.
    set.SetCurrentRow(3);
    EXPECT_EQ(set.GetCurrentRow(), 2u);
    set.SetCurrentRow(0);
    EXPECT_EQ(set.GetCurrentRow(), 0u);
}

TEST(AlignmentSetTest, PathFromFolderAndFileName)
{
    RWOrdered rows;
    MSAlignmentSet set(rows);
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    // A slash is put in only where the folder does not already end in one, and two empty parts
    // give an empty path, not "/".
    for (const Case& c : {Case{"/", "x.aln", "/x.aln"}, Case{"/home/ann", "x.aln", "/home/ann/x.aln"},
                          Case{"/home/ann/", "x.aln", "/home/ann/x.aln"}, Case{"", "", ""}}) {
        set.SetPathFromFolder(c.folder, c.name);
        EXPECT_EQ(set.GetPath(), RWCString(c.path)) << c.folder;
    }
}

TEST(AlignmentSetTest, FolderAndFileNameFromThePath)
{
    RWOrdered rows;
    MSAlignmentSet set(rows);
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    // Repeated slashes count as one, the root folder keeps its slash, and a path without a slash
    // has an empty folder.
    for (const Case& c : {Case{"/home/ann/x.aln", "/home/ann", "x.aln"}, Case{"//home//ann/x.aln", "/home/ann", "x.aln"},
                          Case{"/x.aln", "/", "x.aln"}, Case{"x.aln", "", "x.aln"}, Case{"", "", ""}}) {
        set.SetPath(c.path);
        EXPECT_EQ(set.GetFolder(), RWCString(c.folder)) << c.path;
        EXPECT_EQ(set.GetFileName(), RWCString(c.name)) << c.path;
    }
}

TEST(AlignmentSetTest, OwnsItsPendingSavePaths)
{
    RWOrdered rows;
    MSAlignmentSet set(rows);
    auto* first = new RWOrdered;
    first->append(new RWCollectableString("/home/ann/a.seq"));
    set.SetPendingSavePaths(first);
    // Handing over the list the set already holds must not delete it, or the set would keep a
    // dangling pointer.
    set.SetPendingSavePaths(first);
    auto* second = new RWOrdered;
    second->append(new RWCollectableString("/home/ann/b.seq"));
    set.SetPendingSavePaths(second);
    EXPECT_EQ(set.GetPendingSavePaths(), second);
}
