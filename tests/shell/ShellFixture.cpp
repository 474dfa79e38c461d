#include "ShellFixture.h"

#include "support/ButtonImages.h"
#include "support/DefaultTables.h"
#include "support/WindowProbe.h"

#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "shell/PPreferencesDialog.h"
#include "shell/PSelectFilesDialog.h"
#include "shell/PSequenceDocument.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceWindow.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_NListBox.h"
#include "platform/classlib/PWR_NListButton.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PSearchCriteriaWindow.h"
#include "search_gui/PSearchProgressWindow.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include <QCoreApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string FixtureFolder()
{
    return std::string(VANTIRO_FIXTURES) + "/store";
}

std::string FixtureFile(const std::string& name)
{
    return FixtureFolder() + "/" + name;
}

void ShellTest::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "vantiro-shell-XXXXXX").string();
    home = std::string(mkdtemp(pattern.data())) + "/";
    fs::create_directories(Home("data"));
    for (const char* table : {"PREF.TBL", "CODON.TBL", "ENZYME.TBL", "MOTIF.TBL", "SRCHCRIT.TBL"})
        DefaultTables::CopyTo(table, Home("data"));
    startFolder = fs::current_path().string();
    fs::current_path(home);
    app = std::make_unique<PMainApp>();
    app->SetSplashMilliseconds(0);
    app->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
}

void ShellTest::TearDown()
{
    if (app)
        EndProgram();
    GuiTest::TearDown();
    fs::current_path(startFolder);
    std::error_code ignored;
    fs::remove_all(home, ignored);
}

void ShellTest::StartProgram()
{
    app->StartUp();
    WindowProbe::Settle();
}

void ShellTest::EndProgram()
{
    const bool terminated = app->IsTerminating();
    app->ShutDown();
    // As the application's loop does: the documents go, then the closed windows, then the
    // application.
    while (!app->GetDocuments().empty())
        delete app->GetDocuments().back();
    WindowProbe::Settle();
    app.reset();
    WindowProbe::Settle();
    // An end requested outside the main loop would end every later modal loop at once; one
    // turn of the main loop takes the request back, as a new program would start without it.
    if (terminated) {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

unsigned ShellTest::StoredProcessId() const
{
    const auto stored = PPreferencesFile::Restore(PreferencesPath());
    return stored ? stored->runningProcessId : 0xFFFFFFFFu;
}

void ShellTest::StoreProcessId(unsigned processId) const
{
    auto stored = PPreferencesFile::Restore(PreferencesPath());
    stored->runningProcessId = processId;
    std::string error;
    PPreferencesFile::Store(*stored, PreferencesPath(), error);
}

std::string ShellTest::WriteFile(const std::string& name, const std::string& text) const
{
    std::ofstream(Home(name), std::ios::binary) << text;
    return Home(name);
}

PSequenceDoc& ShellTest::Doc() const
{
    return app->GetSequenceDocument()->GetDoc();
}

PWR_CMenuBar& ShellTest::MenuBar() const
{
    return *app->GetTaskWindow()->GetMenuBar();
}

void ShellTest::ChooseFiles(const std::string& folder, const std::vector<std::string>& names)
{
    responder.DriveModal([folder, names](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PSelectFilesDialog&>(window);
        dialog.ChangeFolder(folder);
        PWR_NListBox& files = *dialog.GetFileList();
        for (int i = 0; i < files.GetCount(); ++i) {
            for (const std::string& name : names) {
                if (files.GetItem(i) == name)
                    files.SelectItem(i);
            }
        }
        dialog.DoCommand(CommandIds::kAddFilesCommand);
        dialog.DoCommand(CommandIds::kOkCommand);
    });
}

void ShellTest::OpenDna(const std::string& folder, const std::vector<std::string>& names)
{
    ChooseFiles(folder, names);
    app->DoMenuCommand(CommandIds::kOpenDnaItem);
    WindowProbe::Settle();
}

PPrimerDesignDocument* ShellTest::OpenDesignOn(const std::string& folder, const std::vector<std::string>& names)
{
    OpenDna(folder, names);
    app->DoMenuCommand(CommandIds::kPrimerDesignItem);
    WindowProbe::Settle();
    return app->GetPrimerDesignDocument();
}

void ShellTest::SearchWithTheCriteriaShown(PPrimerDesignDocument& design)
{
    PSearchProgressWindow::SetClock([] { return PSearchProgressWindow::TimePoint{}; });
    responder.DriveModal([](PWR_CWindow& criteria) {
        WindowProbe::ClickImage(dynamic_cast<PSearchCriteriaWindow&>(criteria), 900);
    });
    design.DoMenuCommand(CommandIds::kSearchItem);
    PSearchProgressWindow::SetClock({});
    WindowProbe::Settle();
}

void ShellTest::ChooseSequence(const std::string& name) const
{
    auto& window = dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow());
    PWR_NListButton& list = *window.GetSequenceList();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItem(i) == name)
            list.SelectItem(i);
    }
    window.DoCommand(CommandIds::kSequenceChoiceCommand);
    WindowProbe::Settle();
}

std::vector<std::string> ShellTest::OpenSequenceNames() const
{
    std::vector<std::string> names;
    for (const auto& record : Doc().GetSequenceList())
        names.push_back(record->GetName());
    return names;
}

const PSequence& ShellTest::OpenSequence(const std::string& name) const
{
    for (const auto& record : Doc().GetSequenceList()) {
        if (record->GetName() == name)
            return *record;
    }
    throw std::runtime_error("no open sequence " + name);
}

PSequence& ShellTest::EditFirstSequence(const std::string& letters) const
{
    PSequence& record = *Doc().GetSequenceList().front();
    record.SetText(letters);
    Doc().ShowRecord(record, Doc().GetOriginalKind(), Doc().GetHeaderLines());
    record.SetModified(true);
    Doc().GetWindow()->SetTranslatedView(true);
    return record;
}

PSequence& ShellTest::MakeNewEditedDna()
{
    app->DoMenuCommand(CommandIds::kNewDnaItem);
    return EditFirstSequence("ACGTACGTACGTACGTACGTACGT");
}

void ShellTest::ChoosePcrBuffer(bool unified) const
{
    responder.DriveModal([unified](PWR_CWindow& window) {
        auto& dialog = dynamic_cast<PPreferencesDialog&>(window);
        dialog.GetModelList()->Choose(unified ? 1 : 0);
        dialog.GetSaltList()->Choose(2);
        dialog.GetField(PPreferencesDialog::Monovalent)->SetText("50");
        dialog.GetField(PPreferencesDialog::Magnesium)->SetText("1.5");
        dialog.GetField(PPreferencesDialog::Dntp)->SetText("0.6");
        dialog.GetField(PPreferencesDialog::NucleicAcid)->SetText("50000");
        WindowProbe::ClickImage(dialog, kOkImage);
    });
    app->DoMenuCommand(CommandIds::kPreferencesItem);
    WindowProbe::Settle();
}
