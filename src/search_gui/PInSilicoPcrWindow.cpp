#include "search_gui/PInSilicoPcrWindow.h"

#include "background/PLoadedBackground.h"
#include "background/POffTargetFinder.h"
#include "background/PProductFasta.h"
#include "background/PProductTable.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "platform/classlib/PWR_CTable.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/toolkit/xvt_dm.h"
#include "platform/toolkit/xvt_dwin.h"
#include "print/PWR_CPrintMgr.h"
#include "print/PWR_CViewPrinter.h"
#include "search_gui/PPcrPrimerField.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "store/PProgressSink.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"
#include "widgets/PExportFile.h"
#include "widgets/PPrintPage.h"
#include "widgets/PReportDialog.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace {

constexpr const char* kExportName = "products";
constexpr int kInSilicoPcrWidth = 700;
constexpr int kInSilicoPcrHeight = 480;
constexpr UNITS kFieldLeft = 190;
constexpr UNITS kRight = kInSilicoPcrWidth - 10;
// Room is left for the row numbers and the scroll bar of a long list.
constexpr int kColumnWidths[PProductTable::kColumnCount] = {166, 80, 80, 60, 70, 87, 87};
// The printed table's columns, in mean letter widths from the margin.
constexpr double kPrintedColumns[PProductTable::kColumnCount] = {0, 24, 33, 42, 49, 57, 66};

struct LimitRow {
    const char* label;
    const char* name;  // in the refusal
    long lowest;
    long highest;
};
constexpr LimitRow kLimitRows[PInSilicoPcrWindow::kLimitCount] = {
    {"Longest product:", "The longest product", 1, 1000000000},
    {"Mismatches a primer:", "The mismatches a primer", 0, POffTargetFinder::kMaxPrimerLength},
    {"Exact 3' bases:", "The exact 3' bases", 0, POffTargetFinder::kMaxPrimerLength},
};

std::optional<long> WholeIn(const std::string& text, long lowest, long highest)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

PInSilicoPcrWindow::PInSilicoPcrWindow(PPrimerDesignDocument& document, PProgressSink& progressSink)
    : PDependentWindow(&document, MakeScreenRect(kInSilicoPcrWidth, kInSilicoPcrHeight), "In-silico PCR", WSF_CLOSE | WSF_SIZE, W_DOC,
                       CommandIds::kInSilicoPcrMenuBar),
      owner(document),
      progress(progressSink)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    BuildPrimerFields();
    BuildFileList();
    BuildLimits();
    BuildTable();
    UpdateMenus();
    forwardField->SetKeyFocus();
    DrawNow();
}

PInSilicoPcrWindow::~PInSilicoPcrWindow()
{
    if (table != nullptr)
        table->SetSource(nullptr);
}

void PInSilicoPcrWindow::BuildPrimerFields()
{
    new PWR_CText(this, PWR_CPoint(10, 14), "Forward primer (5'-3'):");
    forwardField = new PPcrPrimerField(this, PWR_CRect(kFieldLeft, 10, kRight, 34), "");
    new PWR_CText(this, PWR_CPoint(10, 46), "Reverse primer (5'-3'):");
    reverseField = new PPcrPrimerField(this, PWR_CRect(kFieldLeft, 42, kRight, 66), "");
}

void PInSilicoPcrWindow::BuildFileList()
{
    new PWR_CText(this, PWR_CPoint(10, 78), "Background files:");
    fileList = new PWR_NListBox(this, PWR_CRect(kFieldLeft, 74, kRight - 100, 144), true);
    for (const std::string& file : owner.GetPcrBackground().files)
        fileList->Add(file);
    new PWR_CButton(this, PWR_CRect(kRight - 90, 74, kRight, 100), "Add...", CommandIds::kAddFilesCommand);
    new PWR_CButton(this, PWR_CRect(kRight - 90, 108, kRight, 134), "Remove", CommandIds::kRemoveFilesCommand);
}

