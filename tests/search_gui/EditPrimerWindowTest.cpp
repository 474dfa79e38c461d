// Edit Primer from the design window of the GenBank fixture: edits of the DNA and protein lines
// analysed again with the engine's figures, the refusals, the primer's restriction sites and
// the hand-back to the design window.
#include "ShellFixture.h"

#include "store/PCodonTranslator.h"
#include "store/PSequenceAlphabet.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "enzyme_gui/PSiteAnalysisWindow.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/toolkit/xvt_cb.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "primer_gui/PPrimerPropertiesPanel.h"
#include "store/PSequence.h"
#include "search_gui/PEditPrimerLine.h"
#include "search_gui/PEditPrimerStrip.h"
#include "search_gui/PEditPrimerWindow.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "enzyme_gui/PScrollPanel.h"
#include "platform/toolkit/XvtDrawPort.h"

#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Figures = PPrimerPropertiesPanel::FigureTexts;

class EditPrimerWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
        OpenTemplate();
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        WindowProbe::Settle();
        document = app->GetPrimerDesignDocument();
        ASSERT_NE(document, nullptr);
        designWindow = dynamic_cast<PPrimerDesignWindow*>(Design().GetWindow(PPrimerDesignDoc::kDesignWindow));
        ASSERT_NE(designWindow, nullptr);
    }

    virtual void OpenTemplate() { OpenDna(FixtureFolder(), {"pvtr12.gb"}); }

    PPrimerDesignDoc& Design() const { return document->GetDoc(); }

    // The design window's Edit Primer command; the steps work the window inside its loop and
    // must close it.
    void Edit(const std::function<void(PEditPrimerWindow&)>& steps)
    {
        bool driven = false;
        responder.DriveModal([&](PWR_CWindow& window) {
            driven = true;
            steps(dynamic_cast<PEditPrimerWindow&>(window));
        });
        designWindow->DoMenuCommand(CommandIds::kEditCurrentPrimerItem);
        EXPECT_TRUE(driven);
    }

    static void Type(PEditPrimerLine& line, const std::string& text)
    {
        line.SetKeyFocus();
        WindowProbe::Type(line, text);
    }

    static void ReplaceDna(PEditPrimerWindow& window, const std::string& text)
    {
        PEditPrimerLine& line = *window.GetDnaLine();
        line.SetKeyFocus();
        PWR_SetLineTextSelection(line, 0, static_cast<int>(line.GetText().size()));
        Type(line, text);
    }

    static Figures Shown(const PEditPrimerWindow& window)
    {
        Figures shown;
        for (std::size_t i = 0; i < shown.size(); ++i)
            shown[i] = window.GetFigures()[i]->GetText();
        return shown;
    }

    // What the engine makes of the letters as the window's primer lies.
    Figures Engine(const PEditPrimerWindow& window, const std::string& letters) const
    {
        PCPrimer primer(RWCString(letters.c_str()), window.GetPrimer().GetPosition(), window.GetPrimer().GetStrand(),
                        0, 0);
        primer.Analyze(Design(), 1);
        return PPrimerPropertiesPanel::Texts(primer, Design().GetCurrentFirstBaseNumber());
    }

    PPrimerDesignDocument* document = nullptr;
    PPrimerDesignWindow* designWindow = nullptr;
};

