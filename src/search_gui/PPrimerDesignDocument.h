#pragma once

#include "background/PBackgroundIndex.h"
#include "background/POffTargetLimits.h"
#include "platform/classlib/PWR_CDocument.h"
#include "primer_gui/PGraphOwner.h"
#include "primer_gui/PReportOwner.h"
#include "search/PDesignDocHost.h"
#include "search/PPrimerDesignDoc.h"
#include "store/POffTargetSettings.h"
#include "store/PSequenceDocListener.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PCommandHost;
class PDesignDatabaseHost;
class PGraphicalAnalysisWindow;
class POrderFormDocument;
class PPasteTarget;
class PSiteAnalysisDoc;
class PInternalStabilityWindow;
class PPrimerDatabaseDocument;
class PPreferences;
class PSequenceDoc;

// The primer design document as a class-library document: it owns the headless design
// document, is its host towards the desktop and the sequence store (whose messages it shows), keeps the record of the
// windows that show its primers and answers the design menu's document commands. Closing it
// closes every window of it; a window that outlives it finds its record gone and leaves it.
// A one-sequence design's amino-acid line follows the store's reading frame and codon table.
class PPrimerDesignDocument : public PWR_CDocument,
                              public PDesignDocHost,
                              public PReportOwner,
                              public PGraphOwner,
                              private PSequenceDocListener {
public:
    // The primer databases and the order form live on from one design to the next.
    struct KeptDocuments {
        std::unique_ptr<PPrimerDatabaseDocument> database;
        std::unique_ptr<POrderFormDocument> orderForm;
        // The batch search's folder and report file: a later run asks for them no more.
        std::string batchFolder;
        std::string batchReportFile;
        // The In-silico PCR window's background files and limits, chosen last in this session.
        std::optional<POffTargetSettings> pcrBackground;
    };

    PPrimerDesignDocument(PWR_CApplication* application, long id, PDesignSource source,
                          const PPreferences& preferences, PSequenceDoc& sequenceStore);
    ~PPrimerDesignDocument() override;

    PPrimerDesignDoc& GetDoc() { return doc; }
    const PPrimerDesignDoc& GetDoc() const { return doc; }

    // Records the window in the slot and lets it empty the record when it goes.
    void Record(PPrimerDesignDoc::WindowSlot slot, PDependentWindow* window);

    // What the Edit Primer window uses of the application: its site analysis, and the Paste
    // dialog, which hands the target the text as the user turned it.
    using PasteDialog = std::function<void(PWR_CDocument& document, PPasteTarget& target, const std::string& text)>;
    void SetEditPrimerServices(PSiteAnalysisDoc* siteAnalysis, PasteDialog pasteDialog);
    void RunPasteDialog(PPasteTarget& target, const std::string& text);
    // Edit Primer on the design window's current primer, run modally; its record goes when it
    // closes.
    void OpenEditPrimer();
    // The graph windows follow the preferences that this controller changes.
    void SetPreferencesController(PWR_CController* controller) { preferencesController = controller; }
    // The application's command answers, which the primer database windows follow; without them
    // every command is available and the program is not closing.
    void SetCommandHost(const PCommandHost* host) { commandHost = host; }
    const PCommandHost* GetCommandHost() const { return commandHost; }
    // Report > Internal Stability: closes the Graphical Sequence Analysis window and the other
    // strand's stability window, then opens the window of the current pair's primer of that
    // strand or brings the open one forward; none when the pair lacks that primer.
    PInternalStabilityWindow* OpenStabilityWindow(bool sense);
    // Graph > Tm, GC% or Internal Stability: closes both stability windows, opens the Graphical
    // Sequence Analysis window or brings it forward, and shows the profile of the kind (0 GC%,
    // 1 melting temperature, 2 stability).
    PGraphicalAnalysisWindow* OpenGraphWindow(int kind);

    // The primer design window, recorded as the design window.
    void BuildWindow() override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;
    void DoCommand(long command, void* data = nullptr) override;
    // Gives a document without a file an empty one in the default folder; false, as it reads
    // nothing.
    bool DoOpen() override;
    // A named document is marked saved; an unnamed one asks for a file first.
    bool DoSave() override;
    bool MarkSaved();

    // Function > Multiplex/Nested: the document's one Multiplex/Nested Primers window, made or
    // brought forward.
    void OpenMultiplexWindow();
    // Function > In-silico PCR: the document's one In-silico PCR window, made or brought
    // forward, with the current pair's primers (the anti-sense one written 5' to 3') when there
    // is a pair.
    void OpenInSilicoPcrWindow();
    // The In-silico PCR window's background files and limits: those chosen there last, else the
    // last search criteria's.
    const POffTargetSettings& GetPcrBackground();
    // The background of the In-silico PCR window's last run: the design window counts the
    // current pair's products in it from then on, whenever the pair changes.
    struct OffTargetBackground {
        std::shared_ptr<const PBackgroundIndex> index;
        POffTargetLimits limits;
        std::vector<std::string> files;
    };
    void SetOffTargetBackground(OffTargetBackground background);
    // "Off-target products: 2" and "(genome.fa)" for the primers, each 5' to 3', or for the
    // current pair; both empty without a run or a pair.
    std::pair<std::string, std::string> OffTargetTexts(const std::string& forward, const std::string& reverse) const;
    std::pair<std::string, std::string> OffTargetTexts() const;
    void SetPcrBackground(POffTargetSettings settings) { pcrBackground = std::move(settings); }

    // With query set only tells whether closing would touch anything: true when the document
    // has a window or the order form or primer database has one. Without it, asks about the
    // order form and the primer database, then closes every window and the document; false
    // when the user cancelled, and everything stays.
    bool CloseDocuments(bool query);
    // The question about a changed order form before the design closes; false for Cancel.
    static bool AskAboutOrderForm(POrderFormDocument& form);
    // Save to Database: reads the primer databases again and shows their window, made on first
    // use; false when the table could not be read and nothing was open.
    bool OpenPrimerDatabase();
    PPrimerDatabaseDocument* GetPrimerDatabase() const { return database.get(); }
    POrderFormDocument* GetOrderForm() const { return orderForm.get(); }
    // The order form, made on first use.
    POrderFormDocument& MakeOrderForm();
    // Gives up the documents that outlive the design; the next design takes them over.
    KeptDocuments HandOverDocuments();
    void TakeOverDocuments(KeptDocuments kept);
    bool QueryCloseOrderForm(bool query);

    // The design document's host.
    bool IsWindowOpen(const PDependentWindow* window) const override;
    void BringToFront(PDependentWindow* window) override;
    void CloseWindow(PDependentWindow* window) override;
    void UpdateFrontMenus() override;
    // The open report windows show the new pair.
    void CurrentPairChanged() override;
    // Opens the Search Results window, or resets and raises the one open.
    void ShowSearchResultsWindow(PPrimerDesignDoc&) override;
    void CloseAllWindows(PPrimerDesignDoc&) override { CloseAll(); }
    std::optional<std::vector<std::string>> ChooseFalsePrimingFiles() override;
    bool ImportFalsePrimingFile(const std::string& path) override;
    std::optional<std::string> AskFolder(const std::string& prompt) override;
    std::optional<std::string> AskAppendFile(const std::string& prompt) override;
    PSequenceFileLetters::Outcome ReadSequenceFile(const std::string& path) override;
    std::string GetCurrentSequenceName() const override;
    // Each search of the batch shows in a Search Progress window of its own.
    std::unique_ptr<PSearchProgress> OpenSearchProgress(PPrimerDesignDoc& document) override;

    // The report windows' owner.
    PWR_CDocument& GetReportDocument() override { return *this; }
    PPair* GetCurrentPair() const override { return doc.GetCurrentPair(); }
    int GetFirstBaseNumber() const override { return doc.GetCurrentFirstBaseNumber(); }
    PDependentWindow* GetReportWindow(Report report) const override;
    void SetReportWindow(Report report, PDependentWindow* window) override;

    // The graph windows' owner.
    PWR_CDocument& GetGraphDocument() override { return *this; }
    PWR_CController* GetPreferencesController() const override { return preferencesController; }
    const std::string& GetGraphSequence() const override { return doc.GetWorkingSequence(); }
    int GetDefaultPrimerLength() const override;
    bool IsAlignmentDesign() const override { return !doc.IsSingleSequence(); }
    POligoTmProfile::Conditions GetProfileConditions() const override { return doc.GetProfileConditions(); }

private:
    void FormsChanged() override { FollowTranslation(); }
    // The amino acids of the working sequence in the store's frame with its table; a consensus
    // design shows none.
    void FollowTranslation();
    void OpenOpticalActivity();
    // One dialog for the document: a second command brings it forward.
    void OpenHybridizationTime();
    // The report commands of the design menu; false for any other item.
    bool OpenReport(long menuItem);

    PSequenceDoc& sequenceStore;
    PSiteAnalysisDoc* siteAnalysis = nullptr;
    PasteDialog pasteDialog;
    PWR_CController* preferencesController = nullptr;
    const PCommandHost* commandHost = nullptr;
    // Lives as long as the record; windows that outlive it leave the record alone.
    std::shared_ptr<const int> recordToken = std::make_shared<const int>(0);
    PPrimerDesignDoc doc;
    // The database and the order form go before the host they read.
    std::unique_ptr<PDesignDatabaseHost> databaseHost;
    std::unique_ptr<PPrimerDatabaseDocument> database;
    std::unique_ptr<POrderFormDocument> orderForm;
    std::optional<POffTargetSettings> pcrBackground;
    OffTargetBackground offTargetBackground;
};