void PInSilicoPcrWindow::BuildLimits()
{
    const POffTargetSettings& offered = owner.GetPcrBackground();
    const std::string defaults[kLimitCount] = {std::to_string(offered.maxProductLength),
                                               std::to_string(offered.maxMismatches),
                                               std::to_string(offered.threePrimeExact)};
    constexpr UNITS kLabels[kLimitCount] = {10, 220, 420};
    constexpr UNITS kFields[kLimitCount] = {130, 365, 530};
    constexpr UNITS kFieldWidths[kLimitCount] = {80, 40, 40};
    for (int limit = 0; limit < kLimitCount; ++limit) {
        new PWR_CText(this, PWR_CPoint(kLabels[limit], 160), kLimitRows[limit].label);
        limitFields[limit] = new PWR_NLineText(
            this, PWR_CRect(kFields[limit], 156, kFields[limit] + kFieldWidths[limit], 180), defaults[limit], 10);
    }
    new PWR_CButton(this, PWR_CRect(kRight - 90, 154, kRight, 182), "Run", CommandIds::kRunPcrCommand);
}

void PInSilicoPcrWindow::BuildTable()
{
    table = new PWR_CTable(this, PWR_CRect(10, 192, kRight, kInSilicoPcrHeight - 34));
    table->SetGlue(ALLSTICKY);
    table->SetEnvironment(PCGlobalUser::Current().GetEnvironment(1));
    table->SetSource(&source);
    for (int column = 0; column < PProductTable::kColumnCount; ++column)
        table->SetColWidth(column, kColumnWidths[column]);
    statusLine = new PWR_CText(this, PWR_CPoint(10, kInSilicoPcrHeight - 26), "Type the primers, add background files, and Run.");
    statusLine->SetGlue(LEFTSTICKY | BOTTOMSTICKY);
}

void PInSilicoPcrWindow::SetPrimers(const std::string& forward, const std::string& reverse)
{
    forwardField->SetText(forward);
    reverseField->SetText(reverse);
}

PWR_NLineText& PInSilicoPcrWindow::GetPrimerField(bool forward) const
{
    return forward ? *forwardField : *reverseField;
}

std::string PInSilicoPcrWindow::GetStatus() const
{
    return statusLine->GetText();
}

void PInSilicoPcrWindow::DoCommand(long command, void* data)
{
    switch (command) {
    case CommandIds::kRunPcrCommand: Run(); return;
    case CommandIds::kAddFilesCommand: AddFile(); return;
    case CommandIds::kRemoveFilesCommand: RemoveFiles(); return;
    default: PDependentWindow::DoCommand(command, data);
    }
}

void PInSilicoPcrWindow::DoMenuCommand(long item, bool shift, bool control)
{
    switch (item) {
    case CommandIds::kPrintItem: Print(); return;
    case CommandIds::kExportProductsFastaItem: ExportFasta(); return;
    case CommandIds::kExportProductsTsvItem: ExportTable(); return;
    case CommandIds::kClosePcrItem: Close(); return;
    default: PDependentWindow::DoMenuCommand(item, shift, control);
    }
}

void PInSilicoPcrWindow::DoKey(const PWR_CKey& key)
{
    if (key.GetVirtualKey() == K_ENTER)
        Run();
    else if (key.GetVirtualKey() == K_ESC)
        Close();
    else
        PDependentWindow::DoKey(key);
}

// Print and the exports work on a run's products.
void PInSilicoPcrWindow::UpdateMenus()
{
    if (PWR_CMenuBar* menus = GetMenuBar()) {
        for (const long item :
             {CommandIds::kPrintItem, CommandIds::kExportProductsFastaItem, CommandIds::kExportProductsTsvItem})
            menus->SetEnabled(item, shownRun.has_value());
        menus->DoUpdate();
    }
    PDependentWindow::UpdateMenus();
}

void PInSilicoPcrWindow::AddFile()
{
    FILE_SPEC chosen;
    const std::vector<std::string> files = owner.GetPcrBackground().files;
    chosen.dir.path = files.empty() ? std::string() : std::filesystem::path(files.back()).parent_path().string();
    if (xvt_dm_post_file_open(&chosen, "Background file:") != FL_OK)
        return;
    const std::string path = (std::filesystem::path(chosen.dir.path) / chosen.name).string();
    if (std::find(files.begin(), files.end(), path) != files.end())
        return;
    fileList->Add(path);
    KeepFileList();
}

