#pragma once
// The "Alignment Parameters" window: the aligner's pairwise speed with the values of each speed,
// and the multiple alignment values, each group with a button that restores the built-in
// defaults. OK checks every field, writes all values back, confirms the parameters on the
// sequence document and has it save them to data/Parameter.tbl; Cancel changes nothing.

#include "platform/classlib/PWR_PCWindow.h"

#include <array>

class PCRadioGroup;
class PMSAlignParameter;
class PSequenceDoc;
class PWR_NListButton;
class PWR_PNLineText;
class PWR_PShadowRect;

class PAlignParamsDialog : public PWR_PCWindow {
public:
    static constexpr long kHelpTopic = 44;

    // The numeric fields, in the order they are made.
    enum Field {
        kSlowGapOpen,
        kSlowGapExtension,
        kPairGap,
        kKTuple,
        kTopDiagonals,
        kWindowSize,
        kGapOpen,
        kGapExtension,
        kTransitionWeight,
        kDelayDivergence,
        kFieldCount
    };

    // Sets the document's alignment flag to 0, builds the window and runs it modally.
    PAlignParamsDialog(PMSAlignParameter& parameters, PSequenceDoc& doc);

    void DoCommand(long command, void* data = nullptr) override;
    void DoKey(const PWR_CKey& key) override;

    PWR_PNLineText* GetField(Field field) const { return fields[field]; }
    PWR_NListButton* GetPairwiseMatrixList() const { return pairwiseMatrices; }
    PWR_NListButton* GetMatrixList() const { return matrices; }
    PCRadioGroup* GetSpeedSwitch() const { return speedSwitch; }
    long GetSlowButtonId() const { return slowButton; }
    long GetFastButtonId() const { return fastButton; }
    PWR_PShadowRect* GetSlowPanel() const { return slowPanel; }
    PWR_PShadowRect* GetFastPanel() const { return fastPanel; }

private:
    enum class Panel { Slow, Fast, Multiple };

    void BuildPairwiseGroup(PWR_PShadowRect& outer);
    void BuildMultipleGroup(PWR_PShadowRect& outer);
    void BuildButtons(PWR_PShadowRect& outer);
    // The fields of the panel, from its top; returns the bottom of the last one.
    UNITS BuildRows(PWR_PShadowRect& panel, Panel kind, UNITS firstTop, UNITS step);
    PWR_NListButton* BuildMatrixList(PWR_PShadowRect& panel, const std::string& label, UNITS top, UNITS left,
                                     UNITS width, bool pairwise);
    void SwitchSpeed(long command);
    bool CheckPanel(Panel kind);
    void RestorePairwiseDefaults();
    void RestoreMultipleDefaults();
    void Store();
    void SetText(Field field, const char* format, double value);

    PMSAlignParameter& parameters;
    PSequenceDoc& doc;
    std::array<PWR_PNLineText*, kFieldCount> fields{};
    PWR_NListButton* pairwiseMatrices = nullptr;
    PWR_NListButton* matrices = nullptr;
    PCRadioGroup* speedSwitch = nullptr;
    long slowButton = 0;
    long fastButton = 0;
    long currentSpeed = 0;
    PWR_PShadowRect* slowPanel = nullptr;
    PWR_PShadowRect* fastPanel = nullptr;
    PWR_PShadowRect* pairwiseGroup = nullptr;
    PWR_PShadowRect* multipleGroup = nullptr;
    UNITS restoreTop = 0;
    UNITS letterWidth = 7;
};