// The design opens on the anti-sense primer at the first base, 5' TCACCGTCATCACCGAAACGCGCGA 3'
// (25 bases, so its 5' end is base 25); typed GC at its 5' end makes it 27 bases long. At 250 pM,
// 204.9 mM of Na+ equivalent and 25 degrees the steps give Tm 78.44 and 81.75, GC% 15 / 25 and
// 17 / 27, free energy -54.94 and -59.90, and 7661.04 x 4.2212 and 8279.44 x 3.9262 ug/OD / 1000:
// 32.34 and 32.51. The ratings are the engine's, from the structures it finds over the template.
TEST_F(EditPrimerWindowTest, AnEditIsAnalysedAgainAndTheFiguresAreTheEngines)
{
    const std::string before = Design().GetCurrentPair()->GetAntisense()->GetSequence3to5().str();
    ASSERT_EQ(before, "AGCGCGCAAAGCCACTACTGCCACT");
    const std::string edited = before + "GC";
    Edit([&](PEditPrimerWindow& window) {
        EXPECT_EQ(window.GetDnaLine()->GetText(), before);
        const Figures first = Shown(window);
        EXPECT_EQ(first, Figures({Engine(window, before)[0], "25", "25", "78.4", "60.0", "-54.9", "32.3", "1"}));
        EXPECT_FALSE(window.GetAnalyzeButton()->IsEnabled());

        window.GetDnaLine()->SetInsertPosition(static_cast<int>(before.size()));
        Type(*window.GetDnaLine(), "gC");
        EXPECT_EQ(window.GetDnaLine()->GetText(), before + "gC");
        EXPECT_TRUE(window.GetAnalyzeButton()->IsEnabled());
        EXPECT_EQ(Shown(window), Figures({"--", "--", "--", "--", "--", "--", "--", "--"}));
        EXPECT_EQ(window.GetProteinLine()->GetText(), "");
        EXPECT_TRUE(window.GetStrip().GetContent().matchColumns.empty());

        WindowProbe::Click(*window.GetAnalyzeButton());
        EXPECT_FALSE(window.GetAnalyzeButton()->IsEnabled());
        EXPECT_EQ(window.GetPrimer().GetSequence3to5().str(), edited);
        EXPECT_EQ(Shown(window),
                  Figures({Engine(window, edited)[0], "27", "27", "81.8", "63.0", "-59.9", "32.5", "1"}));
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(window.GetIndicator(kind)->GetImageId(), PPrimerPropertiesPanel::MarkImage(window.GetPrimer(), kind));
        EXPECT_FALSE(window.GetStrip().GetContent().matchColumns.empty());
        WindowProbe::ClickImage(window, 900);
    });
    // The window's record goes with it, and the design window shows the edited primer.
    EXPECT_EQ(Design().GetWindow(PPrimerDesignDoc::kEditPrimerWindow), nullptr);
    EXPECT_EQ(Design().GetCurrentPair()->GetAntisense()->GetSequence3to5().str(), edited);
    WindowProbe::Settle();
    EXPECT_EQ(Design().GetWindow(PPrimerDesignDoc::kEditPrimerWindow), nullptr);
}

// The letter typed in the second cell changes the second whole codon of the reading frame,
// whichever column the frame starts the primer's codons at.
TEST_F(EditPrimerWindowTest, ProteinLetterReplacesTheCodonUnderItsCellInEveryFrame)
{
    for (int frame = 1; frame <= 3; ++frame) {
        Doc().GetForms().UseSettings(frame, *Doc().GetCodonTable());
        Edit([&](PEditPrimerWindow& window) {
            // The anti-sense primer at position 0: the frame offset is the reading frame.
            EXPECT_EQ(window.GetFrameOffset(), frame);
            const std::string dna = window.GetDnaLine()->GetText();
            const std::string protein = window.GetProteinLine()->GetText();
            const std::string sense = PSequenceAlphabet::Complement(dna, false);
            EXPECT_EQ(protein, std::string(std::size_t(frame - 1), ' ') +
                                   PCodonTranslator::Translate(sense, Doc().GetCodonTable(), std::size_t(frame), true));
            const int cell = frame - 1 + 3;
            window.GetProteinLine()->SetInsertPosition(cell);
            Type(*window.GetProteinLine(), "W");
            std::string expected = dna;
            expected.insert(std::size_t(cell), "ACC");
            EXPECT_EQ(window.GetDnaLine()->GetText(), expected) << frame;
            std::string shown = protein;
            shown.insert(std::size_t(cell), "W  ");
            EXPECT_EQ(window.GetProteinLine()->GetText(), shown) << frame;
            EXPECT_FALSE(window.GetAnalyzeButton()->IsEnabled());
            EXPECT_EQ(Shown(window), Engine(window, expected));
            // Backspace from the next cell takes the codon out again.
            WindowProbe::PressKey(*window.GetProteinLine(), "Backspace");
            EXPECT_EQ(window.GetDnaLine()->GetText(), dna) << frame;
            WindowProbe::ClickImage(window, 901);
        });
    }
}

