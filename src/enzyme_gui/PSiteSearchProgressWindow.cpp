/*
 * Shows how far a site search has come by passing its calls to a progress window. That window
 * lives exactly as long as this object: the constructor makes it and sets the total to the number
 * of items, and the destructor closes and then deletes it.
 */
#include "enzyme_gui/PSiteSearchProgressWindow.h"

#include "widgets/PProgressWindow.h"

#include <string>

PSiteSearchProgressWindow::PSiteSearchProgressWindow(PWR_CDocument* document, PEnzymeList::Kind kind, int itemCount)
{
    const bool enzymes = kind == PEnzymeList::enzymes;
    const std::string text =
        "Searching for " + std::to_string(itemCount) + (enzymes ? " Enzyme(s)... " : " Motif(s)... ");
    window = new PProgressWindow(document, enzymes ? "Enzyme Analysis" : "Motif Analysis", text, true, true);
    window->SetTotal(itemCount);
}

PSiteSearchProgressWindow::~PSiteSearchProgressWindow()
{
    window->Close();
    delete window;
}

bool PSiteSearchProgressWindow::IsRunning()
{
    return window->IsRunning();
}

void PSiteSearchProgressWindow::SetValue(int value)
{
    window->SetValue(value);
}
