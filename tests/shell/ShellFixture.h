// A program started from a private home folder with the default tables, its splash shortened,
// and helpers that drive its modal windows as a user would.
#pragma once

#include "GuiTest.h"

#include "shell/PMainApp.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PSequence;
class PSequenceDoc;
class PWR_CMenuBar;

class ShellTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs start-up as Go does before its event loop.
    void StartProgram();
    // Shut-down and the end of the application object, as after Go's loop.
    void EndProgram();

    std::string Home(const std::string& name = "") const { return home + name; }
    std::string PreferencesPath() const { return Home("data/PREF.TBL"); }
    unsigned StoredProcessId() const;
    void StoreProcessId(unsigned processId) const;
    std::string WriteFile(const std::string& name, const std::string& text) const;
    PSequenceDoc& Doc() const;
    PWR_CMenuBar& MenuBar() const;

    // The next Select Multiple Files dialog chooses these files of the folder and presses OK.
    void ChooseFiles(const std::string& folder, const std::vector<std::string>& names);
    // Opens DNA sequence files through File > Open > DNA Sequence.
    void OpenDna(const std::string& folder, const std::vector<std::string>& names);
    // Opens them and Primer Design on the first; its document, null when none was made.
    PPrimerDesignDocument* OpenDesignOn(const std::string& folder, const std::vector<std::string>& names);
    // Search > Search, OK in the criteria as they stand; the search ends before its progress
    // window would show.
    void SearchWithTheCriteriaShown(PPrimerDesignDocument& design);
    // Chooses the entry of the sequence window's Active Sequence list, as the user does.
    void ChooseSequence(const std::string& name) const;
    // The names of the open sequences in store order, and the open sequence of a name.
    std::vector<std::string> OpenSequenceNames() const;
    const PSequence& OpenSequence(const std::string& name) const;
    // The first open sequence changed to these letters as the editor leaves it: shown, marked
    // changed, its window marked too.
    PSequence& EditFirstSequence(const std::string& letters) const;
    // File > New > DNA Sequence given letters: changed work that has no file yet.
    PSequence& MakeNewEditedDna();
    // Preferences as the user sets them for a PCR buffer: the model chosen (unified or classic),
    // Owczarzy 2008, 50 mM Na+, 1.5 mM Mg2+, 0.6 mM dNTP, 50 nM oligo, then OK.
    void ChoosePcrBuffer(bool unified) const;

    std::unique_ptr<PMainApp> app;
    std::string home;
    std::string startFolder;
};

std::string ReadWhole(const std::string& path);
std::string FixtureFolder();
// The path of the stored file of that name in the fixture folder.
std::string FixtureFile(const std::string& name);
