#pragma once
// A window that shows each shape view, the feedback overlay, a table with coloured and
// two-line rows, latched indicator buttons, an owner-drawn panel and the newer pictures; the
// demo test checks its layout and the demo program shows it on a real screen.
#include "platform/classlib/PWR_CTableSource.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <string>
#include <vector>

class PWR_CButton;
class PWR_CTable;

class DemoWindow : public PWR_PCWindow {
public:
    static constexpr long kIndicatorCommand = 264;
    static constexpr long kPanelDrawn = 257;

    DemoWindow();
    ~DemoWindow() override;
    void DoCommand(long command, void* data) override;

    PWR_CTable* GetTable() const { return table; }
    const std::vector<PWR_CButton*>& GetIndicators() const { return indicators; }
    int GetPanelDraws() const { return panelDraws; }

private:
    class Primers : public PWR_CTableSource {
    public:
        int GetNumRows() const override { return static_cast<int>(rows.size()); }
        int GetNumCols() const override { return 3; }
        std::string GetCellText(int row, int column) const override;
        std::string GetColumnTitle(int column) const override;
        std::vector<std::vector<std::string>> rows;
    };

    void BuildShapes();
    void BuildTable();
    void BuildIndicators();
    void BuildPictures();
    void ShowFeedback();

    Primers primers;
    PWR_CTable* table = nullptr;
    std::vector<PWR_CButton*> indicators;
    int panelDraws = 0;
};
