#pragma once
// The "Add Primer" and "Edit Primer" dialog: name, strand, Seq No and sequence of one primer of
// the working copy. OK checks the entries against the current sequence and hands the primer to
// the database; the dialog stays open while either refuses it.
#include "platform/classlib/PWR_PCWindow.h"

#include <cstdint>

class PCRadioGroup;
class PPrimerDatabaseDocument;
class PPrimerLettersField;
class PWR_CText;
class PWR_NLineText;
class PWR_PNLineText;

class PPrimerEntryDialog : public PWR_PCWindow {
public:
    // Runs the dialog modally; it returns when the dialog has closed.
    PPrimerEntryDialog(PPrimerDatabaseDocument& document, bool edit);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    std::int16_t GetStrand() const { return strand; }

private:
    void BuildControls();
    void ShowPrimer();
    void SetStrand(std::int16_t value);
    void Accept();
    PWR_NLineText* FocusedField() const;
    void CopyOrCut(PWR_NLineText& field, bool cut);
    void Paste(PWR_NLineText& field);
    static void RefuseLongName();

    PPrimerDatabaseDocument& document;
    bool edit;
    std::int16_t strand = 1;
    PWR_NLineText* nameField = nullptr;
    PWR_PNLineText* seqNoField = nullptr;
    PPrimerLettersField* sequenceField = nullptr;
    PCRadioGroup* strandGroup = nullptr;
    long senseId = -1;
    long antisenseId = -1;
    PWR_CText* fivePrime = nullptr;
    PWR_CText* threePrime = nullptr;
};
