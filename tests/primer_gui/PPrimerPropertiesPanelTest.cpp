/*
 * Checks the figures and structure marks shown for an analysed primer. The text tests call Texts
 * and compare the returned strings without building a window. The fixture tests fill a window with
 * text items and a grid, hand them to ShowProperties, and read back texts, cells, images, tooltips
 * and commands. The marks array links successive calls: ShowProperties stores its buttons there,
 * and a later call replaces them. The thermodynamic model has to be in force before a primer is
 * analysed, because it decides whether structures can be looked for at all.
 */
#include "GuiTest.h"
#include "AnalyzedPrimer.h"
#include "support/ModelInForce.h"
#include "PTestDesignDocument.h"

#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_PCVariableGrid.h"
#include "platform/classlib/PWR_PCWindow.h"
#include "primer/PCPrimer.h"
#include "primer_gui/PPrimerPropertiesPanel.h"

#include <array>
#include <memory>
#include <string>

namespace {

using Properties = PPrimerPropertiesPanel;

// The texts have fixed places: rating at 0, number of the 5' base at 1, length at 2, Tm at 3,
// share of G and C at 4, degeneracy at 7. Ten letters of G and C alone therefore give "10" and
// "100.0".
TEST(PrimerPropertiesTexts, WorkedPrimerShowsItsFiguresInTheirFormats)
{
    const PTestDesignDocument document("");
    const PCPrimer primer = AnalyzedPrimer("GCGCGCGCGC", document);
    const Properties::FigureTexts texts = Properties::Texts(primer, 1);
    EXPECT_EQ(texts[0], std::to_string(primer.GetRating()));
    EXPECT_EQ(texts[1], "1");
    EXPECT_EQ(texts[2], "10");
    EXPECT_EQ(texts[3], "57.4");
    EXPECT_EQ(texts[4], "100.0");
    EXPECT_EQ(texts[5], "-30.1");
    EXPECT_EQ(texts[7], "1");
    // N stands for four bases and R for two, so this primer is a mixture of 4 x 2 = 8 sequences,
    // where the plain one above is 1.
    EXPECT_EQ(Properties::Texts(AnalyzedPrimer("ACGTACGTACGTNRAC", document), 1)[7], "8");
}

// A letter that stands for several bases leaves no Tm to give: a dash, not 0.0.
TEST(PrimerPropertiesTexts, ADegeneratePrimerShowsADashForItsTm)
{
    const PTestDesignDocument document("");
    // One ambiguous letter is enough, wherever it stands: N in the middle, N and R together, or W
    // as the last letter.
    for (const char* letters : {"GCGCGNGCGC", "ACGTACGTACGTNRAC", "GCGCGCGCGW"})
        EXPECT_EQ(Properties::Texts(AnalyzedPrimer(letters, document), 1)[3], "–") << letters;
    // The control: a plain primer of the same length as the first one keeps its Tm, so the dash
    // comes from the letter.
    EXPECT_EQ(Properties::Texts(AnalyzedPrimer("GCGCGCGCGC", document), 1)[3], "57.4");
}

// A sense primer's 5' base is at its position, an anti-sense primer's at its far end: position 100
// with 20 bases ends at index 119, which is base 120 when counting from 1. Numbers that would
// reach 0 move up by one: from -5, index 4 is -1 and index 5 is 1.
TEST(PrimerPropertiesTexts, SeqNoNamesTheFivePrimeBaseWithoutBaseZero)
{
    const PTestDesignDocument document("");
    const struct {
        int position;
        std::int16_t strand;
        int length;
        int firstBase;
        const char* seqNo;
    } cases[] = {
        {0, 1, 20, 1, "1"}, {100, 0, 20, 1, "120"}, {3, 1, 20, -5, "-2"}, {5, 1, 20, -5, "1"}, {4, 1, 20, -5, "-1"},
    };
    for (const auto& c : cases) {
        const PCPrimer primer = AnalyzedPrimer(std::string(std::size_t(c.length), 'A'), document, c.position, c.strand);
        EXPECT_EQ(Properties::Texts(primer, c.firstBase)[1], c.seqNo) << c.position << " from " << c.firstBase;
    }
}

// Ten letters get figures in the tests above; nine get none. Each place then holds two hyphens, a
// different text from the single dash of a missing Tm.
TEST(PrimerPropertiesTexts, PrimerOfNineLettersShowsDashes)
{
    const PTestDesignDocument document("");
    const Properties::FigureTexts texts = Properties::Texts(AnalyzedPrimer("GGATCCGTT", document), 1);
    for (const std::string& text : texts)
        EXPECT_EQ(text, "--");
}

// A design window's figures and marks: a column of labels, then one column a primer.
class PrimerPropertiesPanelTest : public GuiTest {
protected:
    // The member initializers have already run here, so the window exists when the items are made
    // in it. The fixture keeps plain pointers to the items and does not delete them itself.
    PrimerPropertiesPanelTest()
    {
        for (std::size_t i = 0; i < Properties::kFigureCount; ++i) {
            senseFigures[i] = new PWR_CText(window.get(), PWR_CPoint(10, 10 + 16 * UNITS(i)), "");
            antisenseFigures[i] = new PWR_CText(window.get(), PWR_CPoint(100, 10 + 16 * UNITS(i)), "");
        }
        // Three rows and four columns: row 0 and column 0 stay free of marks, leaving two primer
        // rows with three marks apiece.
        grid = new PWR_PCVariableGrid(window.get(), PWR_CRect(10, 150, 250, 250), 3, 4);
        window->Show();
    }

