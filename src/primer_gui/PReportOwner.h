#pragma once
// What the structure and cross-dimer report windows need of the design document that owns
// them: its class-library document, its current pair and numbering, and its record of the
// report windows. The windows keep no pointer to a primer or pair; they read the current pair
// each time they are filled.
class PDependentWindow;
class PPair;
class PWR_CDocument;

class PReportOwner {
public:
    // One report window per primer and kind, and one for the pair's cross dimers.
    enum Report {
        kSenseHairpinReport,
        kAntisenseHairpinReport,
        kSenseDimerReport,
        kAntisenseDimerReport,
        kSenseFalsePrimingReport,
        kAntisenseFalsePrimingReport,
        kCrossDimerReport,
        kReports
    };

    virtual ~PReportOwner() = default;

    virtual PWR_CDocument& GetReportDocument() = 0;
    virtual PPair* GetCurrentPair() const = 0;
    // The user's number of the template's first base; never 0.
    virtual int GetFirstBaseNumber() const = 0;

    virtual PDependentWindow* GetReportWindow(Report report) const = 0;
    // Records the window (none empties the record) and brings the front window's menus up to date.
    virtual void SetReportWindow(Report report, PDependentWindow* window) = 0;
    // True while the desktop still holds the window.
    virtual bool IsWindowOpen(const PDependentWindow* window) const = 0;
    virtual void BringToFront(PDependentWindow* window) = 0;
};