// The window opens on the protein line with the caret before its first cell and nothing
// selected, so a typed key never replaces the primer; a click puts the caret at the start of
// the cell clicked.
TEST_F(EditPrimerWindowTest, TheProteinLineTakesTheFocusAndClicksLandOnItsCells)
{
    Edit([&](PEditPrimerWindow& window) {
        WindowProbe::Settle();
        PEditPrimerLine& protein = *window.GetProteinLine();
        EXPECT_EQ(window.GetDeepKeyFocus(), &protein);
        EXPECT_EQ(protein.GetInsertPosition(), 0);
        int start = 0;
        int end = 0;
        EXPECT_FALSE(PWR_GetLineTextSelection(protein, &start, &end));
        EXPECT_FALSE(PWR_GetLineTextSelection(*window.GetDnaLine(), &start, &end));
        for (const auto& [column, cell] : {std::pair{7, 6}, {6, 6}, {5, 3}, {1, 0}}) {
            WindowProbe::ClickTextAt(protein, column);
            EXPECT_EQ(protein.GetInsertPosition(), cell) << column;
        }
        WindowProbe::ClickTextAt(*window.GetDnaLine(), 7);
        EXPECT_EQ(window.GetDnaLine()->GetInsertPosition(), 7) << "the DNA line keeps its caret by the base";
        WindowProbe::ClickImage(window, 901);
    });
}

TEST_F(EditPrimerWindowTest, CommandsWaitForAnAnalysedPrimer)
{
    const std::string before = Design().GetCurrentPair()->GetAntisense()->GetSequence3to5().str();
    Edit([&](PEditPrimerWindow& window) {
        Type(*window.GetDnaLine(), "A");
        ASSERT_TRUE(window.GetAnalyzeButton()->IsEnabled());
        struct Step {
            std::function<void()> act;
            std::string note;
        };
        const Step steps[] = {
            {[&] { WindowProbe::PressKey(*window.GetDnaLine(), "Return"); }, "The current primer is not analyzed."},
            {[&] { Type(*window.GetProteinLine(), "M"); }, "The current primer is not analyzed."},
            {[&] { WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, PEditPrimerWindow::kSitesCommand)); },
             "The current primer is not analyzed."},
            {[&] { ReplaceDna(window, "ACGTACGTA"); WindowProbe::Click(*window.GetAnalyzeButton()); },
             "The primer length should be between 10 and 70."},
        };
        for (const Step& step : steps) {
            responder.AnswerPrompt("OK");
            step.act();
            ASSERT_FALSE(responder.GetPrompts().empty());
            EXPECT_EQ(responder.GetPrompts().back().text, step.note);
            EXPECT_FALSE(window.IsClosed());
        }
        EXPECT_TRUE(window.GetAnalyzeButton()->IsEnabled());
        WindowProbe::ClickImage(window, 901);
    });
    EXPECT_EQ(Design().GetCurrentPair()->GetAntisense()->GetSequence3to5().str(), before);
    EXPECT_EQ(Design().GetWindow(PPrimerDesignDoc::kEditPrimerWindow), nullptr);
}

// The primer's sites are those of its own bases read 5' to 3', each marked where its cut falls
// on the DNA line as drawn. The anti-sense line GAATTCAGCTGACTAGCATG is the primer
// 5' GTACGATCAGTCGACTTAAG 3': SalI G^TCGAC at 9 cuts after its letter 10, AflII C^TTAAG at 14
// after its letter 15, so on the line, drawn from the 3' end, between letters 9 and 10 and
// between 4 and 5; the GAATTC the line shows is no EcoRI site of the primer. Read 5' to 3' as a
// sense primer, the same letters hold EcoRI alone, cut after the first letter.
TEST_F(EditPrimerWindowTest, SitesAreThoseOfThePrimersBasesMarkedAsTheLineIsDrawn)
{
    struct Case {
        bool sense;
        std::vector<std::pair<std::string, unsigned long>> labels;
    };
    const Case cases[] = {{false, {{"SalI", 10}, {"AflII", 5}}}, {true, {{"EcoRI", 1}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sense ? "sense" : "anti-sense");
        designWindow->DoMenuCommand(c.sense ? CommandIds::kSensePrimerItem : CommandIds::kAntisensePrimerItem);
        Edit([&](PEditPrimerWindow& window) {
            ASSERT_EQ(window.GetPrimer().GetStrand() != 0, c.sense);
            ReplaceDna(window, "GAATTCAGCTGACTAGCATG");
            WindowProbe::Click(*window.GetAnalyzeButton());
            responder.DriveModal([](PWR_CWindow& opened) {
                auto& chooser = dynamic_cast<PSiteAnalysisWindow&>(opened);
                PWR_NListBox& all = *chooser.GetAllList();
                for (int i = 0; i < all.GetCount(); ++i)
                    all.SelectItem(i, all.GetItem(i) == "EcoRI" || all.GetItem(i) == "AflII" ||
                                          all.GetItem(i) == "SalI");
                WindowProbe::ClickImage(chooser, 904);
                WindowProbe::ClickImage(chooser, 900);
            });
            WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, PEditPrimerWindow::kSitesCommand));
            std::vector<std::pair<std::string, unsigned long>> labels;
            for (const PEnzymeSites2& label : window.GetPrimerSites())
                labels.emplace_back(label.GetName(), label.GetPosition());
            EXPECT_EQ(labels, c.labels);
            WindowProbe::ClickImage(window, 901);
        });
    }
}

