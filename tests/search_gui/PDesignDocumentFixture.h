// A program with the GenBank fixture open and a design document made on it, as the Primer
// Design command makes one.
#pragma once

#include "ShellFixture.h"

#include "search_gui/PPrimerDesignDocument.h"

class PDependentWindow;

class DesignDocumentTest : public ShellTest {
protected:
    void SetUp() override;

    // A document window of the design document with the design menu bar.
    PDependentWindow* OpenDependentWindow(const std::string& title);

    PPrimerDesignDocument* document = nullptr;
    // The number the sequence's first base gets before the design is made on it.
    long firstBaseNumber = 1;
};
