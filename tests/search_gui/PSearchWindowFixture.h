#pragma once

#include "GuiTest.h"
#include "support/PRecordingMessages.h"
#include "PSearchTextsForTest.h"
#include "PTestDesignHost.h"

#include "store/PPreferences.h"
#include "platform/toolkit/xvt_app.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchCriteriaFile.h"
#include "search_gui/PSearchProgressWindow.h"
#include "widgets/PCGlobalUser.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// A design document on a sequence, the criteria table in the home folder's data folder, and a
// driver for the Search Progress window that lets its search run and then clicks a button.
class PSearchWindowFixture : public GuiTest {
protected:
    void SetUp() override
    {
        preferences = std::make_unique<PPreferences>(PPreferences::MakeDefaults());
        preferences->defaultPrimerLength = 20;
        preferences->ApplyAnalysisConditions();
        MoveHomeToTheSandbox();
        WriteCriteria(PSearchCriteria::MakeDefault());
        PSearchProgressWindow::SetClock(SlowSearchClock());
    }

    void TearDown() override
    {
        GuiTest::TearDown();
        document.reset();
        PSearchProgressWindow::SetClock({});
    }

    // Every look at this clock finds the show delay passed: each search shows its window at its
    // first poll, as a long one does.
    static PSearchProgressWindow::TimeSource SlowSearchClock()
    {
        auto now = std::make_shared<PSearchProgressWindow::TimePoint>();
        return [now] { return *now += PSearchProgressWindow::kShowDelay; };
    }
    // A clock that stands still: every search ends before its window would show.
    static PSearchProgressWindow::TimeSource QuickSearchClock()
    {
        return [] { return PSearchProgressWindow::TimePoint{}; };
    }

    PPrimerDesignDoc& Open(const std::string& sequence, int32_t firstBaseNumber = 1)
    {
        PDesignSource source;
        source.sequence = sequence;
        source.antisense = ComplementOf(sequence);
        source.firstBaseNumber = firstBaseNumber;
        document.reset();
        document = std::make_unique<PPrimerDesignDoc>(source, *preferences, host, messages);
        document->MakeCurrentPair(0, 0);
        return *document;
    }

    // The program's home folder is the folder it starts in; here one of the test's own.
    static void MoveHomeToTheSandbox()
    {
        static const bool moved = [] {
            const std::filesystem::path home = std::filesystem::temp_directory_path() / "home";
            std::filesystem::create_directories(home / "data");
            std::filesystem::current_path(home);
            return true;
        }();
        ASSERT_TRUE(moved);
        ASSERT_EQ(std::filesystem::path(PCGlobalUser::Current().GetHomeFolder()),
                  std::filesystem::temp_directory_path() / "home" / "");
    }

    static std::string CriteriaPath()
    {
        return PSearchCriteriaFile::PathIn(PCGlobalUser::Current().GetHomeFolder());
    }
    static void WriteCriteria(const PSearchCriteria& criteria)
    {
        ASSERT_EQ(PSearchCriteriaFile::Save(CriteriaPath(), criteria), "");
    }
    static PSearchCriteria ReadCriteria()
    {
        PSearchCriteriaFile::Loaded loaded = PSearchCriteriaFile::Load(CriteriaPath());
        EXPECT_EQ(loaded.warning, "");
        return *loaded.criteria;
    }
    static std::string CriteriaBytes()
    {
        std::ifstream in(CriteriaPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The next Search Progress window runs its search by itself, then the button of the image
    // (900 OK, 901 Close) is clicked.
    void FinishSearchWith(long image, bool* succeeded = nullptr)
    {
        responder.DriveModal([image, succeeded](PWR_CWindow& window) {
            auto& progress = dynamic_cast<PSearchProgressWindow&>(window);
            while (!progress.HasRun())
                xvt_app_process_pending_events();
            if (succeeded)
                *succeeded = progress.IsSucceeded();
            WindowProbe::ClickImage(progress, image);
        });
    }

    std::unique_ptr<PPreferences> preferences;
    PRecordingMessages messages;
    PTestDesignHost host;
    std::unique_ptr<PPrimerDesignDoc> document;
};
