// The Tiling Panel window opened through the design menu's Function > Tiling Panel: run on part
// of the lambda genome with a stretch planted where no primer can stand, its lanes and gap seen
// on the map, a primer clicked and opened in Edit Primer, a run cancelled, a design made by hand
// opened, exported to each file and read back, saved where it cannot be and saved and opened
// again, and the window across a change of the sequence.
#include "ShellFixture.h"
#include "TemporaryFolder.h"
#include "support/InjectedWriteFailure.h"
#include "support/PdfPage.h"
#include "support/PdfText.h"

#include "common/CommandIds.h"
#include "panel/PTileDesign.h"
#include "panel/PTileDesignFile.h"
#include "panel_gui/PTileMap.h"
#include "panel_gui/PTileWindow.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "print/PWR_CPrintMgr.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PEditPrimerWindow.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "store/PSequenceDoc.h"
#include "widgets/PProgressBar.h"
#include "widgets/PProgressWindow.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace CommandIds;

constexpr const char* kLambda = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";
// The poly-A stretch planted in the reference, 0-based half-open: no primer stands on it and no
// amplicon of at most 440 bases spans it.
constexpr int32_t kPlantedStart = 3000;
constexpr int32_t kPlantedEnd = 3700;
constexpr int32_t kPlantedMiddle = 3350;

// The colours the map paints (0xRRGGBB): a pool's amplicon band a third of its colour on
// white, a gap light red, the chosen primer gold.
constexpr unsigned kPoolOneBand = 0xAAAAD4;  // navy 0,0,128: (0+510)/3, (0+510)/3, (128+510)/3
constexpr unsigned kPoolTwoBand = 0xD4AAAA;  // maroon 128,0,0
constexpr unsigned kGapColour = 0xFFC8C8;
constexpr unsigned kChosenColour = 0xFFD700;
// The variation threshold's dashed line.
constexpr unsigned kThresholdColour = 0xFF0000;

std::string LambdaLetters()
{
    std::string letters;
    FILE* pipe = popen((std::string("gzip -dc ") + kLambda).c_str(), "r");
    if (pipe == nullptr)
        return letters;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        if (line[0] != '>')
            for (const char* letter = line; *letter != '\0' && *letter != '\n'; ++letter)
                letters += *letter;
    pclose(pipe);
    return letters;
}

std::string Complement(const std::string& bases)
{
    std::string complement = bases;
    for (char& base : complement)
        base = base == 'A' ? 'T' : base == 'C' ? 'G' : base == 'G' ? 'C' : 'A';
    return complement;
}

std::string ReverseComplement(const std::string& bases)
{
    const std::string complement = Complement(bases);
    return std::string(complement.rbegin(), complement.rend());
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A design made by hand on a reference of 160 bases:
//   amplicon hand_1, pool 1: bases 0-100, LEFT 0-20, RIGHT 80-100
//   amplicon hand_2, pool 2: bases 60-160, LEFT 60-80, RIGHT 140-160
const std::string kLeft1 = "GATCCTAGGCTTACGAGTCC";
const std::string kRight1 = "TGCAAGTCGGATCCATGACG";
const std::string kLeft2 = "CCAGTTGACCTAGGACTTGA";
const std::string kRight2 = "AGGTCCATTGCAGCTTAGCA";
const std::string kHandLetters = kLeft1 + std::string(40, 'T') + kLeft2 + ReverseComplement(kRight1) +
                                 std::string(40, 'A') + ReverseComplement(kRight2);

PTileDesign::Primer HandPrimer(const std::string& sequence, int32_t start)
{
    PTileDesign::Primer primer;
    primer.sequence = sequence;
    primer.start = start;
    primer.end = start + 20;
    primer.tm = 61.5f;
    primer.gcPercent = 50;
    primer.freeEnergy = -5.5f;
    primer.rating = 80;
    return primer;
}

// Amplicons of 100 ± 10 bases overlapping by 20, under the scheme's name.
PTileRequest RequestOf(const std::string& scheme)
{
    PTileRequest request = PTileRequest::MakeDefault();
    request.scheme = scheme;
    request.ampliconLength = 100;
    request.ampliconTolerance = 10;
    request.overlap = 20;
    return request;
}

PTileDesign HandDesign()
{
    const PTileRequest request = RequestOf("hand");
    PTileDesign design(request, "handref", 160);
    PTileDesign::Amplicon first;
    first.pool = 1;
    first.start = 0;
    first.end = 100;
    design.AddAmplicon(first, HandPrimer(kLeft1, 0), HandPrimer(kRight1, 80));
    PTileDesign::Amplicon second;
    second.pool = 2;
    second.start = 60;
    second.end = 160;
    design.AddAmplicon(second, HandPrimer(kLeft2, 60), HandPrimer(kRight2, 140));
    return design;
}

// 60 amplicons of 100 bases, 80 apart, pools taking turns, on a reference of 4,820 bases whose
// letters repeat every 7: amplicon n (from 0) spans 80n to 80n + 100, its primers the first and
// the last 20 bases.
constexpr int kLongAmplicons = 60;

std::string LongLetters()
{
    std::string letters;
    for (int base = 0; base < 80 * kLongAmplicons + 20; ++base)
        letters += "ACGTTGC"[base % 7];
    return letters;
}

PTileDesign LongDesign()
{
    const PTileRequest request = RequestOf("long");
    const std::string letters = LongLetters();
    PTileDesign design(request, "longref", int32_t(letters.size()));
    for (int number = 0; number < kLongAmplicons; ++number) {
        PTileDesign::Amplicon amplicon;
        amplicon.pool = 1 + number % 2;
        amplicon.start = 80 * number;
        amplicon.end = amplicon.start + 100;
        design.AddAmplicon(amplicon, HandPrimer(letters.substr(std::size_t(amplicon.start), 20), amplicon.start),
                           HandPrimer(ReverseComplement(letters.substr(std::size_t(amplicon.end - 20), 20)),
                                      amplicon.end - 20));
    }
    return design;
}

// Three amplicons made by hand on a reference of 220 bases, for the pools' report:
//   pools_1, pool 1: LEFT 0-20 (Tm 60.2), RIGHT 80-100 (Tm 62.4)
//   pools_2, pool 2: LEFT 60-80 degenerate (no Tm), RIGHT 138-160, 22 bases (Tm 61.0)
//   pools_3, pool 1: LEFT 120-144, 24 bases (Tm 61.9), RIGHT 200-220 (Tm 60.8)
// and pool 1's worst dimer -9.3 kcal/mol between pools_1_LEFT and pools_3_RIGHT, pool 2 none.
// Pool 1 by hand: 2 amplicons, Tm 60.2 to 62.4 (spread 2.2), lengths 20 to 24. Pool 2: 1
// amplicon, the one Tm 61.0 (spread 0.0), lengths 20 to 22.
std::string PoolLetters()
{
    std::string letters = kHandLetters;
    for (int base = 0; base < 60; ++base)
        letters += "GATTACA"[base % 7];
    return letters;
}

PTileDesign::Primer PrimerAt(const std::string& letters, int32_t start, int32_t end, bool forward,
                             std::optional<float> tm)
{
    const std::string bases = letters.substr(std::size_t(start), std::size_t(end - start));
    PTileDesign::Primer primer = HandPrimer(forward ? bases : ReverseComplement(bases), start);
    primer.end = end;
    primer.tm = tm;
    return primer;
}

PTileDesign PoolDesign()
{
    const std::string letters = PoolLetters();
    PTileDesign design(RequestOf("pools"), "poolref", int32_t(letters.size()));
    PTileDesign::Primer degenerate = PrimerAt(letters, 60, 80, true, std::nullopt);
    degenerate.sequence[5] = 'R';
    degenerate.degeneracy = 2;
    const struct {
        int pool;
        int32_t start;
        int32_t end;
        PTileDesign::Primer left;
        PTileDesign::Primer right;
    } amplicons[] = {
        {1, 0, 100, PrimerAt(letters, 0, 20, true, 60.2f), PrimerAt(letters, 80, 100, false, 62.4f)},
        {2, 60, 160, degenerate, PrimerAt(letters, 138, 160, false, 61.0f)},
        {1, 120, 220, PrimerAt(letters, 120, 144, true, 61.9f), PrimerAt(letters, 200, 220, false, 60.8f)},
    };
    for (const auto& each : amplicons) {
        PTileDesign::Amplicon amplicon;
        amplicon.pool = each.pool;
        amplicon.start = each.start;
        amplicon.end = each.end;
        design.AddAmplicon(amplicon, each.left, each.right);
    }
    PTileDesign::PoolDimer first;
    first.pool = 1;
    first.first = 0;
    first.second = 5;
    first.freeEnergy = -9.3f;
    PTileDesign::PoolDimer second;
    second.pool = 2;
    design.SetPoolDimers({first, second});
    return design;
}

// The design file as the program wrote it before panels had criteria of their own: no line of
// the primers' criteria, and the pair search's stringency before each amplicon's off-targets.
std::string AsSavedBeforeCriteria(const std::string& text)
{
    std::istringstream lines(text);
    std::string old;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("primers\t", 0) == 0)
            continue;
        if (line.rfind("amplicon-at\t", 0) == 0)
            line.insert(line.rfind('\t'), "\t2");
        old += line + "\n";
    }
    return old;
}

class TileWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    // Bases 1-3,000 of lambda, 700 As, then bases 3,001-5,000.
    std::string GapReference()
    {
        const std::string lambda = LambdaLetters();
        if (lambda.size() < 5000)
            return {};
        const std::string path = folder.PathOf("lambda_gap.fa");
        TemporaryFolder::WriteAll(path, ">lambda_gap\n" + lambda.substr(0, 3000) + std::string(700, 'A') +
                                            lambda.substr(3000, 2000) + "\n");
        return path;
    }

    std::string HandDesignFile()
    {
        TemporaryFolder::WriteAll(folder.PathOf("handref.fa"), ">handref\n" + kHandLetters + "\n");
        const std::string path = folder.PathOf("hand.tile");
        std::string error;
        EXPECT_TRUE(PTileDesignFile::Write(path, HandDesign(), folder.PathOf("handref.fa"), error)) << error;
        return path;
    }

    // The hand design on an alignment of its reference and a genome differing from it at base 31.
    std::string HandDesignOnTwoGenomes()
    {
        std::string other = kHandLetters;
        other[30] = 'C';
        TemporaryFolder::WriteAll(folder.PathOf("handpair.fa"), ">handref\n" + kHandLetters + "\n>other\n" + other + "\n");
        const std::string path = folder.PathOf("handpair.tile");
        std::string error;
        EXPECT_TRUE(PTileDesignFile::Write(path, HandDesign(), folder.PathOf("handpair.fa"), error)) << error;
        return path;
    }

    PTileWindow& OpenPanel(PPrimerDesignDocument& design)
    {
        design.DoMenuCommand(kTilingPanelItem);
        auto* window = dynamic_cast<PTileWindow*>(design.GetDoc().GetWindow(PPrimerDesignDoc::kTileWindow));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The panel window of a design on the gap reference, written to `path`, run with the
    // criteria as they open.
    PTileWindow* RunOnGapReference(const std::string& path)
    {
        PPrimerDesignDocument* design = OpenDesignOn(folder.PathOf(""), {"lambda_gap.fa"});
        if (design == nullptr)
            return nullptr;
        PTileWindow& window = OpenPanel(*design);
        EXPECT_EQ(window.GetReferenceField().GetText(), path);
        ClickRun(window);
        return &window;
    }

    // A window on the 60 amplicons' panel made by hand, in a design on the fixture's GenBank
    // sequence.
    PTileWindow& LongWindow()
    {
        TemporaryFolder::WriteAll(folder.PathOf("longref.fa"), ">longref\n" + LongLetters() + "\n");
        std::string error;
        EXPECT_TRUE(PTileDesignFile::Write(folder.PathOf("long.tile"), LongDesign(), folder.PathOf("longref.fa"), error))
            << error;
        PPrimerDesignDocument* design = OpenDesignOn(FixtureFolder(), {"pvtr12.gb"});
        EXPECT_NE(design, nullptr);
        PTileWindow& window = OpenPanel(*design);
        responder.AnswerFile(folder.PathOf("long.tile"));
        window.DoMenuCommand(kOpenTileItem);
        return window;
    }

    static void ClickRun(PTileWindow& window)
    {
        WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, kRunTileCommand));
    }

    PTileWindow& OpenHandDesign(PTileWindow& window)
    {
        responder.AnswerFile(HandDesignFile());
        window.DoMenuCommand(kOpenTileItem);
        return window;
    }

    // A window on the hand design, in a design on the fixture's GenBank sequence.
    PTileWindow& HandWindow()
    {
        PPrimerDesignDocument* design = OpenDesignOn(FixtureFolder(), {"pvtr12.gb"});
        EXPECT_NE(design, nullptr);
        return OpenHandDesign(OpenPanel(*design));
    }

    static std::vector<std::vector<std::string>> TableTexts(PTileWindow& window)
    {
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < window.GetSource().GetNumRows(); ++row) {
            std::vector<std::string> cells;
            for (int column = 0; column < PTileTableSource::kColumns; ++column)
                cells.push_back(window.GetTable().GetShownText(row, column));
            rows.push_back(cells);
        }
        return rows;
    }

    std::vector<std::string> PromptTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& prompt : responder.GetPrompts())
            texts.push_back(prompt.text);
        return texts;
    }

    // The text of the file the export wrote through the save box.
    std::string Exported(PTileWindow& window, long item, const std::string& name)
    {
        const std::string path = folder.PathOf(name);
        responder.AnswerFile(path);
        window.DoMenuCommand(item);
        return TemporaryFolder::ReadAll(path);
    }

    // The PDF file the shown design is printed to through File > Print.
    std::string Printed(PTileWindow& window)
    {
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        const std::string pdf = folder.PathOf("panel-" + std::to_string(getpid()) + ".pdf");
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        window.DoMenuCommand(kPrintItem);
        return pdf;
    }

    TemporaryFolder folder;
};

constexpr const char* kNoLambda = "the lambda genome of Debian's bowtie2-examples is missing: run scripts/install-deps";

// Each test opens on a panel just run on the gap reference, from the primer design on it.
class TileRunTest : public TileWindowTest {
protected:
    void SetUp() override
    {
        TileWindowTest::SetUp();
        const std::string path = GapReference();
        if (path.empty())
            GTEST_SKIP() << kNoLambda;
        run = RunOnGapReference(path);
        ASSERT_NE(run, nullptr);
        ASSERT_NE(run->GetDesign(), nullptr);
    }

    PTileWindow& Window() const { return *run; }

private:
    PTileWindow* run = nullptr;
};

TEST_F(TileRunTest, ARunShowsTheAmpliconsInTheirPoolsLanesAndTheGapWhereNothingStands)
{
    PTileWindow& window = Window();
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    const PTileDesign* design = window.GetDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_GE(design->GetAmplicons().size(), 4u);
    // Each amplicon's band in its pool's lane, in its pool's colour.
    PTileMap& map = window.GetMap();
    for (const PTileDesign::Amplicon& amplicon : design->GetAmplicons()) {
        ASSERT_TRUE(amplicon.pool == 1 || amplicon.pool == 2) << amplicon.number;
        const int32_t middle = (amplicon.start + amplicon.end) / 2;
        EXPECT_EQ(WindowProbe::ColourAt(window, map.PointOver(amplicon.pool, middle)),
                  amplicon.pool == 1 ? kPoolOneBand : kPoolTwoBand)
            << amplicon.number;
    }
    // The planted stretch is a gap, marked across both lanes and listed with its reason.
    const PTileDesign::Gap* planted = nullptr;
    for (const PTileDesign::Gap& gap : design->GetGaps())
        if (gap.start <= kPlantedMiddle && gap.end > kPlantedMiddle)
            planted = &gap;
    ASSERT_NE(planted, nullptr);
    EXPECT_LE(planted->start, kPlantedStart + 440);
    EXPECT_GE(planted->end, kPlantedEnd - 440);
    for (const int pool : {1, 2})
        EXPECT_EQ(WindowProbe::ColourAt(window, map.PointOver(pool, kPlantedMiddle)), kGapColour) << pool;
    bool listed = false;
    for (const std::vector<std::string>& row : TableTexts(window))
        listed = listed || (row[PTileTableSource::kNameColumn] == "gap" &&
                            row[PTileTableSource::kFromColumn] == std::to_string(planted->start + 1) &&
                            row[PTileTableSource::kToColumn] == std::to_string(planted->end) &&
                            row[PTileTableSource::kSequenceColumn] == PTileDesign::Gap::Describe(planted->reason));
    EXPECT_TRUE(listed);
    EXPECT_EQ(window.GetSource().GetNumRows(),
              static_cast<int>(design->GetPrimers().size() + design->GetGaps().size()));
    EXPECT_EQ(window.GetSummary().rfind(std::to_string(design->GetAmplicons().size()) + " amplicons in 2 pools", 0), 0u)
        << window.GetSummary();
    for (const long item : {kSaveTileAsItem, kExportPrimerBedItem, kExportAmpliconFastaItem, kExportPoolOrderItem})
        EXPECT_TRUE(window.GetMenuBar()->IsEnabled(item)) << item;
}

