#pragma once
// What the Primer Database window reads of the design document: its current pair and the
// sequence it lies on; a database primer taken back becomes the current primer of its strand.
#include "database_gui/PPrimerDatabaseHost.h"

class PPrimerDesignDocument;

class PDesignDatabaseHost : public PPrimerDatabaseHost {
public:
    explicit PDesignDatabaseHost(PPrimerDesignDocument& design) : design(design) {}

    std::vector<PCPrimer> GetCurrentPairPrimers() const override;
    // Copies of the primers ticked in the search results, in the results' order.
    std::vector<PCPrimer> GetMarkedResultPrimers() const override;
    long GetFirstBaseNumber() const override;
    POligoTmProfile::Conditions GetProfileConditions() const override;
    long GetSequenceLength() const override;
    std::string TakeIntoCurrentPair(const PCPrimer& primer) override;
    bool IsCommandAvailable(long command) const override;
    POrderFormDocument& GetOrderForm() override;
    bool IsShuttingDown() const override;

private:
    PPrimerDesignDocument& design;
};