// Where the DNA line's text puts the boundary before its letter k, in window pixels.
int LetterBoundary(PEditPrimerWindow& window, int k)
{
    auto* line = static_cast<QLineEdit*>(window.GetDnaLine()->GetWidget());
    line->setCursorPosition(k);
    const QRect caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return line->mapTo(window.GetPort()->GetWidget(), caret.center()).x();
}

bool IsDark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 100;
}

// The tips of the arrows of a panel whose labels stand over them: each a dark pixel with dark
// pixels up left, up and up right, and light ones beside it.
std::vector<int> ArrowTips(const QImage& image, const PWR_CRect& panel)
{
    std::vector<int> tips;
    for (int y = int(panel.top) + 2; y < int(panel.bottom) - 1; ++y) {
        for (int x = int(panel.left) + 2; x < int(panel.right) - 18; ++x) {
            if (IsDark(image, x, y) && IsDark(image, x - 1, y - 1) && IsDark(image, x, y - 1) &&
                IsDark(image, x + 1, y - 1) && !IsDark(image, x - 1, y) && !IsDark(image, x + 1, y))
                tips.push_back(x);
        }
    }
    return tips;
}

TEST_F(EditPrimerWindowTest, SiteArrowsAndMatchBarsStandAtTheLettersOfTheDnaLine)
{
    designWindow->DoMenuCommand(CommandIds::kSensePrimerItem);
    Edit([&](PEditPrimerWindow& window) {
        ASSERT_NE(window.GetPrimer().GetStrand(), 0);
        // NheI cuts G^CTAGC after letters 1 and 11, EcoRI G^AATTC after letter 21.
        ReplaceDna(window, "GCTAGCATCAGCTAGCATCAGAATTCAGCT");
        WindowProbe::Click(*window.GetAnalyzeButton());
        responder.DriveModal([](PWR_CWindow& opened) {
            auto& chooser = dynamic_cast<PSiteAnalysisWindow&>(opened);
            PWR_NListBox& all = *chooser.GetAllList();
            for (int i = 0; i < all.GetCount(); ++i)
                all.SelectItem(i, all.GetItem(i) == "EcoRI" || all.GetItem(i) == "NheI");
            WindowProbe::ClickImage(chooser, 904);
            WindowProbe::ClickImage(chooser, 900);
        });
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, PEditPrimerWindow::kSitesCommand));
        const QImage image = window.GetPort()->GetWidget()->grab().toImage();

        // Each arrow's tip stands on the boundary between the letters its enzyme cuts between.
        const std::vector<PScrollPanel*> panels = WindowProbe::FindAll<PScrollPanel>(window);
        ASSERT_EQ(panels.size(), 2u);
        const std::vector<int> tips = ArrowTips(image, panels[0]->GetGlobalFrame());
        ASSERT_EQ(tips.size(), 3u);
        const int cuts[] = {1, 11, 21};
        for (std::size_t i = 0; i < tips.size(); ++i)
            EXPECT_NEAR(tips[i], LetterBoundary(window, cuts[i]), 1) << "cut after letter " << cuts[i];

        // A bar over every template letter that pairs, inside the DNA line's letter above it.
        const std::vector<std::int32_t>& matches = window.GetStrip().GetContent().matchColumns;
        ASSERT_GE(matches.size(), 2u);
        const int barY = int(window.GetStrip().GetGlobalFrame().top) + 5;
        std::vector<int> bars;
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, barY) & 0xFFFFFFu) == 0x0000FFu)
                bars.push_back(x);
        }
        ASSERT_EQ(bars.size(), matches.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_GT(bars[i], LetterBoundary(window, matches[i])) << "column " << matches[i];
            EXPECT_LT(bars[i], LetterBoundary(window, matches[i] + 1)) << "column " << matches[i];
        }
        WindowProbe::ClickImage(window, 901);
    });
}