// The designer searches on design documents of its own; once it ends, the design the user works
// on is the program's current one again, for the analysis and for the sequence window.
TEST_F(TileRunTest, TheUsersDesignIsCurrentAgainAfterARun)
{
    PPrimerDesignDoc& users = app->GetPrimerDesignDocument()->GetDoc();
    EXPECT_EQ(PPrimerDesignDoc::itsCurrent, &users);
    EXPECT_EQ(PAnalysisSettings::Current().GetDesignDocument(), &users);
}

// A primer clicked on the map is chosen in the table and drawn in gold; one chosen in the table
// is chosen on the map; Edit Primer opens it where it lies on the design's sequence.
TEST_F(TileRunTest, AClickedPrimerShowsOnTheMapAndOpensInEditPrimer)
{
    PTileWindow& window = Window();
    const PTileDesign* design = window.GetDesign();
    ASSERT_NE(design, nullptr);
    const PTileDesign::Amplicon& first = design->GetAmplicons().front();
    const PTileDesign::Primer& left = design->GetPrimers()[first.left];
    PTileMap& map = window.GetMap();
    const PWR_CPoint point = map.PointOver(first.pool, (left.start + left.end) / 2);
    WindowProbe::PressMouse(map, point);
    WindowProbe::ReleaseMouse(map, point);
    ASSERT_EQ(map.GetChosen(), first.left);
    EXPECT_EQ(window.GetTable().GetSelectedRow(), window.GetSource().RowOfPrimer(first.left));
    EXPECT_EQ(WindowProbe::ColourAt(window, map.PointOver(first.pool, (left.start + left.end) / 2)), kChosenColour);

    const PTileDesign::Amplicon& second = design->GetAmplicons()[1];
    const PTileDesign::Primer& right = design->GetPrimers()[second.right];
    window.GetTable().SelectRow(*window.GetSource().RowOfPrimer(second.right));
    ASSERT_EQ(map.GetChosen(), second.right);

    // The right primer lies on the template read 3' to 5': the complement of the bases it pairs with.
    const std::string reference = TemporaryFolder::ReadAll(folder.PathOf("lambda_gap.fa")).substr(12);
    const std::string pairedWith = reference.substr(std::size_t(right.start), right.sequence.size());
    std::string shownLetters;
    std::string shownFiveToThree;
    int shownPosition = -1;
    int shownStrand = -1;
    responder.DriveModal([&](PWR_CWindow& edit) {
        auto& editPrimer = dynamic_cast<PEditPrimerWindow&>(edit);
        shownLetters = editPrimer.GetPrimer().GetSequence3to5().str();
        shownFiveToThree = editPrimer.GetPrimer().GetSequence().str();
        shownPosition = editPrimer.GetPrimer().GetPosition();
        shownStrand = editPrimer.GetPrimer().GetStrand();
        WindowProbe::ClickImage(edit, 901);
    });
    WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, kEditTilePrimerCommand));
    EXPECT_EQ(shownStrand, 0);
    EXPECT_EQ(shownPosition, right.start);
    EXPECT_EQ(shownLetters, Complement(pairedWith));
    EXPECT_EQ(shownFiveToThree, ReverseComplement(pairedWith));
    EXPECT_TRUE(responder.GetPrompts().empty());
}

// Cancel in the progress window: the panel shown before the run stays, whole, and so do the
// criteria typed.
TEST_F(TileRunTest, ACancelledRunKeepsThePanelShownBefore)
{
    PTileWindow& window = Window();
    const PTileDesign* before = window.GetDesign();
    ASSERT_NE(before, nullptr);
    const auto rowsBefore = TableTexts(window);
    const std::string summaryBefore = window.GetSummary();
    WindowProbe::ClearField(window.GetField(PTileRequestForm::kAmplicon));
    WindowProbe::Type(window.GetField(PTileRequestForm::kAmplicon), "300");
    bool cancelled = false;
    QTimer::singleShot(0, [&cancelled] {
        for (PWR_CWindow* shown : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
            if (auto* progress = dynamic_cast<PProgressWindow*>(shown); progress != nullptr && !cancelled) {
                WindowProbe::Click(*WindowProbe::ButtonWithCommand(*progress, kStopProgressCommand));
                cancelled = true;
            }
    });
    ClickRun(window);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(responder.GetPrompts().empty());
    EXPECT_EQ(window.GetStatus(), PTileWindow::kCancelledText);
    EXPECT_EQ(window.GetDesign(), before);
    EXPECT_EQ(TableTexts(window), rowsBefore);
    EXPECT_EQ(window.GetSummary(), summaryBefore);
    EXPECT_EQ(window.GetField(PTileRequestForm::kAmplicon).GetText(), "300");
}

// The meter rises with the part of the region behind the run as amplicons are placed; Cancel,
// pressed through its button once the meter has risen three times, stops the run: the panel
// shown before stays, and saving writes it as it was saved before the run.
TEST_F(TileRunTest, TheMeterRisesWithTheRegionCoveredAndCancelStopsTheRunPartWay)
{
    PTileWindow& window = Window();
    const PTileDesign* before = window.GetDesign();
    ASSERT_NE(before, nullptr);
    ASSERT_GE(before->GetAmplicons().size(), 4u);
    responder.AnswerFile(folder.PathOf("before.tile"));
    window.DoMenuCommand(kSaveTileAsItem);
    const std::string saved = TemporaryFolder::ReadAll(folder.PathOf("before.tile"));
    ASSERT_FALSE(saved.empty());

    std::vector<float> seen;
    float total = 0;
    bool cancelled = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (PWR_CWindow* shown : PWR_CGlobalClassLib::GetDesktop()->GetWindows()) {
            auto* progress = dynamic_cast<PProgressWindow*>(shown);
            if (progress == nullptr || !progress->IsRunning() || cancelled)
                continue;
            const float value = progress->GetBar()->GetValue();
            total = progress->GetBar()->GetTotal();
            if (seen.empty() || seen.back() != value)
                seen.push_back(value);
            if (std::count_if(seen.begin(), seen.end(), [](float one) { return one > 0; }) >= 3) {
                WindowProbe::Click(*WindowProbe::ButtonWithCommand(*progress, kStopProgressCommand));
                cancelled = true;
            }
        }
    });
    watch.start();
    ClickRun(window);
    watch.stop();
    ASSERT_TRUE(cancelled) << seen.size();
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen.back(), total);
    EXPECT_EQ(window.GetStatus(), PTileWindow::kCancelledText);
    EXPECT_EQ(window.GetDesign(), before);
    responder.AnswerFile(folder.PathOf("after.tile"));
    window.DoMenuCommand(kSaveTileAsItem);
    EXPECT_EQ(TemporaryFolder::ReadAll(folder.PathOf("after.tile")), saved);
}

