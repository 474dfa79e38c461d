#pragma once
// The Tiling Panel window of a design document: the criteria of a panel of overlapping
// amplicons over a reference or an aligned set of genomes (region, amplicon length and spread,
// overlap, pools, variation threshold, degeneracy, dimer threshold, the primers' own criteria,
// background), Run with progress and Cancel, a map of the reference with the amplicons in a lane
// for each pool, the gaps and the variation, a table of the primers and gaps and a table of the
// pools (Tm range, lengths, worst dimer at its temperature). A primer clicked in the table or on the map is shown in both; Edit
// Primer opens it in the Edit Primer window when the reference is the design's sequence. File
// saves and opens the design and exports the primer BED, the amplicon BED, the primer table,
// the amplicon FASTA and a pool's order form; File > Print prints the criteria, the pools, the
// map and the table. What is shown is the last finished run's copy; a cancelled run keeps what was shown
// before. Closed by the user, or with its design when the program quits or the sequence
// changes, with a run panel not saved, it asks first. At most one is open; the design document
// records it.
#include "panel/PTileExport.h"
#include "panel_gui/PTilePoolTable.h"
#include "panel_gui/PTileRequestForm.h"
#include "panel_gui/PTileTableSource.h"
#include "primer_gui/PDependentWindow.h"
#include "widgets/PExportFile.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PProgressSink;
class PPrimerDesignDocument;
class PTileDesign;
class PTileMap;
class PTileReference;
class PWR_CTable;
class PWR_CText;
class PWR_NCheckBox;
class PWR_NLineText;

class PTileWindow : public PDependentWindow {
public:
    static constexpr const char* kTitle = "Tiling Panel";
    static constexpr const char* kCancelledText = "The run was cancelled: the panel shown is the one before it.";

    // The reference field offers the file given (the current sequence's) when there is one.
    PTileWindow(PPrimerDesignDocument& document, PProgressSink& progress, const std::string& offeredReference);
    ~PTileWindow() override;

    void Run();
    // Reads a saved design and its reference; false, after a message, when it could not.
    bool OpenDesign(const std::string& path);
    // Writes the shown design; false, after a message, when it could not.
    bool SaveDesign(const std::string& path);
    void ChoosePrimer(std::size_t primer);
    // Edit Primer on the chosen primer's pair, the chosen one in front.
    void EditChosenPrimer();

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long item, bool shift = false, bool control = false) override;
    void DoKey(const PWR_CKey& key) override;
    void DoPrintDraw(const PWR_CRect& clip) override;
    void DoUpdateModel(long controllerId, long updateCode, const PWR_CModel* model) override;
    // A panel run and not saved is asked about: Save keeps the window open where the save does
    // not happen, Cancel keeps it open.
    bool MayClose() override;
    // Before the window closes, by the user or with its design: a panel run and not saved asks
    // Save, Discard or Cancel, and Save asks where. False for Cancel, the save box's included;
    // the answer waits for SaveAnswered, and the next question forgets it.
    bool AskToSave();
    // Writes the panel where the user answered Save; false when that failed.
    bool SaveAnswered();
    void UpdateMenus() override;

    PWR_NLineText& GetReferenceField() const { return *referenceField; }
    PWR_NLineText& GetField(PTileRequestForm::Field field) const { return *fields[field]; }
    PWR_CTable& GetTable() const { return *table; }
    PTileMap& GetMap() const { return *map; }
    const PTileTableSource& GetSource() const { return source; }
    PWR_CTable& GetPoolTable() const { return *poolTable; }
    const PTilePoolTable& GetPools() const { return pools; }
    std::string GetStatus() const;
    std::string GetSummary() const;
    // The shown design; none before a run.
    const PTileDesign* GetDesign() const { return design.get(); }
    const std::string& GetDesignPath() const { return designPath; }

private:
    // The amplicons, coverage and gaps, and where the primers came from for a design saved
    // before panels had criteria of their own.
    std::string CoverageSummary() const;
    // The lines the printed report opens with: the reference, the criteria, the summary and the
    // pools' report.
    std::vector<std::string> ReportHeading() const;
    void Print();
    void DrawReport();
    void BuildReferenceRow(const std::string& offered);
    void BuildFields();
    void BuildBackgroundRow();
    void BuildMapAndTable();
    void ShowRequest(const PTileRequest& request);
    // The request the fields ask for, on the last search criteria; none, after a message.
    std::optional<PTileRequest> GatherRequest() const;
    void ShowDesign(std::shared_ptr<const PTileDesign> shown, std::shared_ptr<const PTileReference> shownReference,
              std::string shownReferencePath);
    void ChooseFile(PWR_NLineText& field, const char* prompt);
    void ChooseRow();
    void OpenDesign();
    // False where the user cancelled or the save failed.
    bool SaveDesignAs();
    // The file the save box chose; none when it was cancelled or nothing is shown.
    std::optional<std::string> ChooseSavePath() const;
    void Export(PExportFile::Kind kind, PTileExport::File file, const std::function<void(std::ostream&)>& write);
    void ExportOrderForm();
    std::optional<int> ChoosePool();

    PPrimerDesignDocument& owner;
    PProgressSink& progress;
    PTileTableSource source;
    PTilePoolTable pools;
    // The last run or opened design, with the reference it was made on.
    std::shared_ptr<const PTileDesign> design;
    std::shared_ptr<const PTileReference> reference;
    std::string referencePath;
    std::string designPath;
    // Where AskToSave was told to save.
    std::optional<std::string> answeredPath;
    PWR_NLineText* referenceField = nullptr;
    PWR_NLineText* recordField = nullptr;
    PWR_NLineText* fields[PTileRequestForm::kFieldCount] = {};
    PWR_NLineText* backgroundField = nullptr;
    PWR_NCheckBox* rateDownBox = nullptr;
    PWR_CText* modelLine = nullptr;
    PTileMap* map = nullptr;
    PWR_CTable* table = nullptr;
    PWR_CTable* poolTable = nullptr;
    PWR_CText* summaryLine = nullptr;
    PWR_CText* statusLine = nullptr;
};