TEST_F(EditPrimerWindowTest, ClipboardHoldsBasesFivePrimeToThreePrimeAndPastesOnlyBases)
{
    Edit([&](PEditPrimerWindow& window) {
        PEditPrimerLine& line = *window.GetDnaLine();
        ReplaceDna(window, "ACGTTTTTTTTTT");
        WindowProbe::Click(*window.GetAnalyzeButton());
        // The anti-sense primer's line runs 3' to 5': the copy is turned round.
        PWR_SetLineTextSelection(line, 0, 3);
        WindowProbe::PressKey(line, "Ctrl+C");
        EXPECT_EQ(xvt_cb_get_text().value_or(""), "GCA\r\n");
        EXPECT_FALSE(window.GetAnalyzeButton()->IsEnabled());

        xvt_cb_put_text("ac-gt 12n");
        line.SetInsertPosition(0);
        responder.DriveModal([](PWR_CWindow& paste) { WindowProbe::ClickImage(paste, 900); });
        WindowProbe::PressKey(line, "Ctrl+V");
        EXPECT_EQ(line.GetText(), "ACGTNACGTTTTTTTTTT");
        EXPECT_TRUE(window.GetAnalyzeButton()->IsEnabled());

        // Five more bases would make 71.
        ReplaceDna(window, std::string(68, 'A'));
        xvt_cb_put_text("CCCCC");
        line.SetInsertPosition(68);
        responder.AnswerPrompt("OK");
        WindowProbe::PressKey(line, "Ctrl+V");
        ASSERT_FALSE(responder.GetPrompts().empty());
        EXPECT_EQ(responder.GetPrompts().back().text,
                  "Pasting can not be performed as it exceeds maximum primer length of 70 bases.");
        // Over three selected bases the paste fits; a cancelled dialog leaves the line alone.
        PWR_SetLineTextSelection(line, 0, 3);
        responder.DriveModal([](PWR_CWindow& paste) { WindowProbe::ClickImage(paste, 901); });
        WindowProbe::PressKey(line, "Ctrl+V");
        EXPECT_EQ(line.GetText(), std::string(68, 'A'));
        WindowProbe::ClickImage(window, 901);
    });
}

// Home, End and Ctrl+A work in the DNA line as in any field: End ends a selection, so a
// Backspace after it takes one base, not the whole primer.
TEST_F(EditPrimerWindowTest, HomeEndAndSelectAllWorkInTheDnaLine)
{
    Edit([&](PEditPrimerWindow& window) {
        PEditPrimerLine& line = *window.GetDnaLine();
        const std::string primer = line.GetText();
        const int length = static_cast<int>(primer.size());
        line.SetKeyFocus();
        int start = -1;
        int end = -1;
        WindowProbe::PressKey(line, "Ctrl+A");
        ASSERT_TRUE(PWR_GetLineTextSelection(line, &start, &end));
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, length);
        WindowProbe::PressKey(line, "End");
        EXPECT_FALSE(PWR_GetLineTextSelection(line, &start, &end));
        EXPECT_EQ(line.GetInsertPosition(), length);
        EXPECT_FALSE(window.GetAnalyzeButton()->IsEnabled()) << "moving the caret changes no base";
        WindowProbe::PressKey(line, "Backspace");
        EXPECT_EQ(line.GetText(), primer.substr(0, primer.size() - 1));
        WindowProbe::PressKey(line, "Home");
        EXPECT_EQ(line.GetInsertPosition(), 0);
        WindowProbe::PressKey(line, "Delete");
        EXPECT_EQ(line.GetText(), primer.substr(1, primer.size() - 2));
        // Selected whole, the line takes a new primer typed over it.
        WindowProbe::PressKey(line, "Ctrl+A");
        Type(line, "ACGTACGTACGT");
        EXPECT_EQ(line.GetText(), "ACGTACGTACGT");
        WindowProbe::ClickImage(window, 901);
    });
}