    std::unique_ptr<PWR_PCWindow> window =
        std::make_unique<PWR_PCWindow>(nullptr, PWR_CRect(0, 0, 300, 260), "Properties", WSF_NONE, W_PLAIN);
    Properties::Figures senseFigures{};
    Properties::Figures antisenseFigures{};
    PWR_PCVariableGrid* grid = nullptr;
    // Starts as null pointers. In the two-row layout the sense primer's marks take 0 to 2 and the
    // anti-sense primer's 3 to 5.
    Properties::Marks marks{};
};

// With 0 as the last argument, the primer's strand picks the row and the half of the marks array,
// so both calls can share one grid and one array without overwriting each other.
TEST_F(PrimerPropertiesPanelTest, TwoRowsPutEachPrimersMarksInItsRowAndPlaces)
{
    const PTestDesignDocument document("");
    // A palindrome has hairpins and dimers; neither primer has a false priming site.
    const PCPrimer sense = AnalyzedPrimer("GGATCCGTTTTCGGATCCAA", document);
    const PCPrimer antisense = AnalyzedPrimer("AAAAAAAAAAAAAAAAAAAA", document, 30, 0);
    Properties::ShowProperties(sense, 1, senseFigures, *grid, marks, 0);
    Properties::ShowProperties(antisense, 1, antisenseFigures, *grid, marks, 0);
    WindowProbe::Settle();

    EXPECT_EQ(senseFigures[2]->GetText(), "20");
    // The anti-sense primer covers indexes 30 to 49, and its 5' base is the last of them, base 50.
    EXPECT_EQ(antisenseFigures[1]->GetText(), "50");
    // The marks run in the order hairpins, dimers, false priming sites.
    const long senseImages[] = {Properties::kStructuresFoundImage, Properties::kStructuresFoundImage,
                                Properties::kNoneFoundImage};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(grid->GetCell(1, kind + 1), marks[std::size_t(kind)]);
        EXPECT_EQ(grid->GetCell(2, kind + 1), marks[std::size_t(kind) + 3]);
        EXPECT_EQ(marks[std::size_t(kind)]->GetImageId(), senseImages[kind]);
        EXPECT_EQ(marks[std::size_t(kind) + 3]->GetImageId(), Properties::kNoneFoundImage);
        EXPECT_EQ(marks[std::size_t(kind)]->GetCommand(), CommandIds::kStructureMarkCommand);
    }
    EXPECT_EQ(grid->GetCell(1, 0), nullptr);
    EXPECT_EQ(grid->GetCell(2, 0), nullptr);
}

// With 1 as the last argument there is no label column and no second row: even an anti-sense
// primer goes to row 1 from column 0 and to the first three marks.
TEST_F(PrimerPropertiesPanelTest, OneRowFillsColumnsFromZeroAndANewCallReplacesTheMarks)
{
    const PTestDesignDocument document("");
    const PCPrimer antisense = AnalyzedPrimer("GGATCCGTTTTCGGATCCAA", document, 0, 0);
    Properties::ShowProperties(antisense, 1, senseFigures, *grid, marks, 1);
    // Kept as an address to compare with; the second call replaces this button, so it must not be
    // dereferenced afterwards.
    const PWR_CButton* first = marks[0];
    const PCPrimer shorter = AnalyzedPrimer("GGATCCGTT", document, 0, 0);
    Properties::ShowProperties(shorter, 1, senseFigures, *grid, marks, 1);
    WindowProbe::Settle();

    EXPECT_NE(marks[0], first);
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_EQ(grid->GetCell(1, kind), marks[std::size_t(kind)]);
        EXPECT_EQ(marks[std::size_t(kind)]->GetImageId(), Properties::kNoneFoundImage);
    }
    EXPECT_EQ(marks[3], nullptr);
    for (const PWR_CText* figure : senseFigures)
        EXPECT_EQ(figure->GetText(), "--");
}

