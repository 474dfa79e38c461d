#include "platform/classlib/PWR_CApplication.h"

#include "platform/classlib/PWR_CDocument.h"
#include "platform/classlib/PWR_CEndSignals.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CGlobalUser.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_CUnits.h"
#include "platform/os/OsLeftSockets.h"
#include "platform/toolkit/XvtPrintRecord.h"
#include "platform/toolkit/XvtQt.h"
#include "platform/toolkit/xvt_print.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QPalette>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {
// Set while the event loop runs: an exit() then comes from inside it.
bool insideEventLoop = false;
} // namespace

PWR_CApplication::PWR_CApplication()
{
    PWR_CGlobalClassLib::SetApplication(this);
}

PWR_CApplication::~PWR_CApplication()
{
    DeleteDocuments();
    DeleteTaskWindow();
    if (PWR_CUnits::GetGlobalUnits() == units.get())
        PWR_CUnits::SetGlobalUnits(nullptr);
    if (PWR_CGlobalClassLib::GetApplication() == this)
        PWR_CGlobalClassLib::SetApplication(nullptr);
}

int PWR_CApplication::Go(int argc, char** argv, long menuBarId, long, const std::string&, const std::string& name,
                         const std::string& taskTitle)
{
    std::unique_ptr<QApplication> ownApplication;
    if (QApplication::instance() == nullptr)
        ownApplication = std::make_unique<QApplication>(argc, argv);
    // Numbers in texts are always read and written in the "C" form.
    std::setlocale(LC_NUMERIC, "C");
    OpenTaskWindow(menuBarId, name, taskTitle);
    {
        // From the start: a signal during start-up (its splash, its questions) ends the program
        // as one later does, not at once without the recovery copies.
        const PWR_CEndSignals endSignals([this] { EndWithoutAsking(); });
        StartUp();
        if (!terminating)
            RunEventLoop();
    }
    ShutDown();
    DeleteDocuments();
    DeleteTaskWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

void PWR_CApplication::RunEventLoop()
{
    static const bool registered = std::atexit(&PWR_CApplication::EndInsideEventLoop) == 0;
    insideEventLoop = registered;
    QApplication::exec();
    insideEventLoop = false;
}

// Runs before the statics made before the loop go, while every window and document still
// lives; the toolkit cannot be used any more, so nothing else of the program runs.
void PWR_CApplication::EndInsideEventLoop()
{
    if (!insideEventLoop)
        return;
    insideEventLoop = false;
    alarm(PWR_CEndSignals::kWatchdogSeconds);
    if (PWR_CApplication* application = PWR_CGlobalClassLib::GetApplication())
        application->WriteRecoveryCopies();
    std::fflush(nullptr);
    OsLeftSockets::RemoveAll();
    std::_Exit(EXIT_FAILURE);
}

void PWR_CApplication::OpenTaskWindow(long menuBarId, const std::string& name, const std::string& taskTitle)
{
    appName = name;
    QApplication::setApplicationName(XvtToQString(name));
    // Every window of the program shows it, in place of the toolkit's own.
    QApplication::setWindowIcon(QIcon(":/res/icon/vantiro.png"));
    // The program's dialogs are light grey.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    palette.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    // Disabled items in a darker grey than the light-grey ground, so they stay readable.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    QApplication::setPalette(palette);
    if (taskWindow == nullptr)
        taskWindow = new PWR_CTaskWindow(PWR_CRect(40, 40, 840, 640), taskTitle, menuBarId);
}

void PWR_CApplication::StartUp()
{
}

void PWR_CApplication::ShutDown()
{
}

bool PWR_CApplication::DoClose()
{
    for (PWR_CDocument* document : std::vector<PWR_CDocument*>(documents)) {
        if (!document->DoClose())
            return false;
    }
    return true;
}

bool PWR_CApplication::DoNew()
{
    return true;
}

bool PWR_CApplication::DoOpen()
{
    return true;
}

void PWR_CApplication::DoMenuCommand(long menuItem, bool, bool)
{
    if (menuItem == M_FILE_QUIT)
        Quit();
}

void PWR_CApplication::Quit()
{
    if (DoClose())
        Terminate();
}

void PWR_CApplication::Terminate()
{
    terminating = true;
    QCoreApplication::exit(0);
}

void PWR_CApplication::EndWithoutAsking()
{
    if (terminating)
        return;
    WriteRecoveryCopies();
    Terminate();
}

void PWR_CApplication::IApplication(PWR_CGlobalUser* user)
{
    globalUser.reset(user);
}

void PWR_CApplication::AddDocument(PWR_CDocument* document)
{
    if (std::find(documents.begin(), documents.end(), document) == documents.end())
        documents.push_back(document);
}

void PWR_CApplication::RemoveDocument(PWR_CDocument* document)
{
    documents.erase(std::remove(documents.begin(), documents.end(), document), documents.end());
}

void PWR_CApplication::DeleteDocuments()
{
    while (!documents.empty())
        delete documents.back();
}

void PWR_CApplication::DeleteTaskWindow()
{
    // Nobody may reach the task window while it is being destroyed.
    PWR_CTaskWindow* going = taskWindow;
    taskWindow = nullptr;
    delete going;
}

void PWR_CApplication::SetUnits(std::unique_ptr<PWR_CUnits> newUnits)
{
    units = std::move(newUnits);
    PWR_CUnits::SetGlobalUnits(units.get());
}

PWR_CUnits* PWR_CApplication::GetUnits() const
{
    return units != nullptr ? units.get() : PWR_CUnits::GetGlobalUnits();
}

PRINT_RCD* PWR_CApplication::GetPrintRecord() const
{
    if (printRecord == nullptr && QApplication::instance() != nullptr)
        printRecord = std::make_unique<XvtPrintRecord>();
    return printRecord.get();
}

bool PWR_CApplication::DoPageSetUp()
{
    return xvt_dm_post_page_setup(GetPrintRecord());
}
