#pragma once
// The "Synthesis Order Form" window: a title, the shipping and billing blocks, a table with a
// row for each ordered oligonucleotide, and the special instructions. The fields outside the
// table are the form's file; the table is built from the ordered primers and serves the
// printout. Each field takes only what it may hold, from the keyboard and the clipboard.
// File > Export for Ordering writes the table as the plain CSV of name, sequence, scale and
// purification that suppliers' bulk-order pages take.

#include "database/POrderFormFile.h"
#include "database/POrderFormInput.h"
#include "database/POrderFormLayout.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <array>
#include <map>
#include <vector>

class PCPrimer;
class POrderFormDocument;
class PWR_CText;
class PWR_CVariableGrid;
class PWR_NTextEdit;

class POrderFormWindow : public PWR_PCWindow {
public:
    explicit POrderFormWindow(POrderFormDocument& document);

    // The eleven texts of the form's file, in file order.
    POrderFormFile::Texts GetTexts() const;
    void SetTexts(const POrderFormFile::Texts& texts);
    PWR_CView* GetField(POrderFormFile::Field field) const { return fields[field]; }
    PWR_CVariableGrid* GetTable() const { return table; }
    // The table's rows as the printout shows them.
    std::vector<POrderFormLayout::Row> GetRows() const;

    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoKey(const PWR_CKey& key) override;
    void DoPrintDraw(const PWR_CRect& clip) override;
    void Close() override;

private:
    // Clears the document's record of this window.
    void ReleaseDocument();
    struct RowCells {
        PWR_CText* index;
        PWR_CView* name;
        PWR_NTextEdit* sequence;
        PWR_CText* length;
        PWR_CView* purification;
        PWR_CView* scale;
        PWR_CView* modifications[2];
    };

    PWR_CView* AddField(PWR_CSubview* holder, const PWR_CRect& region, POrderFormFile::Field field);
    void BuildBlock(PWR_CSubview* panel, UNITS left, bool billing);
    void BuildTable(PWR_CSubview* panel);
    void AddRow(int row, const PCPrimer& primer);
    PWR_CView* AddCellField(PWR_CSubview* holder, const PWR_CRect& region, const std::string& text, int limit,
                            POrderFormInput::Kind kind);
    void UpdateLength(const PWR_CView* sequence);
    void CopyOrCut(PWR_CView& field, bool cut);
    void Paste(PWR_CView& field);
    // A form field, not a table cell.
    bool IsFormField(const PWR_CView* view) const;
    void Print();
    void ExportForOrdering() const;
    void DrawOrderForm();

    POrderFormDocument& document;
    PWR_CEnvironment fieldEnvironment;
    std::array<PWR_CView*, POrderFormFile::kFieldCount> fields{};
    std::map<const PWR_CView*, POrderFormInput::Kind> kinds;
    PWR_CVariableGrid* table = nullptr;
    std::vector<RowCells> rows;
};