// Shift with a caret key selects from where the caret stood, as in any field, and changes no
// base; the selection then goes as one.
TEST_F(EditPrimerWindowTest, ShiftWithTheCaretKeysSelectsInTheDnaLine)
{
    Edit([&](PEditPrimerWindow& window) {
        PEditPrimerLine& line = *window.GetDnaLine();
        const std::string primer = line.GetText();
        const int length = static_cast<int>(primer.size());
        line.SetKeyFocus();
        line.SetInsertPosition(5);
        const struct {
            const char* key;
            int start;
            int end;
            int caret;
        } steps[] = {
            {"Shift+Right", 5, 6, 6}, {"Shift+Right", 5, 7, 7}, {"Shift+Left", 5, 6, 6},
            {"Shift+Left", 5, 5, 5},  {"Shift+Left", 4, 5, 4},  {"Shift+Home", 0, 5, 0},
            {"Shift+End", 5, length, length},
        };
        for (const auto& step : steps) {
            WindowProbe::PressKey(line, step.key);
            int start = line.GetInsertPosition();
            int end = start;
            PWR_GetLineTextSelection(line, &start, &end);
            EXPECT_EQ(std::vector<int>({start, end, line.GetInsertPosition()}),
                      std::vector<int>({step.start, step.end, step.caret}))
                << step.key;
        }
        EXPECT_EQ(line.GetText(), primer);
        EXPECT_FALSE(window.GetAnalyzeButton()->IsEnabled());
        WindowProbe::PressKey(line, "Backspace");
        EXPECT_EQ(line.GetText(), primer.substr(0, 5));
        WindowProbe::ClickImage(window, 901);
    });
}

// Seventy bases is the most a primer holds: a key that would add a 71st base, in either line, is
// refused with the note; Up is refused with it too. Over selected bases a letter still goes in.
TEST_F(EditPrimerWindowTest, NoEditMakesThePrimerLongerThanSeventyBases)
{
    constexpr const char* kTooLong =
        "Editing can not be performed as it extends beyond the end of maximum primer length of 70 bases.";
    Edit([&](PEditPrimerWindow& window) {
        PEditPrimerLine& line = *window.GetDnaLine();
        ReplaceDna(window, std::string(69, 'A'));
        Type(line, "C");
        EXPECT_EQ(line.GetText(), std::string(69, 'A') + "C");
        EXPECT_TRUE(responder.GetPrompts().empty());
        for (const char* key : {"G", "Up"}) {
            responder.AnswerPrompt("OK");
            WindowProbe::PressKey(line, key);
            EXPECT_EQ(line.GetText(), std::string(69, 'A') + "C") << key;
            ASSERT_FALSE(responder.GetPrompts().empty()) << key;
            EXPECT_EQ(responder.GetPrompts().back().text, kTooLong) << key;
        }
        PWR_SetLineTextSelection(line, 0, 3);
        Type(line, "T");
        EXPECT_EQ(line.GetText(), "T" + std::string(66, 'A') + "C");

        // The protein line: each letter adds a codon, so 67 bases take one more and 68 none.
        responder.Reset();
        ReplaceDna(window, std::string(67, 'A'));
        WindowProbe::Click(*window.GetAnalyzeButton());
        PEditPrimerLine& protein = *window.GetProteinLine();
        protein.SetInsertPosition(0);
        Type(protein, "W");
        EXPECT_EQ(line.GetText().size(), 70u);
        EXPECT_TRUE(responder.GetPrompts().empty());
        ReplaceDna(window, std::string(68, 'A'));
        WindowProbe::Click(*window.GetAnalyzeButton());
        ASSERT_FALSE(window.GetAnalyzeButton()->IsEnabled());
        responder.AnswerPrompt("OK");
        protein.SetInsertPosition(0);
        Type(protein, "W");
        EXPECT_EQ(line.GetText().size(), 68u);
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts().back().text, kTooLong);
        WindowProbe::ClickImage(window, 901);
    });
}