TEST_F(TileWindowTest, ACancelledFirstRunLeavesNothingToSaveOrExport)
{
    const std::string path = GapReference();
    if (path.empty())
        GTEST_SKIP() << kNoLambda;
    PPrimerDesignDocument* design = OpenDesignOn(folder.PathOf(""), {"lambda_gap.fa"});
    ASSERT_NE(design, nullptr);
    PTileWindow& window = OpenPanel(*design);
    bool cancelled = false;
    QTimer::singleShot(0, [&cancelled] {
        for (PWR_CWindow* shown : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
            if (auto* progress = dynamic_cast<PProgressWindow*>(shown); progress != nullptr && !cancelled) {
                WindowProbe::Click(*WindowProbe::ButtonWithCommand(*progress, kStopProgressCommand));
                cancelled = true;
            }
    });
    ClickRun(window);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(window.GetDesign(), nullptr);
    EXPECT_EQ(window.GetSource().GetNumRows(), 0);
    for (const long item : {kSaveTileItem, kSaveTileAsItem, kExportPrimerBedItem, kExportPrimerBedSixItem,
                            kExportAmpliconBedItem, kExportTilePrimersItem, kExportAmpliconFastaItem,
                            kExportPoolOrderItem})
        EXPECT_FALSE(window.GetMenuBar()->IsEnabled(item)) << item;
}

// A reference that cannot serve is refused with a message naming it, and nothing is shown.
TEST_F(TileWindowTest, AWrongReferenceIsRefusedByName)
{
    PPrimerDesignDocument* design = OpenDesignOn(FixtureFolder(), {"pvtr12.gb"});
    ASSERT_NE(design, nullptr);
    PTileWindow& window = OpenPanel(*design);
    const std::string protein = folder.PathOf("protein.fa");
    TemporaryFolder::WriteAll(protein, ">kinase\nMEEPQSDPSVEPPLSQETFSDLWKLLPENNVLSPLPSQAMDDLMLSPDDIEQWFTEDPGP\n");
    const std::string missing = folder.PathOf("missing.fa");
    for (const std::string& path : {protein, missing}) {
        WindowProbe::ClearField(window.GetReferenceField());
        WindowProbe::Type(window.GetReferenceField(), path);
        responder.AnswerPrompt("OK");
        ClickRun(window);
        ASSERT_EQ(responder.GetPrompts().size(), 1u) << path;
        EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Error);
        EXPECT_NE(responder.GetPrompts()[0].text.find(std::filesystem::path(path).filename().string()),
                  std::string::npos)
            << responder.GetPrompts()[0].text;
        TestResponder::Global().Reset();
        EXPECT_EQ(window.GetDesign(), nullptr);
    }
    // A field that is no number names itself.
    WindowProbe::ClearField(window.GetField(PTileRequestForm::kOverlap));
    WindowProbe::Type(window.GetField(PTileRequestForm::kOverlap), "forty");
    responder.AnswerPrompt("OK");
    ClickRun(window);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, "The overlap must be a whole number from 0 to 2147483647.");
}

// Every export of the hand design, through File > Export and the save box, read back whole.
TEST_F(TileWindowTest, EachExportWritesTheDesignShown)
{
    PTileWindow& window = HandWindow();
    ASSERT_NE(window.GetDesign(), nullptr);
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    // The two amplicons span all 160 bases.
    EXPECT_EQ(window.GetSummary(), "2 amplicons in 2 pools cover 100.0 % of the region; 0 gaps.");
    EXPECT_EQ(Exported(window, kExportPrimerBedItem, "scheme.primer.bed"),
              Joined({"handref\t0\t20\thand_1_LEFT\t1\t+\t" + kLeft1, "handref\t80\t100\thand_1_RIGHT\t1\t-\t" + kRight1,
                      "handref\t60\t80\thand_2_LEFT\t2\t+\t" + kLeft2,
                      "handref\t140\t160\thand_2_RIGHT\t2\t-\t" + kRight2}));
    EXPECT_EQ(responder.GetFileRequests().back().type, "bed");
    EXPECT_EQ(Exported(window, kExportPrimerBedSixItem, "six.primer.bed"),
              Joined({"handref\t0\t20\thand_1_LEFT\t1\t+", "handref\t80\t100\thand_1_RIGHT\t1\t-",
                      "handref\t60\t80\thand_2_LEFT\t2\t+", "handref\t140\t160\thand_2_RIGHT\t2\t-"}));
    EXPECT_EQ(Exported(window, kExportAmpliconBedItem, "scheme.amplicon.bed"),
              Joined({"handref\t0\t100\thand_1\t1\t+", "handref\t60\t160\thand_2\t2\t+"}));
    std::istringstream fasta(Exported(window, kExportAmpliconFastaItem, "scheme.fasta"));
    std::vector<std::string> records;
    for (std::string line; std::getline(fasta, line);)
        if (line.rfind(">", 0) == 0)
            records.push_back(line + " ");
        else if (!records.empty())
            records.back() += line;
    EXPECT_EQ(records, (std::vector<std::string>{">hand_1 " + kHandLetters.substr(0, 100),
                                                  ">hand_2 " + kHandLetters.substr(60, 100)}));
    const std::string table = Exported(window, kExportTilePrimersItem, "scheme.tsv");
    EXPECT_EQ(table.substr(0, table.find('\n')),
              "name\tpool\tstrand\tstart\tend\tsequence\tlength\ttm\tgc_percent\tdelta_g\tdegeneracy\trating");
    EXPECT_NE(table.find("hand_2_RIGHT\t2\t-\t140\t160\t" + kRight2 + "\t20\t61.5\t50.0\t-5.5\t1\t80\n"),
              std::string::npos)
        << table;
    // Pool 2 asked for: its primers only.
    responder.AnswerPrompt("Pool 2");
    const std::string order = Exported(window, kExportPoolOrderItem, "pool2.csv");
    EXPECT_NE(order.find("hand_2_LEFT," + kLeft2), std::string::npos) << order;
    EXPECT_NE(order.find("hand_2_RIGHT," + kRight2), std::string::npos) << order;
    EXPECT_EQ(order.find("hand_1"), std::string::npos) << order;
    EXPECT_EQ(responder.GetFileRequests().back().type, "csv");
}

// The printout names the reference, the criteria and the summary, draws the map and lists every
// row of the table as the window shows it.
TEST_F(TileWindowTest, ThePrintoutHoldsTheCriteriaTheMapAndEveryRow)
{
    if (xvt_print_has_printer())
        GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
    PTileWindow& window = HandWindow();
    ASSERT_TRUE(window.GetMenuBar()->IsEnabled(kPrintItem));
    const std::string words = PdfWords(PdfText(Printed(window)));
    for (const std::string& expected :
         {std::string("Tiling Panel"), "Reference: " + folder.PathOf("handref.fa") + " (handref, 160 bases)",
          std::string("Region: whole; Amplicon length: 100 \u00B1 10 bases; Least overlap: 20 bases; Pools: 2."),
          std::string("Primers: Tm 60-63 \u00B0C; length 18-36 bases; GC 30-70 %; longest run 5 bases."),
          std::string("Hairpins and self-dimers melt 10 \u00B0C below the Tm; 3' end dG -9 to -3 kcal/mol; every dG "
                      "at 37 \u00B0C."),
          std::string("2 amplicons in 2 pools cover 100.0 % of the region; 0 gaps."),
          std::string("Pool 1: 1 amplicon; primer Tm 61.5\u201361.5 \u00B0C (spread 0.0 \u00B0C); lengths 20 bases. "
                      "Pool 1's worst dimer: none."),
          std::string("Base"), std::string("Pool 1 "), std::string("Pool 2 "),
          std::string("Amp. Pool Name From To Sequence (5'-3') Tm GC% dG at 37 \u00B0C Deg."),
          "1 1 hand_1_LEFT 1 20 " + kLeft1 + " 61.5 50.0 -5.5 1",
          "1 1 hand_1_RIGHT 81 100 " + kRight1 + " 61.5 50.0 -5.5 1",
          "2 2 hand_2_LEFT 61 80 " + kLeft2 + " 61.5 50.0 -5.5 1",
          "2 2 hand_2_RIGHT 141 160 " + kRight2 + " 61.5 50.0 -5.5 1"})
        EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << words;
}