void PInSilicoPcrWindow::RemoveFiles()
{
    std::vector<int> chosen = fileList->GetSelectedPositions();
    std::sort(chosen.rbegin(), chosen.rend());
    for (const int position : chosen)
        fileList->Remove(position);
    KeepFileList();
}

void PInSilicoPcrWindow::KeepFileList()
{
    POffTargetSettings kept = owner.GetPcrBackground();
    kept.files.clear();
    for (int position = 0; position < fileList->GetCount(); ++position)
        kept.files.push_back(fileList->GetItem(position));
    owner.SetPcrBackground(std::move(kept));
}

std::optional<PPcrReport::Run> PInSilicoPcrWindow::GatherRun() const
{
    PPcrReport::Run run;
    run.forward = forwardField->GetText();
    run.reverse = reverseField->GetText();
    if (!POffTargetFinder::IsSearchable(run.forward) || !POffTargetFinder::IsSearchable(run.reverse)) {
        xvt_dm_post_note("Type both primers, 5' to 3', in A, C, G and T, at most %d bases each.",
                         POffTargetFinder::kMaxPrimerLength);
        return std::nullopt;
    }
    long values[kLimitCount] = {};
    for (int limit = 0; limit < kLimitCount; ++limit) {
        const LimitRow& row = kLimitRows[limit];
        const std::optional<long> value = WholeIn(limitFields[limit]->GetText(), row.lowest, row.highest);
        if (!value) {
            xvt_dm_post_note("%s must be a whole number from %ld to %ld.", row.name, row.lowest, row.highest);
            return std::nullopt;
        }
        values[limit] = *value;
    }
    run.limits.maxProductLength = static_cast<std::uint64_t>(values[kLongestProduct]);
    run.limits.maxMismatches = static_cast<int>(values[kMismatches]);
    run.limits.threePrimeExact = static_cast<int>(values[kExactEnd]);
    for (int position = 0; position < fileList->GetCount(); ++position)
        run.files.push_back(fileList->GetItem(position));
    if (run.files.empty()) {
        xvt_dm_post_note("Add a background file first: a FASTA or GenBank file of the sequences to search.");
        return std::nullopt;
    }
    return run;
}

// A refused background leaves the listed run as it was; a cancelled run lists nothing, so that
// no earlier run's products stand as if they were this one's.
void PInSilicoPcrWindow::Run()
{
    const std::optional<PPcrReport::Run> run = GatherRun();
    if (!run)
        return;
    const std::vector<std::filesystem::path> paths(run->files.begin(), run->files.end());
    PLoadedBackground::Loaded loaded = PLoadedBackground::Shared().Obtain(paths, progress);
    if (loaded.outcome == PBackgroundCache::Outcome::kCancelled) {
        ShowCancelled();
        return;
    }
    if (loaded.index == nullptr) {
        xvt_dm_post_error("%s", loaded.message.c_str());
        return;
    }
    std::unique_ptr<PProgressMeter> meter = progress.Open("In-silico PCR", "Finding the products…", true);
    std::optional<std::vector<std::vector<POffTargetProduct>>> found =
        POffTargetFinder(*loaded.index, run->limits).FindAll({{run->forward, run->reverse}}, *meter);
    meter.reset();
    if (!found) {
        ShowCancelled();
        return;
    }
    ShowProducts(*run, std::move(loaded.index), std::move(found->front()));
}

void PInSilicoPcrWindow::ShowCancelled()
{
    shownRun.reset();
    shownIndex.reset();
    statusLine->SetText(kCancelledText);
    source.SetProducts({});
    table->Refresh();
    UpdateMenus();
}

