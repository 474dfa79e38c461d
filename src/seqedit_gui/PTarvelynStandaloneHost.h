#pragma once
// The host of a Tarvelyn window while no primer design or site analysis windows exist: nothing
// depends on the sequence, pasted text goes in as it is, the home folder is the folder the
// program started in.
#include "seqedit_gui/PTarvelynHost.h"

class PTarvelynStandaloneHost : public PTarvelynHost, public PSequenceDependents {
public:
    char GetPrimerSeqSource() const override { return 'O'; }
    char GetAnalysisSeqSource() const override { return 'O'; }
    PSequenceDependents& GetDependents() override { return *this; }
    bool SaveEditedWork() override { return true; }
    std::string RunPasteDialog(PSequenceDoc&, const std::string& text, std::size_t) override { return text; }
    // Without the file dialog no file is chosen.
    void ChooseSequenceFiles(bool) override {}
    std::string GetHomeFolder() const override;
    void UpdateMenus() override {}
    bool IsCommandAvailable(long) const override { return true; }

    bool HasWindows(unsigned) const override { return false; }
    bool ConfirmClose(unsigned) override { return true; }
    bool Ask(unsigned) override { return true; }
    void Mark() override {}
    bool Release(unsigned) override { return true; }
};
