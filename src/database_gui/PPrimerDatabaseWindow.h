#pragma once
// The "Primer Database" window: the primers of one database as a grid, the design's current
// pair below it, a tool bar with the database's name, and the commands that add, edit, delete,
// copy and print primers, add, delete, rename and switch databases, and move primers between
// the database and the primer design, and export the database shown as a table or FASTA.

#include "platform/classlib/PWR_PCWindow.h"
#include "primer/PCPrimer.h"
#include "widgets/PExportFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PDatabaseListWindow;
class PMarkGrid;
class PPrimerDatabaseDoc;
class PPrimerDatabaseDocument;
class PPrimerDatabaseGrid;
class PPrimerDatabaseHost;
class PPrimerDatabasePanel;
class PWR_CMenuButton;
class PWR_CStatusBar;
class PWR_CToolBar;
class PWR_CVariableGrid;
class PWR_NLineText;

class PPrimerDatabaseWindow : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 18;
    static constexpr long kHintField = 1000;
    // Room for the tool bar's buttons in one row.
    static constexpr int kWidth = 660;
    // The most primers one order form takes.
    static constexpr std::size_t kMaxOrder = 12;

    explicit PPrimerDatabaseWindow(PPrimerDatabaseDocument& document);
    ~PPrimerDatabaseWindow() override;

    PPrimerDatabaseDoc& GetDoc() const;
    PPrimerDatabaseHost& GetHost() const;
    PPrimerDatabaseGrid* GetPrimerGrid() const { return primerGrid; }
    PMarkGrid* GetPairGrid() const { return pairGrid; }
    PWR_NLineText* GetNameField() const { return nameField; }
    PDatabaseListWindow* GetDatabaseList() const { return databaseList; }
    PWR_CStatusBar* GetStatus() const { return statusBar; }
    PWR_CMenuButton* GetExportButton() const { return exportButton; }
    PWR_CToolBar* GetToolBar() const { return toolBar; }
    // The primers chosen by the last New Form or Open Form, in the form's order; none before
    // the first, or when too many were chosen.
    const std::optional<std::vector<PCPrimer>>& GetOrderList() const { return orderList; }

    // Closes the database list when it is open.
    void CloseDatabaseList();
    // Makes a copy of the list's database at the position the working copy and shows it.
    void ShowDatabase(std::size_t index);
    // The save prompt for the working copy: at once, or (deferred) only recording the answer
    // for the caller; false when the user cancelled.
    bool AskSaveDatabase(bool deferred);

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoKey(const PWR_CKey& key) override;
    void MouseDown(const PWR_CPoint& point, short button, bool shift, bool control) override;
    void DoPrintDraw(const PWR_CRect& clip) override;
    void UpdateMenus() override;
    void Close() override;

private:
    // Clears the document's record of this window.
    void ReleaseDocument();
    void BuildToolBar();
    PWR_CMenuButton* AddToolButton(PWR_CSubview* holder, UNITS x, UNITS y, long item, long image,
                                   const std::string& hint);
    void BuildPrimerPanel();
    void BuildPairPanel();
    void ShowPrimerCount();
    void UpdateStates();
    void UpdateExportState();
    void FillPairGrid(const std::vector<PCPrimer>& primers);
    bool HasSinglePrimerSelected(const char* refusal) const;
    // The selected rows; none, after a note saying why, when the database is empty or none is.
    std::vector<long> SelectedPrimerRows(const char* noneSelected) const;

    void Save();
    void Print();
    void AddPrimer();
    void EditPrimer();
    void DeletePrimers();
    void CopyPrimers();
    void AddDatabase();
    void DeleteDatabase();
    // New Form or Open Form with the selected primers.
    void Order(bool openForm);
    void ExportSelected();
    void ExportMarked();
    // File > Export Database: the database shown, as a table or FASTA.
    void ExportDatabase(PExportFile::Kind kind) const;
    void Import();
    void ToggleDatabaseList();
    void SwitchDatabase();
    void RenameFromField();
    void TakeNameQuietly();
    void DrawDatabaseReport();

    PPrimerDatabaseDocument& document;
    PDatabaseListWindow* databaseList = nullptr;
    PWR_CToolBar* toolBar = nullptr;
    PWR_CStatusBar* statusBar = nullptr;
    PWR_NLineText* nameField = nullptr;
    PWR_CMenuButton* saveButton = nullptr;
    PWR_CMenuButton* importButton = nullptr;
    PWR_CMenuButton* exportButton = nullptr;
    PPrimerDatabasePanel* upperPanel = nullptr;
    PPrimerDatabaseGrid* primerGrid = nullptr;
    PMarkGrid* pairGrid = nullptr;
    std::vector<PCPrimer> pairPrimers;
    std::optional<std::vector<PCPrimer>> orderList;
    bool renaming = false;
};
