/*
 * Checks how a group of files given together is sorted into what opens and what is left out.
 * KindOfText judges one file from its name and text alone, so its cases are plain strings in a
 * table. PlanFor works on paths, so its tests first write small files to a temporary folder and
 * then compare the plan's kind, its paths in the given order, and the files left out.
 */
#include "shell/PGivenFiles.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using Kind = PGivenFiles::Kind;

struct KindCase {
    std::string name;
    std::string text;
    Kind kind;
};

TEST(GivenFilesTest, TellsTheKindFromWhatTheFileHolds)
{
    // The length is given because the text holds a zero byte: 15 letters, the zero and "rows" make
    // 20. Without it the string would end after the first 15.
    const std::string native("Kestrovalindrex\0rows", 20);
    // Several rows set header against letters: "bp" above protein letters is still DNA, and "aa"
    // above acgt is still protein. In ACGTNACGTN the two Ns must count as nucleic, or only eight
    // letters in ten would be. An empty text falls back to DNA.
    const std::vector<KindCase> cases{
        {"a.gb", "LOCUS       PV 185 bp    DNA\nORIGIN\n    1 mkvlaaeeqr stvwllkkpp\n//\n", Kind::Dna},
        {"a.gb", "LOCUS       CYC 105 aa    linear\nORIGIN\n    1 acgtacgtac\n//\n", Kind::Protein},
        {"a.sp", "ID   CYC_HUMAN   Reviewed;   105 AA.\nSQ   SEQUENCE 105 AA;\n     ACGTACGT\n//\n", Kind::Protein},
        {"a.embl", "ID   X; SV 1; linear; genomic DNA; STD; SYN; 30 BP.\nSQ   Sequence 30 BP;\n mkvl\n//\n", Kind::Dna},
        {"a.pir", ">P1;CRAB\nalpha crystallin\nACGTACGT*\n", Kind::Protein},
        {"a.pir", ">DL;VEC\nvector\nMKVLAAEE*\n", Kind::Dna},
        {"a.pir", "ENTRY  PIRTEST  #type complete\nSEQUENCE\n 1 A C G T\n///\n", Kind::Protein},
        {"a.fasta", ">x\nACGTTGCAACGGTTAACC\n", Kind::Dna},
        {"a.fasta", ">sp|P1|CYC\nMKVLAAEEQRSTVW\n", Kind::Protein},
        // Nine nucleic letters in ten are DNA; eight are not.
        {"a.fasta", ">edge\nACGTACGTAE\n", Kind::Dna},
        {"a.fasta", ">edge\nACGTACGTEE\n", Kind::Protein},
        // Letters of the header are not counted.
        {"a.fasta", ">Methionine Kinase Leucine\nACGTNACGTN\n", Kind::Dna},
        // The program's own files say their kind by name.
        {"a.pro", "ACGTACGT\n", Kind::Protein},
        {"a.seq", "MKVLAAEEQR\n", Kind::Dna},
        {"a.aln", "\n\nCLUSTAL W (1.83) multiple sequence alignment\n\nA  ACGT\n", Kind::Alignment},
        {"a.aln", native, Kind::Alignment},
        {"a.txt", "", Kind::Dna},
    };
    for (const KindCase& c : cases) {
        // Names the failing row, which the loop would otherwise hide.
        SCOPED_TRACE(c.name + ": " + c.text);
        EXPECT_EQ(PGivenFiles::KindOfText(c.name, c.text), c.kind);
    }
}

class GivenFilesPlanTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        TemporaryFolder::WriteAll(folder.PathOf(name), text);
        return folder.PathOf(name);
    }
    // This and the protein helper are used with the same .fasta ending, so only the letters can
    // tell the two kinds apart.
    std::string Dna(const std::string& name) { return Write(name, ">d\nACGTACGT\n"); }
    std::string Protein(const std::string& name) { return Write(name, ">p\nMKVLWWEE\n"); }
    std::string Alignment(const std::string& name) { return Write(name, "CLUSTAL W multiple sequence alignment\n"); }

    TemporaryFolder folder;
};

TEST_F(GivenFilesPlanTest, OpensTheFirstReadableFilesKindAndLeavesOutTheRest)
{
    const std::string missing = folder.PathOf("missing.fasta");
    // The alignment comes first but does not set the kind, and the missing file cannot, so p.fasta
    // decides: both proteins open, and the DNA file is left out with the alignment.
    const std::vector<std::string> given{Alignment("a.aln"), missing, Protein("p.fasta"), Dna("d.fasta"),
                                         Protein("q.fasta")};
    const PGivenFiles::Plan plan = PGivenFiles::PlanFor(given, 20);
    EXPECT_EQ(plan.kind, Kind::Protein);
    // The missing file stays in the batch, which names it as File > Open does.
    EXPECT_EQ(plan.paths, (std::vector<std::string>{missing, given[2], given[4]}));
    EXPECT_EQ(plan.leftOut, (std::vector<std::string>{given[0], given[3]}));
    EXPECT_EQ(PGivenFiles::LeftOutNote(plan), "Not opened with the others:\n" + given[0] + "\n" + given[3]);
}

TEST_F(GivenFilesPlanTest, OpensOneAlignmentWhenOnlyAlignmentsAreGiven)
{
    const std::vector<std::string> given{Alignment("first.aln"), Alignment("second.aln")};
    const PGivenFiles::Plan plan = PGivenFiles::PlanFor(given, 20);
    EXPECT_EQ(plan.kind, Kind::Alignment);
    // Only one alignment opens at a time, so the first is taken and the second left out, far below
    // the limit of 20.
    EXPECT_EQ(plan.paths, (std::vector<std::string>{given[0]}));
    EXPECT_EQ(plan.leftOut, (std::vector<std::string>{given[1]}));
    // The name drops both the folder and the ending.
    EXPECT_EQ(PGivenFiles::AlignmentName(given[0]), "first");
}

TEST_F(GivenFilesPlanTest, TakesAsManySequencesAsTheOpenDialogDoes)
{
    std::vector<std::string> given;
    // Makes 21 files, d0 to d20, one more than the limit passed below.
    for (int i = 0; i < 21; ++i)
        given.push_back(Dna("d" + std::to_string(i) + ".fasta"));
    const PGivenFiles::Plan atLimit = PGivenFiles::PlanFor({given.begin(), given.begin() + 20}, 20);
    EXPECT_EQ(atLimit.paths.size(), 20u);
    EXPECT_TRUE(atLimit.leftOut.empty());
    const PGivenFiles::Plan overLimit = PGivenFiles::PlanFor(given, 20);
    EXPECT_EQ(overLimit.paths.size(), 20u);
    // The limit cuts from the end: the first 20 stay and only d20, the 21st, is left out.
    EXPECT_EQ(overLimit.leftOut, (std::vector<std::string>{given[20]}));
}

} // namespace