// OK on a primer whose bases did not change closes none of its report windows; the design
// window receives the pair all the same. A changed primer's reports go.
TEST_F(EditPrimerWindowTest, OkWithAnUnchangedPrimerKeepsItsReportWindows)
{
    const PPrimerDesignDoc::WindowSlot reports[] = {PPrimerDesignDoc::kAntisenseHairpinWindow,
                                                    PPrimerDesignDoc::kCrossDimerWindow,
                                                    PPrimerDesignDoc::kAntisenseStabilityWindow};
    for (long item : {CommandIds::kAntisenseHairpinItem, CommandIds::kCrossDimerItem,
                      CommandIds::kAntisenseStabilityItem}) {
        document->DoMenuCommand(item);
        WindowProbe::Settle();
    }
    for (PPrimerDesignDoc::WindowSlot report : reports)
        ASSERT_NE(Design().GetWindow(report), nullptr) << report;
    const std::string before = Design().GetCurrentPair()->GetAntisense()->GetSequence3to5().str();
    bool closed = false;
    Edit([&](PEditPrimerWindow& window) {
        WindowProbe::ClickImage(window, 900);
        closed = window.IsClosed();
    });
    EXPECT_TRUE(closed);
    for (PPrimerDesignDoc::WindowSlot report : reports)
        EXPECT_NE(Design().GetWindow(report), nullptr) << report;
    EXPECT_EQ(Design().GetCurrentPair()->GetAntisense()->GetSequence3to5().str(), before);

    Edit([&](PEditPrimerWindow& window) {
        ReplaceDna(window, before.substr(0, 20));
        WindowProbe::Click(*window.GetAnalyzeButton());
        WindowProbe::ClickImage(window, 900);
    });
    for (PPrimerDesignDoc::WindowSlot report : reports)
        EXPECT_EQ(Design().GetWindow(report), nullptr) << report;
    EXPECT_EQ(Design().GetCurrentPair()->GetAntisense()->GetSequence3to5().str(), before.substr(0, 20));
}

TEST_F(EditPrimerWindowTest, UnknownNoticesAreNamedQuietOnesPass)
{
    Edit([&](PEditPrimerWindow& window) {
        for (long quiet : {245L, 300L, 19959L})
            window.DoUpdateModel(0, quiet, nullptr);
        EXPECT_TRUE(responder.GetPrompts().empty());
        responder.AnswerPrompt("OK");
        window.DoUpdateModel(0, 7, nullptr);
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts().back().text, "Command (7) not handled in dependent window Edit Primer.");
        WindowProbe::ClickImage(window, 901);
    });
}

// A template written for the test, so that the primer's place and the template's end are known.
class EditPrimerOnWrittenTemplateTest : public EditPrimerWindowTest {
protected:
    void OpenTemplate() override
    {
        const std::string letters = Template();
        WriteFile("written.gb", "LOCUS       WRITTEN        " + std::to_string(letters.size()) +
                                    " bp    DNA\nORIGIN\n        1 " + letters + "\n//\n");
        OpenDna(Home(), {"written.gb"});
    }

    virtual std::string Template() const = 0;
};

class EditPrimerOnFortyBasesTest : public EditPrimerOnWrittenTemplateTest {
protected:
    std::string Template() const override { return "ACGGTCAGTTCAGGATCCAGTTGCAAGCTTGGCACTGGCC"; }
};

// The anti-sense primer stands at the template's first base: a paste may take it to the
// template's 40th base and no further.
TEST_F(EditPrimerOnFortyBasesTest, APastePastTheTemplatesEndIsRefused)
{
    ASSERT_EQ(Design().GetWorkingLength(), 40);
    Edit([&](PEditPrimerWindow& window) {
        ASSERT_EQ(window.GetPrimer().GetPosition(), 0);
        PEditPrimerLine& line = *window.GetDnaLine();
        ReplaceDna(window, std::string(10, 'A'));
        line.SetInsertPosition(10);
        xvt_cb_put_text(std::string(31, 'C'));
        responder.AnswerPrompt("OK");
        WindowProbe::PressKey(line, "Ctrl+V");
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, "Pasting can not be performed as the primer exceeds the sequence.");
        EXPECT_EQ(line.GetText(), std::string(10, 'A'));
        xvt_cb_put_text(std::string(30, 'C'));
        bool offered = false;
        responder.DriveModal([&offered](PWR_CWindow& paste) {
            offered = true;
            WindowProbe::ClickImage(paste, 900);
        });
        WindowProbe::PressKey(line, "Ctrl+V");
        EXPECT_TRUE(offered);
        EXPECT_EQ(line.GetText(), std::string(10, 'A') + std::string(30, 'C'));
        EXPECT_EQ(responder.GetPrompts().size(), 1u);
        WindowProbe::ClickImage(window, 901);
    });
}

