// The protein line over the DNA line: each amino acid over the first base of its codon for
// every frame offset, and an edit of a cell changes exactly that codon.
#include "search/PEditPrimerKeys.h"
#include "search/PProteinLineEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Edit = PProteinLineEdit;
using Keys = PEditPrimerKeys;

// Nineteen bases; the codons of each frame offset are written out below.
constexpr const char* kDna = "CGCATGAAACCCGGGTTTA";

struct Frame {
    int offset;
    // The protein line: offset - 1 blanks, then a letter and two blanks a codon.
    const char* protein;
};
// Offset 1: CGC ATG AAA CCC GGG TTT; offset 2: GCA TGA AAC CCG GGT TTA; offset 3: CAT GAA ACC CGG GTT.
const Frame kFrames[] = {{1, "R  M  K  P  G  F  "}, {2, " A  -  N  P  G  L  "}, {3, "  H  E  T  R  V  "}};

std::string Spaced(const std::string& protein, int offset)
{
    return protein.substr(std::size_t(offset - 1));
}

TEST(ProteinLineEditTest, LettersStandOverTheFirstBaseOfTheirCodons)
{
    for (const Frame& frame : kFrames)
        EXPECT_EQ(Edit::ProteinText(Spaced(frame.protein, frame.offset), frame.offset), frame.protein) << frame.offset;
    EXPECT_EQ(Edit::ProteinText("", 3), "");
}

TEST(ProteinLineEditTest, TypedLetterPutsItsCodonUnderItsCell)
{
    for (const Frame& frame : kFrames) {
        const int second = frame.offset - 1 + 3;
        const Edit::Result result = Edit::Apply({frame.protein, kDna, second}, 'W', "TGG", frame.offset);
        std::string dna = kDna;
        dna.insert(std::size_t(second), "TGG");
        std::string protein = frame.protein;
        protein.insert(std::size_t(second), "W  ");
        EXPECT_TRUE(result.dnaChanged);
        EXPECT_EQ(result.state.dna, dna) << frame.offset;
        EXPECT_EQ(result.state.protein, protein) << frame.offset;
        EXPECT_EQ(result.state.caret, second + 3) << frame.offset;
    }
}

TEST(ProteinLineEditTest, BackspaceAndDeleteRemoveTheCodonOfTheirCell)
{
    for (const Frame& frame : kFrames) {
        const int first = frame.offset - 1;
        const int third = first + 6;
        std::string withoutSecond = kDna;
        withoutSecond.erase(std::size_t(first + 3), 3);
        const Edit::Result back = Edit::Apply({frame.protein, kDna, third}, Keys::kBackspace, "", frame.offset);
        EXPECT_EQ(back.state.dna, withoutSecond) << frame.offset;
        EXPECT_EQ(back.state.caret, first + 3) << frame.offset;
        const Edit::Result del = Edit::Apply({frame.protein, kDna, first + 3}, Keys::kDelete, "", frame.offset);
        EXPECT_EQ(del.state.dna, withoutSecond) << frame.offset;
        EXPECT_EQ(del.state.protein, back.state.protein) << frame.offset;
    }
}

TEST(ProteinLineEditTest, KeysThatReachNoCodonChangeNothing)
{
    for (const Frame& frame : kFrames) {
        const int first = frame.offset - 1;
        const std::string protein = frame.protein;
        const Edit::Result back = Edit::Apply({protein, kDna, first}, Keys::kBackspace, "", frame.offset);
        EXPECT_FALSE(back.dnaChanged);
        EXPECT_EQ(back.state.protein, protein);
        const auto end = static_cast<int>(protein.size());
        EXPECT_FALSE(Edit::Apply({protein, kDna, end}, Keys::kDelete, "", frame.offset).dnaChanged);
    }
}

TEST(ProteinLineEditTest, CaretMovesCellByCell)
{
    EXPECT_EQ(Edit::Apply({kFrames[0].protein, kDna, 0}, Keys::kRight, "", 1).state.caret, 3);
    EXPECT_EQ(Edit::Apply({kFrames[0].protein, kDna, 3}, Keys::kLeft, "", 1).state.caret, 0);
    EXPECT_EQ(Edit::Apply({kFrames[2].protein, kDna, 5}, Keys::kLeft, "", 3).state.caret, 2);
    EXPECT_EQ(Edit::Apply({kFrames[2].protein, kDna, 2}, Keys::kLeft, "", 3).state.caret, 2);
    EXPECT_EQ(Edit::CellStart(7, 1), 6);
    EXPECT_EQ(Edit::CellStart(7, 2), 7);
    EXPECT_EQ(Edit::CellStart(0, 3), 2);
}

} // namespace
