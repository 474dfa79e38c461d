#pragma once

#include "GuiTest.h"
#include "PDesignFixture.h"

#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search_gui/PPrimerDesignWindow.h"

// A design window on the fixture's document, closed after each test; the closed windows go and
// every queued answer must have been used.
class PDesignWindowFixture : public PDesignFixture {
protected:
    void TearDown() override
    {
        if (window != nullptr)
            window->Close();
        WindowProbe::Settle();
        TestResponder::Global().Reset();
    }

    // The window on the open document, its pair made from the first place.
    PPrimerDesignWindow& ShowWindow()
    {
        document->MakeCurrentPair(0, 0);
        window = new PPrimerDesignWindow(nullptr, *document);
        return *window;
    }

    // Hands the window a pair of 20-base primers at the positions.
    void ShowPair(int32_t sensePosition, int32_t antisensePosition)
    {
        PCPrimer sense(sensePosition, 20, document->GetWorkingSequence(), 1, 0, 0);
        PCPrimer antisense(antisensePosition, 20, document->GetWorkingAntisense(), 0, 0, 0);
        window->ShowPrimers(PPair(&sense, &antisense), true);
    }

    PPrimerDesignWindow* window = nullptr;
};
