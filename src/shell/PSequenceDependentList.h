#pragma once

#include "common/PSequenceDependents.h"

#include <memory>
#include <string>
#include <vector>

class PMainApp;

// The one list of what is built on the current sequence, in the order the user is asked about
// it: the order form, the primer database, the Tiling Panel, the primer design with its results,
// reports, graphs, Edit Primer and multiplex windows, the site analysis windows and the alignment view. Open,
// Open Recent, New, Insert Sequence, another sequence chosen, an alignment opened or run, the
// sequence window closed and Quit all go through it.
class PSequenceDependentList : public PSequenceDependents {
public:
    // The face each of them shows the list.
    class Dependent {
    public:
        explicit Dependent(unsigned scope) : scope(scope) {}
        virtual ~Dependent() = default;

        bool IsIn(unsigned wanted) const { return (scope & wanted) != 0; }
        virtual bool HasWindows() const = 0;
        // The titles of its open windows.
        virtual std::vector<std::string> WindowTitles() const { return {}; }
        // Asks about unsaved work and keeps the answer for Release; false for Cancel, with
        // nothing kept.
        virtual bool Ask() { return true; }
        // Work answered for counts as unsaved again.
        virtual void Mark() {}
        // Carries out the answer and lets go of the sequence; false when a save failed.
        virtual bool Release() = 0;

    private:
        unsigned scope;
    };

    explicit PSequenceDependentList(PMainApp& app);
    ~PSequenceDependentList() override;

    bool HasWindows(unsigned scope) const override;
    bool ConfirmClose(unsigned scope) override;
    bool ConfirmCloseToOpen(unsigned scope) override;
    bool ConfirmCloseWithSequenceWindow(unsigned scope) override;
    // A Cancel also forgets the file chosen for the sequence in the same close.
    bool Ask(unsigned scope) override;
    void Mark() override;
    bool Release(unsigned scope) override;

private:
    // "<purpose> these windows must be closed: <titles>. Close all windows?", or "To change the
    // sequence or 5' sequence number all affected windows must be closed. Close all windows?"
    // when no open window has a title.
    bool ConfirmCloseNamingWindows(unsigned scope, const std::string& purpose);
    // Each open window in the scope once, in the list's order, joined by ", ".
    std::string OpenWindowTitles(unsigned scope) const;

    PMainApp& app;
    std::vector<std::unique_ptr<Dependent>> dependents;
};