// P, 30 Ts, P again and 30 Ts: the sense primer P at the first base binds its second copy, at
// base 51, exactly as well as its own place, so More Stable Site moves it there (51 is past its
// start, 1) and keeps its bases.
class EditPrimerOnRepeatTest : public EditPrimerOnWrittenTemplateTest {
protected:
    static constexpr const char* kStretch = "ACGGTCAGTTCAGGATCCAG";
    std::string Template() const override
    {
        const std::string ts(30, 'T');
        return kStretch + ts + kStretch + ts;
    }
};

TEST_F(EditPrimerOnRepeatTest, MoreStableSiteMovesThePrimerToAsStableASiteAndKeepsItsBases)
{
    designWindow->DoMenuCommand(CommandIds::kSensePrimerItem);
    WindowProbe::Settle();
    Edit([&](PEditPrimerWindow& window) {
        ASSERT_EQ(window.GetPrimer().GetPosition(), 0);
        ASSERT_NE(window.GetPrimer().GetStrand(), 0);
        ReplaceDna(window, kStretch);
        WindowProbe::Click(*window.GetAnalyzeButton());
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, PEditPrimerWindow::kMoreStableSiteCommand));
        EXPECT_TRUE(responder.GetPrompts().empty());
        EXPECT_EQ(window.GetPrimer().GetPosition(), 50);
        EXPECT_EQ(window.GetPrimer().GetSequence().str(), kStretch);
        EXPECT_EQ(window.GetDnaLine()->GetText(), kStretch);
        WindowProbe::ClickImage(window, 900);
    });
    EXPECT_EQ(Design().GetCurrentPair()->GetSense()->GetPosition(), 50);
}

// A design on an alignment: a protein letter that would let the primer reach a gap of the
// minority consensus is refused with the note; one that stops a base short of it goes in.
class EditPrimerOnAlignmentTest : public EditPrimerWindowTest {
protected:
    void OpenTemplate() override
    {
        responder.AnswerFile(std::string(VANTIRO_FIXTURES) + "/align/pax-three.aln");
        app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
        WindowProbe::Settle();
    }
};

TEST_F(EditPrimerOnAlignmentTest, AProteinLetterThatReachesAGapIsRefused)
{
    ASSERT_FALSE(Design().IsSingleSequence());
    ASSERT_TRUE(Design().IsAntisenseCurrent());
    const std::string minority = Design().GetWorkSequence();
    Edit([&](PEditPrimerWindow& window) {
        const auto position = static_cast<std::size_t>(window.GetPrimer().GetPosition());
        const std::size_t gap = minority.find('-', position);
        ASSERT_NE(gap, std::string::npos);
        ASSERT_GE(gap - position, 14u);
        PEditPrimerLine& protein = *window.GetProteinLine();
        // Bases up to two short of the gap: a codon more ends just before it.
        ReplaceDna(window, minority.substr(position, gap - position - 3));
        WindowProbe::Click(*window.GetAnalyzeButton());
        ASSERT_FALSE(window.GetAnalyzeButton()->IsEnabled());
        protein.SetInsertPosition(0);
        Type(protein, "M");
        EXPECT_EQ(window.GetDnaLine()->GetText().size(), gap - position);
        EXPECT_TRUE(responder.GetPrompts().empty());
        // Now one codon more would reach it.
        ReplaceDna(window, minority.substr(position, gap - position - 1));
        WindowProbe::Click(*window.GetAnalyzeButton());
        ASSERT_FALSE(window.GetAnalyzeButton()->IsEnabled());
        const std::string dna = window.GetDnaLine()->GetText();
        responder.AnswerPrompt("OK");
        protein.SetInsertPosition(0);
        Type(protein, "M");
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text,
                  "Cannot switch between consensus as gap is found at corresponding position there.");
        EXPECT_EQ(window.GetDnaLine()->GetText(), dna);
        // The caret keys still move.
        WindowProbe::PressKey(protein, "Right");
        EXPECT_EQ(protein.GetInsertPosition(), 3);
        EXPECT_EQ(responder.GetPrompts().size(), 1u);
        WindowProbe::ClickImage(window, 901);
    });
}

} // namespace
