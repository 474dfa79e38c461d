#pragma once
// The "In-silico PCR" window: two primers, 5' to 3', against background files, within the
// product length and mismatch limits. Run (or Enter) loads the background's index, with a
// progress window and Cancel, and lists every product the pair makes (a cancelled run lists
// none and says so); File prints the run, exports the products as FASTA and the table as TSV.
// What is listed, printed and exported is the last run's copy, whatever is typed since. At most one is open; the design document
// records it and closes it with its other windows.
#include "background/PBackgroundIndex.h"
#include "background/PPcrReport.h"
#include "primer_gui/PDependentWindow.h"
#include "search_gui/PProductTableSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PPcrPrimerField;
class PPrimerDesignDocument;
class PProgressSink;
class PWR_CTable;
class PWR_CText;
class PWR_NLineText;
class PWR_NListBox;

class PInSilicoPcrWindow : public PDependentWindow {
public:
    static constexpr const char* kCancelledText = "The run was cancelled: no products are listed.";

    // The limit fields, in the order they stand.
    enum Limit { kLongestProduct, kMismatches, kExactEnd, kLimitCount };

    PInSilicoPcrWindow(PPrimerDesignDocument& document, PProgressSink& progress);
    ~PInSilicoPcrWindow() override;

    // The primers, 5' to 3', in place of what the fields hold.
    void SetPrimers(const std::string& forward, const std::string& reverse);
    void Run();

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long item, bool shift = false, bool control = false) override;
    void DoKey(const PWR_CKey& key) override;
    void DoPrintDraw(const PWR_CRect& clip) override;
    void UpdateMenus() override;

    PWR_NLineText& GetPrimerField(bool forward) const;
    PWR_NLineText& GetLimitField(Limit limit) const { return *limitFields[limit]; }
    PWR_NListBox& GetFileList() const { return *fileList; }
    PWR_CTable& GetTable() const { return *table; }
    std::string GetStatus() const;
    const std::vector<POffTargetProduct>& GetProducts() const { return source.GetProducts(); }

private:
    void BuildPrimerFields();
    void BuildFileList();
    void BuildLimits();
    void BuildTable();
    void AddFile();
    void RemoveFiles();
    // The files and the limits of a run are offered the next time the window opens.
    void KeepFileList();
    void KeepLimits(const POffTargetLimits& limits);
    // The run the fields ask for; none, after a message, when a field holds something unusable.
    std::optional<PPcrReport::Run> GatherRun() const;
    void ShowCancelled();
    void ShowProducts(const PPcrReport::Run& run, std::shared_ptr<const PBackgroundIndex> index,
                      std::vector<POffTargetProduct> products);
    void ExportFasta() const;
    void ExportTable() const;
    void Print();
    void DrawReport();

    PPrimerDesignDocument& owner;
    PProgressSink& progress;
    PProductTableSource source;
    // The last run, and the index its products were found in.
    std::optional<PPcrReport::Run> shownRun;
    std::shared_ptr<const PBackgroundIndex> shownIndex;
    PPcrPrimerField* forwardField = nullptr;
    PPcrPrimerField* reverseField = nullptr;
    PWR_NListBox* fileList = nullptr;
    PWR_NLineText* limitFields[kLimitCount] = {};
    PWR_CTable* table = nullptr;
    PWR_CText* statusLine = nullptr;
};
