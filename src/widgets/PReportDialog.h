#pragma once
// A dialog that prints a report: OK runs the page set-up, prints every page the report asks for
// and closes the dialog; Cancel closes it; Enter is OK. Each page is drawn in printer units by
// the dialog's DrawPage, which asks for the next page while content remains.
#include "platform/classlib/PWR_CFont.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <string>

class PWR_CPrintMgr;

class PReportDialog : public PWR_PCWindow {
public:
    using PWR_PCWindow::PWR_PCWindow;

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;
    void DoPrintDraw(const PWR_CRect& clip) override;
    // Draws the page that the print manager is printing.
    void DrawReport();

    // The drawing helpers of the reports, in the port's units.
    static PWR_CFont BoldHelvetica();
    // Bold Helvetica a fifth larger.
    static PWR_CFont TitleFont();
    static long LineHeight(WINDOW port);
    // The mean width of a letter of the port's font.
    static double LetterWidth(WINDOW port);
    static void DrawText(WINDOW port, long x, long y, const std::string& text);
    static void DrawLine(WINDOW port, long x1, long y1, long x2, long y2);

protected:
    // The printer's page in printer units, and which page of the report it is (from 0).
    struct Page {
        WINDOW port = nullptr;
        PWR_CPrintMgr* manager = nullptr;
        long number = 0;
        long width = 0;
        long height = 0;
        long margin = 0;
        long step = 0;

        // Asks the print manager for the page after this one.
        void AskForNext() const;
    };

    // Printed at once on the GUI thread: the dialog and what it prints stay as they are until
    // the last page is out.
    virtual void PrintReport();
    virtual void DrawPage(const Page& page) = 0;

    // The report's title centred a line step down and "Sequence: " with the name under it at
    // the margin, in the title font.
    static void DrawTitle(const Page& page, const std::string& heading, const std::string& sequenceName);
};
