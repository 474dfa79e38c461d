#include "AlignFixture.h"

#include "align_gui/PAlignDialog.h"
#include "align_gui/PAlignProgressWindow.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CButton.h"
#include "seqedit_gui/PTarvelynWindow.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

void AlignTest::SetUp()
{
    ShellTest::SetUp();
    fs::copy_file(VANTIRO_ADAPTER, Home("data/clustalw"));
    StartProgram();
}

void AlignTest::OpenSequences(const std::vector<std::pair<std::string, std::string>>& sequences)
{
    std::vector<std::string> files;
    for (const auto& [name, text] : sequences) {
        WriteFile(name + ".fasta", ">" + name + "\n" + text + "\n");
        files.push_back(name + ".fasta");
    }
    OpenDna(Home(), files);
}

void AlignTest::OpenThree()
{
    OpenSequences({{"seqA", "ACGTACGTTAGCTAGCTAGGATCGATCGATCGTAGCTAGCTAGCATCG"},
                   {"seqB", "ACGTACGTTAGCTAGTAGGATCGATCGATCGTAGCTAGGTAGCATCG"},
                   {"seqC", "ACGTACGATAGCTAGCTAGGATCGTCGATCGTAGCTAGCTAGCATCGAA"}});
}

PTarvelynWindow& AlignTest::Window() const
{
    return dynamic_cast<PTarvelynWindow&>(*Doc().GetWindow());
}

std::vector<std::string> AlignTest::OpenNames() const
{
    std::vector<std::string> names;
    for (const auto& record : Doc().GetSequenceList())
        names.push_back(record->GetName());
    return names;
}

void AlignTest::Align(std::function<void(PAlignDialog&)> driver)
{
    responder.DriveModal([driver](PWR_CWindow& window) { driver(dynamic_cast<PAlignDialog&>(window)); });
    Window().DoMenuCommand(CommandIds::kAlignCrossSpeciesItem);
    WindowProbe::Settle();
}

void AlignTest::DriveProgress(std::function<void(PAlignProgressWindow&)> driver)
{
    responder.DriveModal([driver](PWR_CWindow& window) { driver(dynamic_cast<PAlignProgressWindow&>(window)); });
}

void AlignTest::AlignAll(std::function<void(PAlignProgressWindow&)> driver)
{
    // The Align dialog opens first, the progress window from its OK.
    responder.DriveModal([](PWR_CWindow& window) { WindowProbe::ClickImage(window, 900); });
    DriveProgress(std::move(driver));
    Window().DoMenuCommand(CommandIds::kAlignCrossSpeciesItem);
    WindowProbe::Settle();
}

void AlignTest::AlignAndAccept()
{
    AlignAll([](PAlignProgressWindow& window) {
        ASSERT_TRUE(WaitForEnd(window));
        WindowProbe::ClickImage(window, 900);
    });
}

bool AlignTest::WaitFor(const std::function<bool()>& condition, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return true;
}

bool AlignTest::WaitForEnd(PAlignProgressWindow& window)
{
    return WaitFor([&window] { return window.IsFinished() && window.TakesCommands(); });
}
