#pragma once

// What is built on the current sequence: the primer design with its windows, its order form and
// its primer database, the site analysis windows and the alignment view. Whatever changes the
// current sequence goes through this one list, so that on every path each of them is asked
// about, closed, marked or let go of once, in the same order.
class PSequenceDependents {
public:
    // What a change touches. The primer design takes its order form and primer database along.
    enum Scope : unsigned {
        kPrimerDesign = 1,
        kSiteAnalysis = 2,
        kAlignmentView = 4,
        kWindows = kPrimerDesign | kSiteAnalysis,
        kEverything = kWindows | kAlignmentView,
    };

    virtual ~PSequenceDependents() = default;

    // Whether a window of those in the scope is open.
    virtual bool HasWindows(unsigned scope) const = 0;
    // While one is: "To change the sequence or 5' sequence number these windows must be closed:
    // <titles>. Close all windows?"; true for Ok, and when none is open.
    virtual bool ConfirmClose(unsigned scope) = 0;
    // The same before a file is opened or a new sequence started:
    // "To open another sequence these windows must be closed: <titles>. Close all windows?"
    virtual bool ConfirmCloseToOpen(unsigned scope) { return ConfirmClose(scope); }
    // The same before the sequence window closes: "To close the sequence window these windows
    // must be closed: <titles>. Close all windows?"
    virtual bool ConfirmCloseWithSequenceWindow(unsigned scope) { return ConfirmClose(scope); }
    // The questions about their unsaved work (the order form, the primer database, then the
    // Tiling Panel's panel); the answers wait for Release. False for Cancel: what was answered
    // before counts as unsaved again.
    virtual bool Ask(unsigned scope) = 0;
    // The sequence stayed after all (a load put the previous sequences back, nothing was
    // inserted): work the user had answered for counts as unsaved again.
    virtual void Mark() = 0;
    // The sequence changes: the answers given are carried out and those in the scope let go of
    // it, their windows closed; false when a save failed, and the rest stay as they were.
    virtual bool Release(unsigned scope) = 0;

    bool Close(unsigned scope) { return Ask(scope) && Release(scope); }
    // While a window in the scope is open: ConfirmClose, then Close. False when the user kept them.
    bool ConfirmAndClose(unsigned scope) { return !HasWindows(scope) || (ConfirmClose(scope) && Close(scope)); }
    bool ConfirmAndCloseWithSequenceWindow(unsigned scope)
    {
        return !HasWindows(scope) || (ConfirmCloseWithSequenceWindow(scope) && Close(scope));
    }
};
