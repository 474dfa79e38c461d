// A session of the program for the tests that end it from outside. Started in its home folder
// (the current folder, with the tables), it starts up as the program does, makes a DNA sequence
// whose letters are typed and not saved, opens the Select Multiple DNA Files dialog and, once
// that dialog runs, writes "ready" to the file named by its one argument.
#include "shell/PMainApp.h"
#include "common/CommandIds.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "shell/PSequenceDocument.h"

#include <QApplication>
#include <QTimer>

#include <fstream>
#include <string>

namespace {

constexpr const char* kTypedLetters = "ACGTACGTACGGGCCCTTTAATG";

class EndedSession : public PMainApp {
public:
    explicit EndedSession(std::string readyFile) : readyFile(std::move(readyFile)) {}

    void StartUp() override
    {
        PMainApp::StartUp();
        QTimer::singleShot(0, [this] { MakeUnsavedWork(); });
    }

private:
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

    std::string readyFile;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    QApplication application(argc, argv);
    EndedSession session(argv[1]);
    session.SetSplashMilliseconds(0);
    session.Go(argc, argv, CommandIds::kMainMenuBar, 0, "Vantiro", "Vantiro", "Vantiro");
    return 0;
}