// 120 rows run over pages, each after the first opening with the table's title row; the map
// of 60 amplicons prints in three strips; every row prints once, in the table's order.
TEST_F(TileWindowTest, ALongPanelPrintsOnAsManyPagesAsItsRowsNeed)
{
    if (xvt_print_has_printer())
        GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
    PTileWindow& window = LongWindow();
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    const std::string pdf = Printed(window);
    const std::string text = PdfText(pdf);
    std::vector<std::string> pages;
    std::istringstream split(text);
    for (std::string page; std::getline(split, page, '\f');)
        if (!PdfWords(page).empty())
            pages.push_back(PdfWords(page));
    ASSERT_GE(pages.size(), 2u) << text;
    const std::string title = "Amp. Pool Name From To Sequence (5'-3') Tm GC% dG at 37 \u00B0C Deg.";
    for (std::size_t page = 1; page < pages.size(); ++page)
        EXPECT_LT(pages[page].find(title), pages[page].find(" long_")) << page << ": " << pages[page].substr(0, 200);
    std::size_t pool1 = 0;
    for (std::size_t at = pages[0].find("Pool 1 "); at != std::string::npos; at = pages[0].find("Pool 1 ", at + 1))
        ++pool1;
    EXPECT_EQ(pool1, 3u);
    // Every word stands on the paper: "Page size: 595.276 x 841.89 pts (A4)".
    const std::string info = PdfToolOutput("pdfinfo '" + pdf + "'");
    const std::size_t size = info.find("Page size:");
    ASSERT_NE(size, std::string::npos) << info;
    const double paperWidth = std::stod(info.substr(size + 10));
    for (const PdfPage& page : ReadPdfPages(pdf))
        for (const PdfWord& word : page.words)
            EXPECT_LE(word.right, paperWidth) << word.text;
    const std::string words = PdfWords(text);
    std::size_t from = 0;
    for (int number = 1; number <= kLongAmplicons; ++number)
        for (const char* side : {"_LEFT ", "_RIGHT "}) {
            const std::string name = " long_" + std::to_string(number) + side;
            const std::size_t found = words.find(name, from);
            ASSERT_NE(found, std::string::npos) << name;
            EXPECT_EQ(words.find(name, found + 1), std::string::npos) << name;
            from = found;
        }
}

// The hand design's reference is not the design's sequence: Edit Primer says where to open it.
TEST_F(TileWindowTest, EditPrimerNamesTheReferenceToOpenWhenItIsNotTheDesignsSequence)
{
    PTileWindow& window = HandWindow();
    window.ChoosePrimer(1);
    ASSERT_EQ(window.GetMap().GetChosen(), 1u);
    responder.AnswerPrompt("OK");
    WindowProbe::Click(*WindowProbe::ButtonWithCommand(window, kEditTilePrimerCommand));
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_NE(responder.GetPrompts()[0].text.find(folder.PathOf("handref.fa")), std::string::npos)
        << responder.GetPrompts()[0].text;
}

// Saved where the folder is read-only: a message, the file there as it was, the design shown.
TEST_F(TileWindowTest, AFailingSaveSaysSoAndLosesNothing)
{
    PTileWindow& window = HandWindow();
    const std::filesystem::path locked = folder.PathOf("locked");
    std::filesystem::create_directory(locked);
    const std::string path = (locked / "panel.tile").string();
    TemporaryFolder::WriteAll(path, "an earlier design\n");
    const auto rowsBefore = TableTexts(window);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    {
        // The superuser writes into a read-only folder: the write fails as it would for a user.
        std::unique_ptr<InjectedWriteFailure> refused;
        if (geteuid() == 0)
            refused = std::make_unique<InjectedWriteFailure>(EACCES);
        responder.AnswerPrompt("OK");
        responder.AnswerFile(path);
        window.DoMenuCommand(kSaveTileAsItem);
    }
    chmod(locked.c_str(), 0755);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Error);
    EXPECT_EQ(responder.GetPrompts()[0].text.rfind("The panel design was not saved.", 0), 0u)
        << responder.GetPrompts()[0].text;
    EXPECT_EQ(TemporaryFolder::ReadAll(path), "an earlier design\n");
    EXPECT_EQ(TableTexts(window), rowsBefore);
    EXPECT_EQ(window.GetDesignPath(), folder.PathOf("hand.tile"));
}

// Run on a reference whose file name holds a line break, which a design file cannot hold: Save
// As says so, naming the file, and the file there and the panel shown stay as they were.
TEST_F(TileWindowTest, ASaveRefusedForALineBreakInTheReferenceNameSaysWhy)
{
    PTileWindow& window = HandWindow();
    const std::string reference = folder.PathOf("hand\nref.fa");
    TemporaryFolder::WriteAll(reference, ">handref\n" + kHandLetters + "\n");
    window.GetReferenceField().SetText(reference);
    ClickRun(window);
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    ASSERT_NE(window.GetDesign(), nullptr);
    const auto rowsBefore = TableTexts(window);
    const std::string path = folder.PathOf("panel.tile");
    TemporaryFolder::WriteAll(path, "an earlier design\n");

    responder.AnswerPrompt("OK");
    responder.AnswerFile(path);
    window.DoMenuCommand(kSaveTileAsItem);
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].kind, XvtPromptKind::Error);
    EXPECT_EQ(responder.GetPrompts()[0].text,
              "The panel design was not saved. The reference file \"" + reference +
                  "\" has a line break in its name; a panel design file cannot hold a line break. Rename it and "
                  "design the panel again.");
    EXPECT_EQ(TemporaryFolder::ReadAll(path), "an earlier design\n");
    EXPECT_EQ(TableTexts(window), rowsBefore);
    EXPECT_EQ(window.GetDesignPath(), "");
}

// Saved, the window closed by File > Close, a new one opened on the file: the same panel.
TEST_F(TileWindowTest, ASavedDesignOpensAgainAsItWas)
{
    const std::string path = GapReference();
    if (path.empty())
        GTEST_SKIP() << kNoLambda;
    PPrimerDesignDocument* design = OpenDesignOn(folder.PathOf(""), {"lambda_gap.fa"});
    ASSERT_NE(design, nullptr);
    PTileWindow& first = OpenPanel(*design);
    ClickRun(first);
    ASSERT_NE(first.GetDesign(), nullptr);
    const auto rows = TableTexts(first);
    const std::string summary = first.GetSummary();
    const std::string saved = folder.PathOf("lambda.tile");
    responder.AnswerFile(saved);
    first.DoMenuCommand(kSaveTileItem);
    EXPECT_EQ(first.GetDesignPath(), saved);
    first.DoMenuCommand(kCloseTileItem);
    EXPECT_TRUE(first.IsClosed());
    WindowProbe::Settle();
    EXPECT_EQ(design->GetDoc().GetWindow(PPrimerDesignDoc::kTileWindow), nullptr);

    PTileWindow& second = OpenPanel(*design);
    EXPECT_EQ(second.GetDesign(), nullptr);
    responder.AnswerFile(saved);
    second.DoMenuCommand(kOpenTileItem);
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    ASSERT_NE(second.GetDesign(), nullptr);
    EXPECT_EQ(TableTexts(second), rows);
    EXPECT_EQ(second.GetSummary(), summary);
    EXPECT_EQ(second.GetReferenceField().GetText(), path);
    EXPECT_EQ(second.GetField(PTileRequestForm::kAmplicon).GetText(), "400");
    EXPECT_TRUE(second.GetMenuBar()->IsEnabled(kExportAmpliconFastaItem));
}

// Search results open, then another sequence opened: the program asks before the design's
// windows go, the panel among them; Cancel keeps it whole, Ok takes it away with its design, and
// the panel of the new design offers the new sequence's file and no panel.
TEST_F(TileWindowTest, AnotherSequenceAsksBeforeThePanelOfTheOldDesignGoes)
{
    PPrimerDesignDocument* design = OpenDesignOn(std::string(VANTIRO_FIXTURES) + "/search/genbank", {"pUCA1.gb"});
    ASSERT_NE(design, nullptr);
    SearchWithTheCriteriaShown(*design);
    ASSERT_NE(design->GetDoc().GetWindow(PPrimerDesignDoc::kSearchResultsWindow), nullptr);
    PTileWindow& window = OpenHandDesign(OpenPanel(*design));
    ASSERT_NE(window.GetDesign(), nullptr);
    const auto rows = TableTexts(window);
    TemporaryFolder::WriteAll(folder.PathOf("other.fa"), ">other\n" + kHandLetters + kHandLetters + "\n");
    const std::string question = "To open another sequence these windows must be closed: Primer Design - pUCA1, "
                                 "Search Results, Tiling Panel. Close all windows?";

    responder.AnswerPrompt("Cancel");
    app->DoMenuCommand(kOpenDnaItem);
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, question);
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(TableTexts(window), rows);
    TestResponder::Global().Reset();

    responder.AnswerPrompt("Ok");
    PPrimerDesignDocument* next = OpenDesignOn(folder.PathOf(""), {"other.fa"});
    ASSERT_NE(next, nullptr);
    for (PWR_CWindow* shown : PWR_CGlobalClassLib::GetDesktop()->GetWindows())
        EXPECT_TRUE(dynamic_cast<PTileWindow*>(shown) == nullptr || shown->IsClosed()) << shown->GetTitle();
    PTileWindow& fresh = OpenPanel(*next);
    EXPECT_EQ(fresh.GetReferenceField().GetText(), folder.PathOf("other.fa"));
    EXPECT_EQ(fresh.GetDesign(), nullptr);
    EXPECT_EQ(fresh.GetSource().GetNumRows(), 0);
}

