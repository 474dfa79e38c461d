#pragma once

#include "search/PWindowlessDesignHost.h"

#include <ostream>

// The design document's desktop under a subcommand: searches report their status to the stream
// given (or nowhere).
class PHeadlessDesignHost : public PWindowlessDesignHost {
public:
    explicit PHeadlessDesignHost(std::ostream* progressShown) : itsProgressShown(progressShown) {}

    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override;

private:
    std::ostream* itsProgressShown;
};
