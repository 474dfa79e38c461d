/*
 * Checks the texts a document derives from a sequence: translations, codon text, spacing by
 * reading frame, and the number and letter lines of a stretch. Translation goes through the forms
 * object, which fills an output string and may also leave a kept translation or the nucleotides in
 * view two. The segment test passes recording text controls instead, and checks what was set and
 * what was drawn.
 */
#include "StoreFakes.h"
#include "StandardCode.h"

#include "store/PTextField.h"

#include <gtest/gtest.h>

namespace {

class RecordingField : public PTextField {
public:
    void SetText(const std::string& value) override { text = value; }
    void DrawNow() override { ++draws; }

    std::string text;
    int draws = 0;
};

class SequenceText : public testing::Test {
protected:
    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    PSequenceDoc doc{host, messages, progress};
    POrganism standard = StandardCodeFromSource();
};

} // namespace

TEST_F(SequenceText, TranslationKeepsTheFirstUnspacedResult)
{
    std::string output;
    PShownForms& forms = doc.GetForms();
    // With spacing on, each letter takes the three columns of its codon, and such a padded result
    // is not kept.
    forms.TranslateDna("ATGAAA", output, &standard, 1, true);
    EXPECT_EQ(output, "M  K  ");
    EXPECT_EQ(forms.GetKeptTranslation(), nullptr);
    forms.TranslateDna("ATGAAA", output, &standard, 1, false);
    ASSERT_NE(forms.GetKeptTranslation(), nullptr);
    EXPECT_EQ(*forms.GetKeptTranslation(), "MK");
    // TTT gives F, but the kept text stays MK: a later translation does not replace it until it is
    // dropped.
    forms.TranslateDna("TTT", output, &standard, 1, false);
    EXPECT_EQ(*forms.GetKeptTranslation(), "MK");
    forms.DropKeptTranslation();
    EXPECT_EQ(forms.GetKeptTranslation(), nullptr);
}

TEST_F(SequenceText, TranslationWithBothStrandsShownKeepsTheNucleotides)
{
    host.window.bothStrands = true;
    doc.WindowOpened(host.window);
    std::string output;
    doc.GetForms().TranslateDna("ATGTAA", output, &standard, 1, false);
    EXPECT_EQ(doc.GetViewText(2), "ATGTAA");
}

TEST_F(SequenceText, CodonTextGoesIntoViewTwo)
{
    // A window showing both strands leaves the translated nucleotides in view two.
    host.window.bothStrands = true;
    doc.WindowOpened(host.window);
    std::string output;
    doc.GetForms().TranslateDna("ATGCCTAAA", output, &standard, 1, false);
    // Two letters take the first two codons of ATGCCTAAA. CCT comes out for "*" although it codes
    // for proline, so the codons follow position and not the letter. The shorter text then
    // replaces the nine nucleotides in view two.
    doc.GetForms().MakeCodonText("M*", output, &standard, true);
    EXPECT_EQ(output, "ATGCCT");
    EXPECT_EQ(doc.GetViewText(2), "ATGCCT");
}

TEST_F(SequenceText, SpacesByTheDocumentsFrame)
{
    std::string output;
    doc.GetForms().UseSettings(2, standard);
    doc.SpaceByFrame("MK", output);
    // In frame 2 each letter sits in the second of its three columns, hence one space on either
    // side.
    EXPECT_EQ(output, " M  K ");
}

TEST_F(SequenceText, SubsequenceNumbersInTheUsersNumbering)
{
    doc.GetForms().TypeIn({0, 0, std::string(40, 'A'), {}, false, false});
    doc.GetForms().Renumber(-15);
    std::string numbers;
    std::string second = "untouched";
    std::string stretch;
    doc.GetSubsequence(numbers, second, stretch, 0, 30, nullptr, false);
    EXPECT_EQ(stretch, std::string(30, 'A'));
    EXPECT_EQ(numbers.substr(6, 3), "-10");
    // The labels -10 and 1 start ten columns apart, which fits a numbering that steps from -1 to 1
    // without a zero.
    EXPECT_EQ(numbers.substr(16, 1), "1");
    EXPECT_EQ(second, "untouched");
    doc.GetForms().Renumber(0);
    EXPECT_EQ(doc.GetFirstBaseNumber(), 1);
}

TEST_F(SequenceText, SegmentTextFillsAndDrawsTheControls)
{
    const std::string text = "ACGTACGTACGTACGTACGTACGTA";
    RecordingField numbers;
    RecordingField second;
    RecordingField stretch;
    doc.GetSegmentText(numbers, second, stretch, -3, 10, &text, false);
    // A start of -3 gives three blanks, then seven letters fill the requested width of 10.
    EXPECT_EQ(stretch.text, "   ACGTACG");
    EXPECT_EQ(second.text, "");
    EXPECT_EQ(numbers.text.size(), 10u);
    EXPECT_EQ(numbers.draws, 1);
    EXPECT_EQ(second.draws, 1);
    EXPECT_EQ(stretch.draws, 0);
}