// A 12-base palindrome five times folds and pairs with itself at 60 bases; one base more is
// over the unified model's alignment, and so is twice the palindrome about an N. Marks that read
// "none found" or a rating of a primer found clean where nobody looked would be wrong: the marks
// show no picture with the reason as their tooltip, and the rating a dash. The classic model
// looks at any length and letter; the template is empty, so no false priming site is found.
TEST_F(PrimerPropertiesPanelTest, MarksAndRatingOfAPrimerTheModelCannotAlignSayNotChecked)
{
    const std::string sixty = [] {
        std::string letters;
        for (int copy = 0; copy < 5; ++copy)
            letters += "GCGCATATGCGC";
        return letters;
    }();
    const std::string sixtyOne = sixty + "A";
    // At 12 + 1 + 12 = 25 letters this is far below the length limit, so the N alone causes the
    // refusal.
    const std::string degenerate = "GCGCATATGCGCNGCGCATATGCGC";
    const std::string tooLong = "Hairpins and dimers are aligned for oligos of at most 60 bases; this one has 61.";
    const std::string notPlain = "Hairpins and dimers are aligned for oligos of A, C, G and T only; this one has N.";
    constexpr long found = Properties::kStructuresFoundImage;
    constexpr long none = Properties::kNoneFoundImage;
    constexpr long unchecked = Properties::kNotCheckedImage;
    const struct {
        ThermodynamicModel model;
        const std::string& letters;
        std::array<long, 3> images;
        std::string why;
    } cases[] = {
        {ThermodynamicModel::unified, sixty, {found, found, none}, ""},
        {ThermodynamicModel::unified, sixtyOne, {unchecked, unchecked, unchecked}, tooLong},
        {ThermodynamicModel::unified, degenerate, {unchecked, unchecked, unchecked}, notPlain},
        {ThermodynamicModel::classic, sixty, {found, found, none}, ""},
        {ThermodynamicModel::classic, sixtyOne, {found, found, none}, ""},
        {ThermodynamicModel::classic, degenerate, {found, found, none}, ""},
    };
    const PTestDesignDocument document("");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letters
                                        << (c.model == ThermodynamicModel::unified ? " unified" : " classic"));
        // It must exist before the primer is analysed, and it ends with this pass, before the next
        // row sets its own model.
        const ModelInForce model(c.model);
        const PCPrimer primer = AnalyzedPrimer(c.letters, document);
        Properties::ShowProperties(primer, 1, senseFigures, *grid, marks, 1);
        WindowProbe::Settle();
        // In the table the three images are either all unchecked or none of them is, so the first
        // one speaks for the row.
        const bool notChecked = c.images[0] == unchecked;
        for (std::size_t kind = 0; kind < Properties::kMarkCount; ++kind) {
            EXPECT_EQ(marks[kind]->GetImageId(), c.images[kind]) << kind;
            EXPECT_EQ(marks[kind]->GetTitle(), c.why) << kind;
            // The width is the same with and without a picture, so an unchecked mark still takes
            // up its place and can show its tooltip.
            EXPECT_EQ(marks[kind]->GetFrame().Width(), 24) << kind;
            EXPECT_EQ(marks[kind]->GetCommand(), CommandIds::kStructureMarkCommand);
        }
        EXPECT_EQ(senseFigures[0]->GetText(), notChecked ? "–" : std::to_string(primer.GetRating()));
        // The rows that were checked have both hairpins and dimers, which must have pulled the
        // rating below 100.
        if (!notChecked) {
            EXPECT_LT(primer.GetRating(), 100);
        }
        // The length needs no alignment, so a refused primer still shows it: 61 or 25 here.
        EXPECT_EQ(senseFigures[2]->GetText(), std::to_string(c.letters.size()));
    }
}

// The mark sits in a grid inside the window, yet its command must arrive at the window's
// DoCommand. The data is the button itself, which lets a handler tell which of several marks with
// the same command was clicked.
TEST_F(PrimerPropertiesPanelTest, ClickingAMarkSendsItsCommandToTheWindow)
{
    struct Recorder : PWR_PCWindow {
        Recorder() : PWR_PCWindow(nullptr, PWR_CRect(0, 0, 300, 120), "Marks", WSF_NONE, W_PLAIN) {}
        void DoCommand(long command, void* data) override
        {
            lastCommand = command;
            lastData = data;
        }
        long lastCommand = 0;
        void* lastData = nullptr;
    } recorder;
    // Two rows and three columns are just enough for the one-row layout, which fills row 1 from
    // column 0.
    auto* markGrid = new PWR_PCVariableGrid(&recorder, PWR_CRect(10, 10, 250, 100), 2, 3);
    recorder.Show();
    const PTestDesignDocument document("");
    const PCPrimer primer = AnalyzedPrimer("GGATCCGTTTTCGGATCCAA", document);
    Properties::ShowProperties(primer, 1, senseFigures, *markGrid, marks, 1);
    WindowProbe::Click(*marks[1]);
    WindowProbe::Settle();
    EXPECT_EQ(recorder.lastCommand, CommandIds::kStructureMarkCommand);
    EXPECT_EQ(recorder.lastData, marks[1]);
}

}  // namespace
