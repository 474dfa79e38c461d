#include "store/PSequence.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using List = std::vector<std::unique_ptr<PSequence>>;

PSequence* Add(List& list, const std::string& name)
{
    list.push_back(std::make_unique<PSequence>());
    list.back()->SetDisplayName(name, nullptr);
    return list.back().get();
}

} // namespace

TEST(PSequence, DefaultsAndAlignmentRowConstructor)
{
    const PSequence plain;
    EXPECT_EQ(plain.GetFirstBaseNumber(), 1);
    EXPECT_FALSE(plain.IsModified());
    EXPECT_FALSE(plain.IsNameFixed());
    EXPECT_EQ(plain.isA(), 20625);

    const PSequence row("row1", "ACGT");
    EXPECT_TRUE(row.IsDNA());
    EXPECT_TRUE(row.IsNameFixed());
    EXPECT_EQ(row.GetText(), "ACGT");
}

TEST(PSequence, DisplayNameShortensNamesLongerThan15)
{
    PSequence record;
    record.SetDisplayName("ABCDEFGHIJKLMNO", nullptr);
    EXPECT_EQ(record.GetName(), "ABCDEFGHIJKLMNO");
    record.SetDisplayName("ABCDEFGHIJKLMNOP", nullptr);
    EXPECT_EQ(record.GetName(), "ABCDEFGHIJKL...");
}

TEST(PSequence, DisplayNameCountsCharactersNotBytes)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"abcdefghijkä.seq", "abcdefghijkä..."},   // 16 characters: cut after the 12th, the "ä"
        {"abcdefghijklmnä", "abcdefghijklmnä"},    // 15 characters in 16 bytes: kept whole
        {"äöüäöüäöüäöüäöüä", "äöüäöüäöüäöü..."},   // 16 two-byte characters
        {"abcdefghijk€€€€€", "abcdefghijk€..."},   // a three-byte character at the cut
    };
    for (const Case& c : cases) {
        PSequence record;
        record.SetDisplayName(c.name, nullptr);
        EXPECT_EQ(record.GetName(), c.shown) << c.name;
    }
}

// Names alike in their first 12 letters, or alike whole, stay apart: the later one is numbered
// within the 15 characters a list shows.
TEST(PSequence, DisplayNameTakenByAnotherRecordIsNumbered)
{
    struct Case {
        std::vector<std::string> open;
        const char* name;
        const char* shown;
        bool numbered;
    };
    const Case cases[] = {
        {{"ABCDEFGHIJKLxxxxx"}, "ABCDEFGHIJKLyyyyy", "ABCDEFGHI...(2)", true},
        {{"ABCDEFGHIJKLxxxxx", "ABCDEFGHI...(2)"}, "ABCDEFGHIJKLzzzzz", "ABCDEFGHI...(3)", true},
        {{"same"}, "same", "same(2)", true},
        {{"abcdefghijkl"}, "abcdefghijkl", "abcdefghijkl(2)", true},   // 12 + 3: just fits
        {{"abcdefghijklm"}, "abcdefghijklm", "abcdefghi...(2)", true}, // 13 + 3: cut
        {{"n30_one.fasta"}, "n30_two.fasta", "n30_two.fasta", false},
    };
    for (const Case& c : cases) {
        List list;
        for (const std::string& name : c.open)
            Add(list, name);
        PSequence* added = Add(list, "");
        EXPECT_EQ(added->SetDisplayName(c.name, &list), c.numbered) << c.name;
        EXPECT_EQ(added->GetName(), c.shown) << c.name;
    }
}

TEST(PSequence, DisplayNameSkipsTheComparisonForAShortListOrTheFirstRecord)
{
    List one;
    PSequence* only = Add(one, "same");
    only->SetDisplayName("same", &one);
    EXPECT_EQ(only->GetName(), "same");

    List two;
    PSequence* first = Add(two, "x");
    Add(two, "taken");
    first->SetDisplayName("taken", &two);
    EXPECT_EQ(first->GetName(), "taken");
}

// A file whose name line repeats its file's name keeps that name.
TEST(PSequence, DisplayNameAlreadyBorneByTheRecordItselfIsKept)
{
    List list;
    Add(list, "first");
    PSequence* second = Add(list, "name.seq");
    EXPECT_FALSE(second->SetDisplayName("name.seq", &list));
    EXPECT_EQ(second->GetName(), "name.seq");
}

TEST(PSequence, ACopyIsAnotherRecord)
{
    PSequence record;
    record.SetDisplayName("same", nullptr);
    std::unique_ptr<RWCollectable> twin(record.copy());
    const auto& copy = dynamic_cast<const PSequence&>(*twin);
    EXPECT_EQ(copy.GetName(), "same");
    EXPECT_NE(copy.GetId(), record.GetId());
    EXPECT_NE(record.GetId(), PSequence::kNoRecord);
}

TEST(PSequence, NoteKeepsEachHeaderLineAs121Characters)
{
    PSequence record;
    record.AppendNoteLines({std::string(120, 'a'), "", std::string(121, 'b'), "LOCUS x"});
    const std::string note = record.GetNote();
    EXPECT_EQ(note.size(), 121u + 121u + 121u);
    EXPECT_EQ(note[120], ' ');
    const auto lines = record.GetNoteLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(120, 'a'));
    EXPECT_EQ(lines[2], "LOCUS x" + std::string(113, ' '));
}

TEST(PSequence, CopyKeepsEveryField)
{
    PSequence record;
    record.SetFirstBaseNumber(-20);
    record.AppendNoteLines({"DEFINITION test"});
    record.SetFilePath("/x/y.seq");
    std::unique_ptr<RWCollectable> copy(record.copy());
    const auto& copied = dynamic_cast<const PSequence&>(*copy);
    EXPECT_EQ(copied.GetFirstBaseNumber(), -20);
    EXPECT_EQ(copied.GetNote(), record.GetNote());
    EXPECT_EQ(copied.GetFilePath(), "/x/y.seq");
}