// The question asked before a run panel that was not saved is closed.
constexpr const char* kUnsavedQuestion = "The panel \"panel\" is not saved. Save it before closing?";

// Escape on a panel just run asks first: Cancel keeps the window and the panel, Save with its
// save box cancelled keeps them too, Discard closes the window and writes nothing.
TEST_F(TileRunTest, EscapeAsksBeforeAnUnsavedPanelIsLost)
{
    PTileWindow& window = Window();
    const PTileDesign* shown = window.GetDesign();
    ASSERT_NE(shown, nullptr);
    const auto rows = TableTexts(window);

    responder.AnswerPrompt("Cancel");
    WindowProbe::PressKey(window.GetReferenceField(), "Esc");
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, kUnsavedQuestion);
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(window.GetDesign(), shown);
    EXPECT_EQ(TableTexts(window), rows);

    responder.AnswerPrompt("Save");
    responder.AnswerFile(std::nullopt);
    WindowProbe::PressKey(window.GetReferenceField(), "Esc");
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(window.GetDesign(), shown);

    responder.AnswerPrompt("Discard");
    WindowProbe::PressKey(window.GetReferenceField(), "Esc");
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(responder.GetFileRequests().size(), 1u);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.PathOf("")))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"lambda_gap.fa"});
}

// Save in the question writes the panel where the save box says and closes the window; the file
// opens again as the panel that was shown. A panel saved closes without a question.
TEST_F(TileRunTest, SaveInTheQuestionKeepsThePanelAndASavedOneClosesWithoutOne)
{
    PTileWindow& window = Window();
    const auto rows = TableTexts(window);
    PPrimerDesignDocument& design = *app->GetPrimerDesignDocument();
    const std::string saved = folder.PathOf("kept.tile");
    responder.AnswerPrompt("Save");
    responder.AnswerFile(saved);
    WindowProbe::PressKey(window.GetReferenceField(), "Esc");
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, kUnsavedQuestion);
    EXPECT_TRUE(window.IsClosed());
    WindowProbe::Settle();

    PTileWindow& again = OpenPanel(design);
    responder.AnswerFile(saved);
    again.DoMenuCommand(kOpenTileItem);
    ASSERT_NE(again.GetDesign(), nullptr);
    EXPECT_EQ(TableTexts(again), rows);
    WindowProbe::PressKey(again.GetReferenceField(), "Esc");
    EXPECT_TRUE(again.IsClosed());
    EXPECT_EQ(responder.GetPrompts().size(), 1u);
}

// The frame's close box and File > Close ask as Escape does: Cancel keeps the panel, Discard
// closes the window.
TEST_F(TileRunTest, TheCloseBoxAndFileCloseAskBeforeAnUnsavedPanelIsLost)
{
    PTileWindow& window = Window();
    responder.AnswerPrompt("Cancel");
    window.GetFrameWidget()->close();
    WindowProbe::Settle();
    ASSERT_EQ(responder.GetPrompts().size(), 1u);
    EXPECT_EQ(responder.GetPrompts()[0].text, kUnsavedQuestion);
    EXPECT_FALSE(window.IsClosed());
    responder.AnswerPrompt("Cancel");
    window.DoMenuCommand(kCloseTileItem);
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_FALSE(window.IsClosed());
    ASSERT_NE(window.GetDesign(), nullptr);
    responder.AnswerPrompt("Discard");
    window.GetFrameWidget()->close();
    ASSERT_EQ(responder.GetPrompts().size(), 3u);
    EXPECT_TRUE(window.IsClosed());
}

// File > Quit with a panel just run asks about it as closing its window does: Cancel, and Save
// with its save box cancelled, keep the program, the window and the panel; Discard ends the
// program and writes nothing.
TEST_F(TileRunTest, QuitAsksBeforeAnUnsavedPanelIsLost)
{
    const struct {
        const char* answer;
        bool quits;
    } cases[] = {{"Cancel", false}, {"Save", false}, {"Discard", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.answer);
        // The first case takes the program as the fixture started it.
        if (&each != cases) {
            TearDown();
            SetUp();
            ASSERT_FALSE(HasFatalFailure());
        }
        PTileWindow& window = Window();
        const PTileDesign* shown = window.GetDesign();
        ASSERT_NE(shown, nullptr);
        const auto rows = TableTexts(window);

        responder.AnswerPrompt(each.answer);
        if (std::string(each.answer) == "Save")
            responder.AnswerFile(std::nullopt);
        app->DoMenuCommand(M_FILE_QUIT);
        ASSERT_EQ(responder.GetPrompts().size(), 1u);
        EXPECT_EQ(responder.GetPrompts()[0].text, kUnsavedQuestion);
        ASSERT_EQ(app->IsTerminating(), each.quits);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.PathOf("")))
            files.push_back(entry.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"lambda_gap.fa"});
        if (each.quits) {
            EndProgram();
            continue;
        }
        EXPECT_FALSE(window.IsClosed());
        EXPECT_EQ(window.GetDesign(), shown);
        EXPECT_EQ(TableTexts(window), rows);
    }
}

// Save in Quit's question to a folder that is not there: the program says why and keeps running
// with the window and the panel.
TEST_F(TileRunTest, QuitWhoseSaveFailsKeepsThePanel)
{
    PTileWindow& window = Window();
    const PTileDesign* shown = window.GetDesign();
    ASSERT_NE(shown, nullptr);
    responder.AnswerPrompt("Save");
    responder.AnswerFile(folder.PathOf("missing/panel.tile"));
    responder.AnswerPrompt("OK");
    app->DoMenuCommand(M_FILE_QUIT);
    ASSERT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_EQ(responder.GetPrompts()[0].text, kUnsavedQuestion);
    EXPECT_EQ(responder.GetPrompts()[1].text.rfind("The panel design was not saved.", 0), 0u)
        << responder.GetPrompts()[1].text;
    EXPECT_FALSE(app->IsTerminating());
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(window.GetDesign(), shown);
    EXPECT_EQ(window.GetDesignPath(), "");
}

// Another sequence opened over a panel just run: after the program's question about the windows,
// the panel is asked about. Cancel keeps the sequence, the window and the panel; Save writes the
// panel where the save box says, then the other sequence opens, and the file opens again as the
// panel that was shown.
TEST_F(TileRunTest, AnotherSequenceAsksBeforeAnUnsavedPanelIsLost)
{
    PTileWindow& window = Window();
    const auto rows = TableTexts(window);
    TemporaryFolder::WriteAll(folder.PathOf("other.fa"), ">other\n" + kHandLetters + "\n");
    const std::string closeQuestion = "To open another sequence these windows must be closed: Primer Design - "
                                      "lambda_gap, Tiling Panel. Close all windows?";

    responder.AnswerPrompt("Ok");
    responder.AnswerPrompt("Cancel");
    app->DoMenuCommand(kOpenDnaItem);
    WindowProbe::Settle();
    ASSERT_EQ(PromptTexts(), (std::vector<std::string>{closeQuestion, kUnsavedQuestion}));
    EXPECT_EQ(Doc().GetCurrentName(), "lambda_gap");
    EXPECT_FALSE(window.IsClosed());
    EXPECT_EQ(TableTexts(window), rows);
    TestResponder::Global().Reset();

    const std::string saved = folder.PathOf("switched.tile");
    responder.AnswerPrompt("Ok");
    responder.AnswerPrompt("Save");
    responder.AnswerFile(saved);
    OpenDna(folder.PathOf(""), {"other.fa"});
    ASSERT_EQ(PromptTexts(), (std::vector<std::string>{closeQuestion, kUnsavedQuestion}));
    EXPECT_EQ(Doc().GetCurrentName(), "other");
    EXPECT_EQ(app->GetPrimerDesignDocument(), nullptr);

    app->DoMenuCommand(kPrimerDesignItem);
    ASSERT_NE(app->GetPrimerDesignDocument(), nullptr);
    PTileWindow& again = OpenPanel(*app->GetPrimerDesignDocument());
    responder.AnswerFile(saved);
    again.DoMenuCommand(kOpenTileItem);
    ASSERT_NE(again.GetDesign(), nullptr);
    EXPECT_EQ(TableTexts(again), rows);
}