void PInSilicoPcrWindow::ShowProducts(const PPcrReport::Run& run, std::shared_ptr<const PBackgroundIndex> index,
                                      std::vector<POffTargetProduct> products)
{
    shownRun = run;
    shownIndex = std::move(index);
    owner.SetOffTargetBackground({shownIndex, run.limits, run.files});
    KeepLimits(run.limits);
    statusLine->SetText(PPcrReport::CountText(products.size()));
    source.SetProducts(std::move(products));
    table->Refresh();
    UpdateMenus();
}

void PInSilicoPcrWindow::KeepLimits(const POffTargetLimits& limits)
{
    POffTargetSettings kept = owner.GetPcrBackground();
    kept.maxProductLength = static_cast<int32_t>(limits.maxProductLength);
    kept.maxMismatches = limits.maxMismatches;
    kept.threePrimeExact = limits.threePrimeExact;
    owner.SetPcrBackground(std::move(kept));
}

void PInSilicoPcrWindow::ExportFasta() const
{
    if (!shownRun || shownIndex == nullptr)
        return;
    PExportFile::Save(PExportFile::Kind::kFasta, owner.GetDoc().GetSourceName(), kExportName, [this](std::ostream& out) {
        PProductFasta::Write(out, *shownIndex, source.GetProducts());
    });
}

void PInSilicoPcrWindow::ExportTable() const
{
    if (!shownRun)
        return;
    PExportFile::Save(PExportFile::Kind::kTsv, owner.GetDoc().GetSourceName(), kExportName, [this](std::ostream& out) {
        PTableWriter writer(out, PExportFile::FormOf(PExportFile::Kind::kTsv), PProductTable::Columns());
        writer.WriteHeaderIfNone();
        PProductTable::Write(writer, source.GetProducts());
    });
}

// The printed report ----------------------------------------------------------------------

void PInSilicoPcrWindow::Print()
{
    if (shownRun)
        PWR_CViewPrinter::PrintAfterPageSetUp(*this, GetTitle());
}

void PInSilicoPcrWindow::DoPrintDraw(const PWR_CRect&)
{
    PPrintPage::DrawInPrinterUnits([this] { DrawReport(); });
}

void PInSilicoPcrWindow::DrawReport()
{
    WINDOW port = GetXVTWindow();
    PWR_CPrintMgr* manager = PWR_CGlobalClassLib::GetPrintMgr();
    if (port == nullptr || manager == nullptr || !shownRun)
        return;
    const PPrintPage page = PPrintPage::Query();
    const long margin = page.Margin();
    const long step = page.Step();
    xvt_dwin_set_font(port, PReportDialog::TitleFont());
    const long titleHeight = PReportDialog::LineHeight(port);
    PReportDialog::DrawText(port, (page.width - xvt_dwin_get_text_width(port, GetTitle())) / 2, step + titleHeight,
                            GetTitle());
    xvt_dwin_set_font(port, PReportDialog::BoldHelvetica());
    const long line = PReportDialog::LineHeight(port);
    const double letter = PReportDialog::LetterWidth(port);
    const long top = step + 2 * titleHeight + line;
    const auto linesPerPage = static_cast<std::size_t>(std::max(1L, (page.height - top - step) / line));
    const std::vector<POffTargetProduct>& products = source.GetProducts();
    const PPcrReport report(*shownRun, products.size(), linesPerPage);
    const auto number = static_cast<std::size_t>(std::max(0L, manager->GetPgNum()));
    const PPcrReport::Page part = report.PageAt(number);
    long y = top;
    if (part.heading) {
        for (const std::string& text : report.Heading()) {
            PReportDialog::DrawText(port, margin, y, text);
            y += line;
        }
        y += line;
    }
    const auto drawRow = [&](const std::vector<std::string>& cells) {
        for (std::size_t column = 0; column < cells.size(); ++column)
            PReportDialog::DrawText(port, margin + static_cast<long>(kPrintedColumns[column] * letter), y, cells[column]);
        y += line;
    };
    drawRow(PProductTable::Titles());
    for (std::size_t row = part.firstRow; row < part.firstRow + part.rowCount; ++row)
        drawRow(PProductTable::Texts(products[row]));
    if (number + 1 < report.PageCount())
        manager->SetLastPg(static_cast<long>(number) + 1);
}
