#pragma once
// The class library's print operation of a view: queue the view over its global frame as the
// page after the last and print the job. The user chooses a printer in the print dialog or,
// when the system has none, names a PDF file.
#include "platform/toolkit/XvtTypes.h"

#include <string>

class PWR_CView;

class PWR_CViewPrinter {
public:
    // False when nothing was printed (no file named, the job could not start).
    static bool Print(const PWR_CView& view, PRINT_RCD* record, const std::string& jobName);
    // Lets the user set up the page first, then prints through the application's print record;
    // false also without an application.
    static bool PrintAfterPageSetUp(const PWR_CView& view, const std::string& jobName);

private:
    // The PDF file is proposed under the open document's name and the job's.
    static bool ChooseOutput(PRINT_RCD* record, const std::string& jobName);
};