// Insert Sequence with Save answered for the panel and then no file chosen: the sequence and the
// panel stay, and the answer goes with the insert. The panel then saved by File > Save closes
// without a question and without writing where the insert was told.
TEST_F(TileRunTest, AnInsertThatBringsNothingForgetsWhereThePanelWasToBeSaved)
{
    PTileWindow& window = Window();
    const std::string answered = folder.PathOf("answered.tile");
    responder.AnswerPrompt("Ok");
    responder.AnswerPrompt("Save");
    responder.AnswerFile(answered);
    ChooseFiles(folder.PathOf(""), {});
    auto* sequenceWindow = dynamic_cast<PTarvelynWindow*>(Doc().GetWindow());
    ASSERT_NE(sequenceWindow, nullptr);
    ASSERT_TRUE(sequenceWindow->GetMenuBar()->Choose(kInsertSequenceItem));
    WindowProbe::Settle();
    ASSERT_EQ(PromptTexts(), (std::vector<std::string>{"To open another sequence these windows must be closed: "
                                                       "Primer Design - lambda_gap, Tiling Panel. Close all windows?",
                                                       kUnsavedQuestion}));
    EXPECT_EQ(Doc().GetCurrentName(), "lambda_gap");
    EXPECT_FALSE(window.IsClosed());
    EXPECT_FALSE(std::filesystem::exists(answered));

    const std::string chosen = folder.PathOf("chosen.tile");
    responder.AnswerFile(chosen);
    window.DoMenuCommand(kSaveTileItem);
    WindowProbe::PressKey(window.GetReferenceField(), "Esc");
    EXPECT_TRUE(window.IsClosed());
    EXPECT_EQ(responder.GetPrompts().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(chosen));
    EXPECT_FALSE(std::filesystem::exists(answered));
}

// Each export's save box proposes the name the command line writes that file under: the scheme,
// a dot, and what the file holds.
TEST_F(TileWindowTest, EachExportProposesTheNameTheCommandLineWrites)
{
    PTileWindow& window = HandWindow();
    ASSERT_NE(window.GetDesign(), nullptr);
    const struct {
        long item;
        const char* proposed;
    } exports[] = {
        {kExportPrimerBedItem, "hand.primer.bed"},       {kExportPrimerBedSixItem, "hand.primer.bed"},
        {kExportAmpliconBedItem, "hand.amplicon.bed"},   {kExportTilePrimersItem, "hand.primers.tsv"},
        {kExportAmpliconFastaItem, "hand.amplicons.fasta"},
    };
    for (const auto& each : exports) {
        responder.AnswerFile(std::nullopt);
        window.DoMenuCommand(each.item);
        ASSERT_FALSE(responder.GetFileRequests().empty());
        EXPECT_EQ(std::filesystem::path(responder.GetFileRequests().back().folder).filename().string(), each.proposed)
            << each.item;
    }
    responder.AnswerPrompt("Pool 2");
    responder.AnswerFile(std::nullopt);
    window.DoMenuCommand(kExportPoolOrderItem);
    EXPECT_EQ(std::filesystem::path(responder.GetFileRequests().back().folder).filename().string(), "hand.pool2.order.csv");
    // A panel opened from its file closes without a question.
    WindowProbe::PressKey(window.GetReferenceField(), "Esc");
    EXPECT_TRUE(window.IsClosed());
}

// With Control the arrows zoom the map (Up in, Down out) and move it (Right on along the
// reference), and Home shows the whole reference again; the 60 amplicons' panel opens whole.
TEST_F(TileWindowTest, ControlArrowsZoomAndMoveTheMap)
{
    PTileWindow& window = LongWindow();
    ASSERT_NE(window.GetDesign(), nullptr);
    PTileMap& map = window.GetMap();
    // How far apart the map draws two bases 1,000 apart, and where it draws the first.
    const auto width = [&] { return map.PointOver(1, 3000).x - map.PointOver(1, 2000).x; };
    const auto where = [&] { return map.PointOver(1, 2000).x; };
    const auto whole = width();
    ASSERT_GT(whole, 0);
    WindowProbe::PressKey(map, "Ctrl+Up");
    const auto zoomed = width();
    EXPECT_GT(zoomed, whole);
    const auto before = where();
    WindowProbe::PressKey(map, "Ctrl+Right");
    // The same scale, each end rounded to its pixel.
    EXPECT_NEAR(width(), zoomed, 2);
    EXPECT_LT(where(), before);
    WindowProbe::PressKey(map, "Ctrl+Down");
    EXPECT_LT(width(), zoomed);
    WindowProbe::PressKey(map, "Ctrl+Home");
    EXPECT_EQ(width(), whole);
}

// The map draws the variation threshold's line where the reference stands over several genomes,
// and none over a single genome, where nothing varies.
TEST_F(TileWindowTest, TheThresholdLineShowsOnlyOverSeveralGenomes)
{
    PTileWindow& window = HandWindow();
    ASSERT_NE(window.GetDesign(), nullptr);
    const auto reds = [&] {
        // The plot of the variation stands between the ruler and the first pool's lane.
        const PWR_CRect lane = window.GetMap().LaneRect(1);
        const PWR_CRect plot(lane.left, lane.top - 6 - PTileMap::kPlotHeight, lane.right, lane.top - 6);
        const std::vector<unsigned> colours = WindowProbe::ColoursIn(window, plot);
        return std::count(colours.begin(), colours.end(), kThresholdColour);
    };
    EXPECT_EQ(reds(), 0);
    responder.AnswerFile(HandDesignOnTwoGenomes());
    window.DoMenuCommand(kOpenTileItem);
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    EXPECT_GT(reds(), 0);
}

// The primers' criteria typed in the window make the panel, are saved with it and come back
// in the fields when it opens again; the report and the table give the free energies at the
// temperature typed.
TEST_F(TileWindowTest, ThePrimersCriteriaTypedMakeThePanelAndAreSavedWithIt)
{
    PTileWindow& window = HandWindow();
    const std::pair<PTileRequestForm::Field, const char*> typed[] = {
        {PTileRequestForm::kTmLowest, "58"},        {PTileRequestForm::kTmHighest, "64"},
        {PTileRequestForm::kShortest, "19"},        {PTileRequestForm::kLongest, "30"},
        {PTileRequestForm::kGcLowest, "35"},        {PTileRequestForm::kGcHighest, "65"},
        {PTileRequestForm::kLongestRun, "4"},       {PTileRequestForm::kStructureMargin, "8"},
        {PTileRequestForm::kEndLowest, "-8"},       {PTileRequestForm::kEndHighest, "-4"},
        {PTileRequestForm::kDimerCelsius, "40"},
    };
    for (const auto& [field, text] : typed) {
        WindowProbe::ClearField(window.GetField(field));
        WindowProbe::Type(window.GetField(field), text);
    }
    ClickRun(window);
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    ASSERT_NE(window.GetDesign(), nullptr);
    const PTilePrimerCriteria& primers = window.GetDesign()->GetRequest().primers;
    EXPECT_EQ(primers.tmLowest, 58);
    EXPECT_EQ(primers.tmHighest, 64);
    EXPECT_EQ(primers.shortest, 19);
    EXPECT_EQ(primers.longest, 30);
    EXPECT_EQ(primers.gcLowest, 35);
    EXPECT_EQ(primers.gcHighest, 65);
    EXPECT_EQ(primers.longestRun, 4);
    EXPECT_EQ(primers.structureMargin, 8);
    EXPECT_EQ(primers.endStabilityLowest, -8);
    EXPECT_EQ(primers.endStabilityHighest, -4);
    EXPECT_EQ(primers.dimerCelsius, 40);
    EXPECT_FALSE(primers.fromSearchCriteria);
    EXPECT_EQ(window.GetSource().GetColumnTitle(PTileTableSource::kFreeEnergyColumn), "dG at 40 \u00B0C");
    EXPECT_EQ(window.GetPools().GetColumnTitle(PTilePoolTable::kDimerColumn), "Worst dimer (kcal/mol at 40 \u00B0C)");

    const std::string saved = folder.PathOf("typed.tile");
    responder.AnswerFile(saved);
    window.DoMenuCommand(kSaveTileAsItem);
    window.DoMenuCommand(kCloseTileItem);
    ASSERT_TRUE(window.IsClosed());
    WindowProbe::Settle();
    PTileWindow& again = OpenPanel(*app->GetPrimerDesignDocument());
    EXPECT_EQ(again.GetField(PTileRequestForm::kTmLowest).GetText(), "60");
    responder.AnswerFile(saved);
    again.DoMenuCommand(kOpenTileItem);
    ASSERT_NE(again.GetDesign(), nullptr);
    for (const auto& [field, text] : typed)
        EXPECT_EQ(again.GetField(field).GetText(), text) << PTileRequestForm::RowOf(field).name;
}

