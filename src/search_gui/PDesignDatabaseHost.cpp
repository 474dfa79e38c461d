#include "search_gui/PDesignDatabaseHost.h"

#include "common/PCommandHost.h"
#include "primer/PPair.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"

#include <algorithm>

std::vector<PCPrimer> PDesignDatabaseHost::GetCurrentPairPrimers() const
{
    std::vector<PCPrimer> primers;
    if (const PPair* pair = design.GetDoc().GetCurrentPair()) {
        for (const PCPrimer* primer : {pair->GetSense(), pair->GetAntisense()})
            if (primer != nullptr)
                primers.push_back(*primer);
    }
    return primers;
}

long PDesignDatabaseHost::GetFirstBaseNumber() const
{
    return design.GetDoc().GetCurrentFirstBaseNumber();
}

POligoTmProfile::Conditions PDesignDatabaseHost::GetProfileConditions() const
{
    return design.GetDoc().GetProfileConditions();
}

long PDesignDatabaseHost::GetSequenceLength() const
{
    return design.GetDoc().GetWorkingLength();
}

// On a consensus the primer's stretch must hold no gap; the reports of the replaced primer and
// of the pair go, since they show primers that are no longer current. The design window shows
// the new pair whole: table, product map, strip and panels.
std::string PDesignDatabaseHost::TakeIntoCurrentPair(const PCPrimer& primer)
{
    PPrimerDesignDoc& doc = design.GetDoc();
    PPair* pair = doc.GetCurrentPair();
    if (pair == nullptr)
        return {};
    const std::string& text = primer.GetStrand() ? doc.GetWorkingSequence() : doc.GetWorkingAntisense();
    const auto start = static_cast<std::size_t>(primer.GetPosition());
    if (!doc.IsSingleSequence() && text.substr(std::min(start, text.size()), primer.GetSequence().length()).find('-') !=
                                       std::string::npos)
        return "Cannot switch between consensus as gap is found at corresponding position there.";
    PCPrimer* replaced = primer.GetStrand() ? pair->GetSense() : pair->GetAntisense();
    if (replaced == nullptr)
        return {};
    if (primer.GetStrand()) {
        doc.CloseSenseReports();
        doc.CloseStabilityWindow1();
    } else {
        doc.CloseAntisenseReports();
        doc.CloseStabilityWindow2();
    }
    doc.CloseCrossDimerWindow();
    auto* window = dynamic_cast<PPrimerDesignWindow*>(doc.GetWindow(PPrimerDesignDoc::kDesignWindow));
    if (window == nullptr) {
        *replaced = primer;
        design.CurrentPairChanged();
        return {};
    }
    PCPrimer copy = primer;
    const PPair taken(primer.GetStrand() ? &copy : nullptr, primer.GetStrand() ? nullptr : &copy);
    window->ShowPrimers(taken, true);
    return {};
}

bool PDesignDatabaseHost::IsCommandAvailable(long command) const
{
    const PCommandHost* commands = design.GetCommandHost();
    return commands == nullptr || commands->IsCommandAvailable(command);
}

POrderFormDocument& PDesignDatabaseHost::GetOrderForm()
{
    return design.MakeOrderForm();
}

bool PDesignDatabaseHost::IsShuttingDown() const
{
    const PCommandHost* commands = design.GetCommandHost();
    return commands != nullptr && commands->IsShuttingDown();
}

std::vector<PCPrimer> PDesignDatabaseHost::GetMarkedResultPrimers() const
{
    std::vector<PCPrimer> copies;
    for (const PCPrimer* primer : design.GetDoc().GetResults().GetMarkedPrimers())
        copies.push_back(*primer);
    return copies;
}
