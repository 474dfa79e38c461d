#pragma once

#include "enzyme/PEnzymeList.h"
#include "enzyme/PSiteSearchProgress.h"

class PProgressWindow;
class PWR_CDocument;

// The progress window of a long site search, with its Cancel; it closes when the search is
// done with it.
class PSiteSearchProgressWindow : public PSiteSearchProgress {
public:
    PSiteSearchProgressWindow(PWR_CDocument* document, PEnzymeList::Kind kind, int itemCount);
    ~PSiteSearchProgressWindow() override;
    PSiteSearchProgressWindow(const PSiteSearchProgressWindow&) = delete;
    PSiteSearchProgressWindow& operator=(const PSiteSearchProgressWindow&) = delete;

    bool IsRunning() override;
    void SetValue(int value) override;
    PProgressWindow& GetWindow() const { return *window; }

private:
    PProgressWindow* window;
};
