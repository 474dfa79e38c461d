#pragma once

#include "search/PWindowlessDesignHost.h"
#include "store/PMessageSink.h"

// The design document's desktop while a panel is designed: the document lives only for the
// searches of the design, so there is no window to show, no dialog to ask and nobody to tell;
// the last error is kept for the design's report.
class PTileDocHost : public PWindowlessDesignHost, public PMessageSink {
public:
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override;

    void Note(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string& text) override { itsLastError = text; }
    void InternalConflict(int errorId) override { itsLastError = "Internal conflict " + std::to_string(errorId); }

    const std::string& LastError() const { return itsLastError; }

private:
    std::string itsLastError;
};
