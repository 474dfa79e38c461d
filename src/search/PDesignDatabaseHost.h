#pragma once
// What the Primer Database window reads of the design document: its current pair and the
// sequence it lies on; a database primer taken back becomes the current primer of its strand.
#include "database/PPrimerDatabaseHost.h"

class PPrimerDesignDocument;

class PDesignDatabaseHost : public PPrimerDatabaseHost {
public:
    explicit PDesignDatabaseHost(PPrimerDesignDocument& design) : design(design) {}

    std::vector<PCPrimer> GetCurrentPairPrimers() const override;
    // The search results window that checks primers is not there yet: none is checked.
    std::vector<PCPrimer> GetMarkedResultPrimers() const override { return {}; }
    long GetFirstBaseNumber() const override;
    long GetSequenceLength() const override;
    std::string TakeIntoCurrentPair(const PCPrimer& primer) override;
    bool IsCommandAvailable(long command) const override;
    POrderFormDocument& GetOrderForm() override;
    bool IsShuttingDown() const override;

private:
    PPrimerDesignDocument& design;
};
