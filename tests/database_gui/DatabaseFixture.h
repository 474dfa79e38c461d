// The Primer Database window on a table in a folder of the test's own, with a design host that
// a test sets up as it needs.
#pragma once

#include "GuiTest.h"

#include "shell/PMessageBoxes.h"
#include "database_gui/POrderFormDocument.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseHost.h"
#include "database/PPrimerDatabaseTable.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "support/TemporaryFolder.h"

#include "platform/classlib/PWR_CApplication.h"

#include <memory>
#include <string>
#include <vector>

class FakeDesignHost : public PPrimerDatabaseHost {
public:
    std::vector<PCPrimer> GetCurrentPairPrimers() const override { return pair; }
    std::vector<PCPrimer> GetMarkedResultPrimers() const override { return marked; }
    long GetFirstBaseNumber() const override { return firstBase; }
    POligoTmProfile::Conditions GetProfileConditions() const override { return {}; }
    long GetSequenceLength() const override { return length; }
    std::string TakeIntoCurrentPair(const PCPrimer& primer) override
    {
        taken.push_back(primer);
        return refusal;
    }
    bool IsCommandAvailable(long) const override { return true; }
    POrderFormDocument& GetOrderForm() override
    {
        if (orderForm == nullptr)
            orderForm = std::make_unique<POrderFormDocument>(application, 2, *this);
        return *orderForm;
    }
    bool IsShuttingDown() const override { return shuttingDown; }

    std::vector<PCPrimer> pair;
    std::vector<PCPrimer> marked;
    long firstBase = 1;
    long length = 500;
    std::vector<PCPrimer> taken;
    std::string refusal;
    PWR_CApplication* application = nullptr;
    std::unique_ptr<POrderFormDocument> orderForm;
    bool shuttingDown = false;
};

class DatabaseFixture : public GuiTest {
protected:
    // The letters of the primers the suites put in their databases.
    static constexpr const char* kFwd = "ACGTACGTACGTACGTAC";
    static constexpr const char* kRev = "TTTTGGGGCCCCAAAA";
    static constexpr const char* kThird = "GGGGCCCCAAAATTTTG";

    void SetUp() override;
    void TearDown() override;

    // Writes the databases to the table and opens the window on it.
    void Open(const std::vector<PDatabasePrimer>& databases);
    // A committed database of the named primers (nullptr for none) at positions 0, 30, 60 ...
    static PDatabasePrimer Database(const std::string& name, const std::vector<std::pair<const char*, const char*>>& primers);
    std::vector<PDatabasePrimer> Table() const { return PPrimerDatabaseTable::Read(path).databases; }
    PPrimerDatabaseDoc& Doc() { return document->GetDoc(); }
    // Clicks the primer grid's data row (0-based), with Control to add to the selection.
    void ClickRow(long row, bool control = false);
    // Runs the entry dialog through the command, typing the entries and pressing OK.
    void EnterPrimer(long command, const std::string& name, const std::string& seqNo, const std::string& letters,
                     bool antisense = false);

    std::unique_ptr<PWR_CApplication> application;
    TemporaryFolder folder;
    std::string path = folder.PathOf("PRIMERDB.TBL");
    FakeDesignHost host;
    PMessageBoxes messages;
    std::unique_ptr<PPrimerDatabaseDocument> document;
    PPrimerDatabaseWindow* window = nullptr;
};
