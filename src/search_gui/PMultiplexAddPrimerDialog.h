#pragma once
// The multiplex window's "Add Primer" dialog: the strand, the Seq No (the user's number of the
// primer's 5' base) and the letters 5' to 3' of a primer typed by hand. OK checks them against
// the working sequence and the primers typed before; the dialog stays open while it refuses
// them and hands the primer back when it closes.
#include "platform/classlib/PWR_PCWindow.h"

#include <cstdint>
#include <memory>

class PCPrimer;
class PCRadioGroup;
class PMultiplexSet;
class PPrimerDesignDoc;
class PPrimerLettersField;
class PWR_CText;
class PWR_PNLineText;

class PMultiplexAddPrimerDialog : public PWR_PCWindow {
public:
    // Runs the dialog modally; it returns when the dialog has closed.
    PMultiplexAddPrimerDialog(const PPrimerDesignDoc& design, const PMultiplexSet& set);
    ~PMultiplexAddPrimerDialog() override;

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    // The primer OK accepted; null after Cancel.
    const PCPrimer* GetPrimer() const { return primer.get(); }
    std::int16_t GetStrand() const { return strand; }

private:
    void BuildControls();
    void SetStrand(std::int16_t value);
    void Accept();
    void Paste();

    const PPrimerDesignDoc& design;
    const PMultiplexSet& set;
    std::int16_t strand = 1;
    std::unique_ptr<PCPrimer> primer;
    PCRadioGroup* strandGroup = nullptr;
    long senseId = -1;
    long antisenseId = -1;
    PWR_PNLineText* seqNoField = nullptr;
    PPrimerLettersField* sequenceField = nullptr;
    PWR_CText* fivePrime = nullptr;
    PWR_CText* threePrime = nullptr;
};