// A criterion the primers' criteria cannot serve with is refused in a box with their own
// message; the values typed stay in their fields and the panel shown stays as it was.
TEST_F(TileWindowTest, AWrongPrimerCriterionIsRefusedAndWhatWasTypedStays)
{
    PTileWindow& window = HandWindow();
    const PTileDesign* shown = window.GetDesign();
    ASSERT_NE(shown, nullptr);
    const auto rows = TableTexts(window);
    const struct {
        PTileRequestForm::Field from;
        const char* fromText;
        PTileRequestForm::Field to;
        const char* toText;
        const char* refusal;
    } cases[] = {
        {PTileRequestForm::kTmLowest, "63", PTileRequestForm::kTmHighest, "60",
         "The primer Tm window 63-60 \u00B0C is inverted."},
        {PTileRequestForm::kShortest, "9", PTileRequestForm::kLongest, "36",
         "The primer lengths 9-36 must lie within 10-60 bases, the shorter first."},
        {PTileRequestForm::kShortest, "18", PTileRequestForm::kLongest, "61",
         "The primer lengths 18-61 must lie within 10-60 bases, the shorter first."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.refusal);
        // The case before left its own fault in; the fields start from the window's values.
        for (const auto& [field, text] :
             {std::pair{PTileRequestForm::kTmLowest, "60"}, std::pair{PTileRequestForm::kTmHighest, "63"},
              std::pair{PTileRequestForm::kShortest, "18"}, std::pair{PTileRequestForm::kLongest, "36"},
              std::pair{each.from, each.fromText}, std::pair{each.to, each.toText}}) {
            WindowProbe::ClearField(window.GetField(field));
            WindowProbe::Type(window.GetField(field), text);
        }
        responder.AnswerPrompt("OK");
        ClickRun(window);
        ASSERT_EQ(PromptTexts(), std::vector<std::string>{each.refusal});
        EXPECT_EQ(window.GetField(each.from).GetText(), each.fromText);
        EXPECT_EQ(window.GetField(each.to).GetText(), each.toText);
        EXPECT_EQ(window.GetDesign(), shown);
        EXPECT_EQ(TableTexts(window), rows);
        TestResponder::Global().Reset();
    }
}

// A design file saved before panels had criteria of their own opens: the summary says its
// primers came from the search criteria, and the free energies say their temperature was not
// saved, in the tables and on paper.
TEST_F(TileWindowTest, AnOldDesignShowsItsPrimersCameFromTheSearchCriteria)
{
    PTileWindow& window = HandWindow();
    const std::string old = folder.PathOf("old.tile");
    TemporaryFolder::WriteAll(old, AsSavedBeforeCriteria(TemporaryFolder::ReadAll(folder.PathOf("hand.tile"))));
    responder.AnswerFile(old);
    window.DoMenuCommand(kOpenTileItem);
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    ASSERT_NE(window.GetDesign(), nullptr);
    EXPECT_TRUE(window.GetDesign()->GetRequest().primers.fromSearchCriteria);
    EXPECT_EQ(window.GetSummary(),
              "2 amplicons in 2 pools cover 100.0 % of the region; 0 gaps; primers from the search criteria.");
    EXPECT_EQ(window.GetSource().GetColumnTitle(PTileTableSource::kFreeEnergyColumn), "dG at ? \u00B0C");
    EXPECT_EQ(window.GetPools().GetColumnTitle(PTilePoolTable::kDimerColumn),
              "Worst dimer (kcal/mol at ? \u00B0C)");
    // The fields hold the criteria a new run takes.
    EXPECT_EQ(window.GetField(PTileRequestForm::kTmLowest).GetText(), "60");
    EXPECT_EQ(window.GetField(PTileRequestForm::kTmHighest).GetText(), "63");
    if (xvt_print_has_printer())
        return;
    const std::string words = PdfWords(PdfText(Printed(window)));
    for (const char* expected :
         {"Primers: from the search criteria.", "Pool 1's worst dimer: none.", "dG at ? \u00B0C"})
        EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << words;
}

// The pools' report of a panel made by hand, its figures worked out by hand above: in the
// window's table, and on paper a line a pool. The degenerate primer shows a dash for its Tm.
TEST_F(TileWindowTest, ThePoolsReportGivesEachPoolsFigures)
{
    TemporaryFolder::WriteAll(folder.PathOf("poolref.fa"), ">poolref\n" + PoolLetters() + "\n");
    std::string error;
    ASSERT_TRUE(PTileDesignFile::Write(folder.PathOf("pools.tile"), PoolDesign(), folder.PathOf("poolref.fa"), error))
        << error;
    PPrimerDesignDocument* design = OpenDesignOn(FixtureFolder(), {"pvtr12.gb"});
    ASSERT_NE(design, nullptr);
    PTileWindow& window = OpenPanel(*design);
    responder.AnswerFile(folder.PathOf("pools.tile"));
    window.DoMenuCommand(kOpenTileItem);
    ASSERT_TRUE(responder.GetPrompts().empty()) << responder.GetPrompts()[0].text;
    std::vector<std::vector<std::string>> pools;
    for (int row = 0; row < window.GetPools().GetNumRows(); ++row) {
        std::vector<std::string>& cells = pools.emplace_back();
        for (int column = 0; column < PTilePoolTable::kColumns; ++column)
            cells.push_back(window.GetPoolTable().GetShownText(row, column));
    }
    EXPECT_EQ(pools, (std::vector<std::vector<std::string>>{
                         {"1", "2", "60.2\u201362.4", "2.2", "20\u201324", "-9.3", "pools_1_LEFT with pools_3_RIGHT"},
                         {"2", "1", "61.0\u201361.0", "0.0", "20\u201322", "none", ""}}));
    EXPECT_EQ(window.GetPools().GetColumnTitle(PTilePoolTable::kDimerColumn), "Worst dimer (kcal/mol at 37 \u00B0C)");
    const std::optional<int> degenerate = window.GetSource().RowOfPrimer(2);
    ASSERT_TRUE(degenerate);
    EXPECT_EQ(window.GetTable().GetShownText(*degenerate, PTileTableSource::kTmColumn), "\u2013");
    if (xvt_print_has_printer())
        return;
    const std::string words = PdfWords(PdfText(Printed(window)));
    for (const std::string expected :
         {"Pool 1: 2 amplicons; primer Tm 60.2\u201362.4 \u00B0C (spread 2.2 \u00B0C); lengths 20\u201324 bases. "
          "Pool 1's worst dimer: -9.3 kcal/mol at 37 \u00B0C, pools_1_LEFT with pools_3_RIGHT.",
          "Pool 2: 1 amplicon; primer Tm 61.0\u201361.0 \u00B0C (spread 0.0 \u00B0C); lengths 20\u201322 bases. "
          "Pool 2's worst dimer: none."})
        EXPECT_NE(words.find(expected), std::string::npos) << expected << "\n" << words;
}

} // namespace
