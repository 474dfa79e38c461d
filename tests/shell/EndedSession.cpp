// A session of the program for the tests that end it from outside. Started in its home folder
// (the current folder, with the tables), it starts up as the program does and makes unsaved
// work, then writes "ready" to the file named by its first argument. With no second argument
// the work is a DNA sequence whose letters are typed, and the Select Multiple DNA Files dialog
// runs when it is ready. With a GenBank file as the second argument it opens that file, the
// design window, a pair search and its Search Results, Multiplex, the Tm graph and the Primer
// Database with the current pair's primers exported into it, not saved. "--listen=ADDRESS"
// takes the files of a second start at that socket; "--stuck" then makes no work but holds the
// event loop for good once it is ready, as a program lost in a long computation.
#include "shell/PMainApp.h"
#include "common/CommandIds.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "shell/PSequenceDocument.h"
#include "platform/classlib/PWR_CMenuBar.h"
#include "primer_gui/PDependentWindow.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "widgets/PMarkGrid.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PSearchProgressWindow.h"

#include <QApplication>
#include <QTimer>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kTypedLetters = "ACGTACGTACGGGCCCTTTAATG";

class EndedSession : public PMainApp {
public:
    EndedSession(std::string readyFile, std::string genBankFile, bool stuck)
        : readyFile(std::move(readyFile)), genBankFile(std::move(genBankFile)), stuck(stuck)
    {
    }

    void StartUp() override
    {
        PMainApp::StartUp();
        QTimer::singleShot(0, [this] {
            if (stuck)
                HoldTheLoop();
            else if (genBankFile.empty())
                MakeUnsavedWork();
            else
                MakeUnsavedDesignWork();
        });
    }

private:
    void MakeUnsavedDesignWork()
    {
        OpenGivenFiles({genBankFile});
        DoMenuCommand(CommandIds::kPrimerDesignItem);
        PPrimerDesignDoc& design = GetPrimerDesignDocument()->GetDoc();
        // The search never waits for a window to show, however loaded the machine.
        PSearchProgressWindow::SetClock([] { return PSearchProgressWindow::TimePoint{}; });
        PSearchProgressWindow::StartSearch(design, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()));
        PDependentWindow& designWindow = *design.GetWindow(PPrimerDesignDoc::kDesignWindow);
        for (long item : {CommandIds::kMultiplexItem, CommandIds::kTmGraphItem, CommandIds::kSaveToDatabaseItem})
            designWindow.GetMenuBar()->Choose(item);
        // Both primers of the pair chosen and exported into the database.
        PPrimerDatabaseWindow& database = *GetPrimerDesignDocument()->GetPrimerDatabase()->GetWindow();
        auto& pairGrid = *database.GetPairGrid();
        for (int row : {1, 2}) {
            const PWR_CRect cell = pairGrid.GetCellGlobalRect(row, 0);
            pairGrid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, row == 2);
        }
        database.DoMenuCommand(CommandIds::kExportSelectedItem);
        QTimer::singleShot(0, [this] { std::ofstream(readyFile) << "ready\n"; });
    }

    void MakeUnsavedWork()
    {
        DoMenuCommand(CommandIds::kNewDnaItem);
        PSequenceDoc& doc = GetSequenceDocument()->GetDoc();
        PSequence& record = *doc.GetSequenceList().front();
        record.SetText(kTypedLetters);
        doc.ShowRecord(record, PSequenceDoc::kDNA, {});
        record.SetModified(true);
        doc.GetWindow()->SetTranslatedView(true);
        // Runs inside the dialog's own loop.
        QTimer::singleShot(0, [this] { std::ofstream(readyFile) << "ready\n"; });
        ChooseSequenceFiles(true);
    }

    void HoldTheLoop()
    {
        std::ofstream(readyFile) << "ready\n";
        for (;;)
            pause();
    }

    std::string readyFile;
    std::string genBankFile;
    bool stuck = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::string genBankFile;
    std::string address;
    bool stuck = false;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("--listen="))
            address = argument.substr(9);
        else if (argument == "--stuck")
            stuck = true;
        else
            genBankFile = argument;
    }
    QApplication application(argc, argv);
    EndedSession session(argv[1], genBankFile, stuck);
    session.SetSplashMilliseconds(0);
    session.TakeStartFiles({}, address);
    session.Go(argc, argv, CommandIds::kMainMenuBar, 0, "Vantiro", "Vantiro", "Vantiro");
    return 0;
}
