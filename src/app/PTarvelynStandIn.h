#pragma once

#include "app/PSequenceWindow.h"
#include "platform/classlib/PWR_PCWindow.h"

#include <string>
#include <vector>

class PSequenceDoc;
class PSequenceDocument;
class PWR_NTextEdit;

// Shows the current sequence until the sequence editor's Tarvelyn window takes its place: the
// title, the list of open sequences and the letters of the shown view, read only.
class PTarvelynStandIn : public PWR_PCWindow, public PSequenceWindow {
public:
    explicit PTarvelynStandIn(PSequenceDocument& document);
    ~PTarvelynStandIn() override;

    void Close() override;

    bool IsTranslatedView() const override { return edited; }
    bool IsTranslatedFromProtein() const override;
    void SetTranslatedView(bool isEdited) override { edited = isEdited; }
    bool IsAlignmentModified() const override { return false; }
    void SetAlignmentModified(bool) override {}
    bool ShowsBothStrands() const override { return false; }
    void SetShowSense(bool) override {}
    bool IsFrontWindow() const override;
    std::string GetSelectedSequenceName() const override;
    void ShowLoadedSequences(const std::vector<std::string>& names) override;
    void UpdateLayout() override;
    void UpdateMenus() override;
    void ShowRenamedSequence(const std::string& name) override;

    const std::vector<std::string>& GetSequenceNames() const { return names; }

private:
    void Forget();

    PSequenceDocument& owner;
    PSequenceDoc& doc;
    PWR_NTextEdit* text;
    std::vector<std::string> names;
    bool edited = false;
};
