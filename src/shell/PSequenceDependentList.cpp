/*
 * Keeps the list of everything built on the current sequence and takes it through closing in
 * stages: a check for windows, one confirmation naming them, questions about unsaved work, then
 * the release itself. Each entry is a small adapter that looks up its document through the program
 * and translates these stages into that document's own calls. Ask only records answers and Release
 * acts on them, so a Cancel halfway can still be undone through Mark. The answers live in the
 * documents, not here, as open and save flags. A scope mask picks which entries take part, and the
 * order of the list decides who is asked and released first.
 */
#include "shell/PSequenceDependentList.h"

#include "database_gui/POrderFormDocument.h"
#include "database_gui/POrderFormWindow.h"
#include "database/PPrimerDatabaseDoc.h"
#include "database_gui/PPrimerDatabaseDocument.h"
#include "database_gui/PPrimerDatabaseWindow.h"
#include "enzyme_gui/PSiteAnalysisDoc.h"
#include "panel_gui/PTileWindow.h"
#include "platform/classlib/PWR_CWindow.h"
#include "platform/toolkit/xvt_dm.h"
#include "search/PPrimerDesignDoc.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "seqedit_gui/PTarvelynWindow.h"
#include "shell/PMainApp.h"
#include "shell/PSequenceDocument.h"
#include "store/PSequenceDoc.h"

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kCloseQuestion = "To change the sequence or 5' sequence number all affected windows must be "
                                       "closed. Close all windows?";

// Skips windows that are closed but still in the vector. Each pointer is dereferenced, so the
// vector must hold no null entries.
std::vector<std::string> OpenTitles(const std::vector<PWR_CWindow*>& windows)
{
    std::vector<std::string> titles;
    for (const PWR_CWindow* window : windows) {
        if (!window->IsClosed())
            titles.push_back(window->GetTitle());
    }
    return titles;
}

// A null window gives an empty vector, so callers can pass on a failed lookup unchecked.
std::vector<std::string> TitleOf(const PWR_CWindow* window)
{
    return window != nullptr ? std::vector<std::string>{window->GetTitle()} : std::vector<std::string>{};
}

// Each of them finds its documents through the program.
class ProgramPart : public PSequenceDependentList::Dependent {
protected:
    ProgramPart(unsigned scope, PMainApp& app) : Dependent(scope), app(app) {}

    // Looked up again on every call and never cached, because the design can be closed or replaced
    // between two stages. Null when there is no design, which the callers below treat as nothing
    // to do.
    PPrimerDesignDocument* Design() const { return app.GetPrimerDesignDocument(); }

    PMainApp& app;
};

// The synthesis order form of the current primer design.
class OrderForm : public ProgramPart {
public:
    explicit OrderForm(PMainApp& app) : ProgramPart(PSequenceDependents::kPrimerDesign, app) {}

    bool HasWindows() const override
    {
        const POrderFormDocument* form = Form();
        return form != nullptr && form->GetWindow() != nullptr;
    }
    std::vector<std::string> WindowTitles() const override
    {
        const POrderFormDocument* form = Form();
        return TitleOf(form != nullptr ? form->GetWindow() : nullptr);
    }
    bool Ask() override
    {
        POrderFormDocument* form = Form();
        if (form == nullptr)
            return true;
        // The open flag records that the form has unsaved work taking part in this close. Mark and
        // Release test it later, so it has to be set before the question is asked.
        form->SetOpen(form->NeedsSaving());
        if (!form->IsOpen() || PPrimerDesignDocument::AskAboutOrderForm(*form))
            return true;
        // On Cancel the chosen file is dropped too, so a later save does not reuse a choice from
        // an abandoned close.
        form->SetOpenedFile(std::nullopt);
        return false;
    }
    void Mark() override
    {
        // Only a form that Ask flagged is touched; one that had nothing to save stays as it was.
        if (POrderFormDocument* form = Form(); form != nullptr && form->IsOpen()) {
            form->SetSave(true);
            form->SetOpenedFile(std::nullopt);
        }
    }
    bool Release() override
    {
        POrderFormDocument* form = Form();
        if (form == nullptr || !form->IsOpen() || !form->NeedsSaving())
            return true;
        // A failed save returns before the open flag is cleared, and the false stops the list's
        // Release ahead of the primer design, which owns the way to this form.
        if (!form->DoSave())
            return false;
        form->SetOpen(false);
        return true;
    }

private:
    POrderFormDocument* Form() const { return Design() != nullptr ? Design()->GetOrderForm() : nullptr; }
};

// The primer databases that the current primer design saves its primers to.
class PrimerDatabase : public ProgramPart {
public:
    explicit PrimerDatabase(PMainApp& app) : ProgramPart(PSequenceDependents::kPrimerDesign, app) {}

    bool HasWindows() const override
    {
        const PPrimerDatabaseDocument* database = Database();
        return database != nullptr && database->GetWindow() != nullptr;
    }
    std::vector<std::string> WindowTitles() const override
    {
        const PPrimerDatabaseDocument* database = Database();
        return TitleOf(database != nullptr ? database->GetWindow() : nullptr);
    }
    bool Ask() override
    {
        PPrimerDatabaseDocument* database = Database();
        if (database == nullptr)
            return true;
        PPrimerDatabaseDoc& records = database->GetDoc();
        PPrimerDatabaseWindow* window = database->GetWindow();
        // With a window on screen, records not yet saved count even if NeedsSaving is false.
        // Without a window there is nobody to ask: the flag is still set from NeedsSaving, and Ask
        // goes through without a question.
        records.SetOpen(records.NeedsSaving() || (window != nullptr && !records.IsSaved()));
        if (!records.IsOpen() || window == nullptr || window->AskSaveDatabase(true))
            return true;
        records.SetOpen(false);
        return false;
    }
    void Mark() override
    {
        if (PPrimerDatabaseDocument* database = Database(); database != nullptr && database->GetDoc().IsOpen())
            database->GetDoc().SetSave(true);
    }
    bool Release() override
    {
        PPrimerDatabaseDocument* database = Database();
        // The database carries out the answer it recorded itself; its false, like a failed save of
        // the order form, ends the release.
        return database == nullptr || database->GetDoc().ApplyRecordedAnswer();
    }

private:
    PPrimerDatabaseDocument* Database() const { return Design() != nullptr ? Design()->GetPrimerDatabase() : nullptr; }
};

// The design's Tiling Panel window with the panel shown in it. Its window counts among the
// design's; a panel answered for stays unsaved until Release writes it, so nothing is marked.
class TilingPanel : public ProgramPart {
public:
    explicit TilingPanel(PMainApp& app) : ProgramPart(PSequenceDependents::kPrimerDesign, app) {}

    bool HasWindows() const override { return false; }
    bool Ask() override
    {
        PTileWindow* window = Window();
        return window == nullptr || window->AskToSave();
    }
    bool Release() override
    {
        PTileWindow* window = Window();
        return window == nullptr || window->SaveAnswered();
    }

private:
    PTileWindow* Window() const
    {
        if (Design() == nullptr)
            return nullptr;
        PPrimerDesignDoc& design = Design()->GetDoc();
        PDependentWindow* window = design.GetWindow(PPrimerDesignDoc::kTileWindow);
        // The open check comes before the cast because dynamic_cast reads the object, which must
        // still exist. A window of another type gives null and counts as no panel.
        return design.IsWindowOpen(window) ? dynamic_cast<PTileWindow*>(window) : nullptr;
    }
};

// The primer design document with every window that shows its primers; its order form and
// primer database ask for it.
class PrimerDesign : public ProgramPart {
public:
    explicit PrimerDesign(PMainApp& app) : ProgramPart(PSequenceDependents::kPrimerDesign, app) {}

    // Runs before the user has agreed to anything, so the document is only queried, by passing
    // true, and nothing may close here.
    bool HasWindows() const override { return Design() != nullptr && Design()->CloseDocuments(true); }
    std::vector<std::string> WindowTitles() const override
    {
        return Design() != nullptr ? OpenTitles(Design()->GetWindows()) : std::vector<std::string>{};
    }
    bool Release() override { return app.ClosePrimerDesign(); }
};

// The enzyme and motif analysis windows; the lists they edit stay with the program.
class SiteAnalysis : public ProgramPart {
public:
    explicit SiteAnalysis(PMainApp& app) : ProgramPart(PSequenceDependents::kSiteAnalysis, app) {}

    bool HasWindows() const override
    {
        PSiteAnalysisDoc* sites = app.GetSiteAnalysisDocument();
        return sites != nullptr && sites->CloseWindows(true);
    }
    std::vector<std::string> WindowTitles() const override
    {
        const PSiteAnalysisDoc* sites = app.GetSiteAnalysisDocument();
        return sites != nullptr ? OpenTitles(sites->GetWindows()) : std::vector<std::string>{};
    }
    // Passes false where HasWindows passes true, so this call really closes the windows. The
    // result is not used: this entry never holds up a release.
    bool Release() override
    {
        if (PSiteAnalysisDoc* sites = app.GetSiteAnalysisDocument())
            sites->CloseWindows(false);
        return true;
    }
};

// The sequence window's view of the current alignment. The window stays, so it counts as no
// window of its own; its "Save %s" is asked with the sequences, before everything else.
class AlignmentView : public ProgramPart {
public:
    explicit AlignmentView(PMainApp& app) : ProgramPart(PSequenceDependents::kAlignmentView, app) {}

    bool HasWindows() const override { return false; }
    bool Release() override
    {
        PSequenceDocument* sequences = app.GetSequenceDocument();
        // No sequence document, no window or a window of another type all give null, and there is
        // then no view to release.
        if (auto* window = sequences != nullptr ? dynamic_cast<PTarvelynWindow*>(sequences->GetDoc().GetWindow())
                                                : nullptr)
            window->ReleaseAlignmentView();
        return true;
    }
};

} // namespace

PSequenceDependentList::PSequenceDependentList(PMainApp& app) : app(app)
{
    // The order matters. The order form, database and tiling panel are reached through the design,
    // so they must come before PrimerDesign, whose Release closes it; placed later, their lookups
    // could find no design and their saves would be skipped without an error.
    dependents.push_back(std::make_unique<OrderForm>(app));
    dependents.push_back(std::make_unique<PrimerDatabase>(app));
    dependents.push_back(std::make_unique<TilingPanel>(app));
    dependents.push_back(std::make_unique<PrimerDesign>(app));
    dependents.push_back(std::make_unique<SiteAnalysis>(app));
    dependents.push_back(std::make_unique<AlignmentView>(app));
}

PSequenceDependentList::~PSequenceDependentList() = default;

bool PSequenceDependentList::HasWindows(unsigned scope) const
{
    return std::any_of(dependents.begin(), dependents.end(), [scope](const std::unique_ptr<Dependent>& dependent) {
        return dependent->IsIn(scope) && dependent->HasWindows();
    });
}

bool PSequenceDependentList::ConfirmClose(unsigned scope)
{
    return ConfirmCloseNamingWindows(scope, "To change the sequence or 5' sequence number");
}

bool PSequenceDependentList::ConfirmCloseToOpen(unsigned scope)
{
    return ConfirmCloseNamingWindows(scope, "To open another sequence");
}

bool PSequenceDependentList::ConfirmCloseWithSequenceWindow(unsigned scope)
{
    return ConfirmCloseNamingWindows(scope, "To close the sequence window");
}

bool PSequenceDependentList::ConfirmCloseNamingWindows(unsigned scope, const std::string& purpose)
{
    // No window in scope means no question, and the caller may go on as if the user had agreed.
    if (!HasWindows(scope))
        return true;
    const std::string titles = OpenWindowTitles(scope);
    const std::string question = titles.empty() ? std::string(kCloseQuestion)
                                                : purpose + " these windows must be closed: " + titles +
                                                      ". Close all windows?";
    // The text goes through "%s" so that a percent sign in a window title is not read as a format.
    // Any response but the first button, Ok, counts as a refusal.
    return xvt_dm_post_ask("Ok", "Cancel", nullptr, "%s", question.c_str()) == RESP_DEFAULT;
}

std::string PSequenceDependentList::OpenWindowTitles(unsigned scope) const
{
    std::vector<std::string> titles;
    for (const std::unique_ptr<Dependent>& dependent : dependents) {
        if (!dependent->IsIn(scope))
            continue;
        for (const std::string& title : dependent->WindowTitles()) {
            // Entries can report the same window, so a repeated title is dropped and the first
            // position kept: {A, B} followed by {B, C} gives "A, B, C". Two different windows with
            // equal titles also appear once.
            if (std::find(titles.begin(), titles.end(), title) == titles.end())
                titles.push_back(title);
        }
    }
    std::string joined;
    for (const std::string& title : titles)
        joined += (joined.empty() ? "" : ", ") + title;
    return joined;
}

bool PSequenceDependentList::Ask(unsigned scope)
{
    for (std::size_t asked = 0; asked < dependents.size(); ++asked) {
        // An entry outside the scope is passed over without being asked, and one that answers true
        // lets the loop go on.
        if (!dependents[asked]->IsIn(scope) || dependents[asked]->Ask())
            continue;
        // Takes back the answers already given. If the entry at index 2 is cancelled, those at 0
        // and 1 are marked unsaved again; the cancelled one is left out, since it handles its own
        // Cancel, and later ones were never asked.
        for (std::size_t earlier = 0; earlier < asked; ++earlier) {
            if (dependents[earlier]->IsIn(scope))
                dependents[earlier]->Mark();
        }
        if (PSequenceDocument* sequences = app.GetSequenceDocument())
            sequences->GetDoc().ForgetSaveTarget();
        return false;
    }
    return true;
}

bool PSequenceDependentList::Release(unsigned scope)
{
    // Stops at the first failure. Entries before it stay released and those after it are
    // untouched, so a false result can leave the scope partly closed.
    for (const std::unique_ptr<Dependent>& dependent : dependents) {
        if (dependent->IsIn(scope) && !dependent->Release())
            return false;
    }
    return true;
}

// Takes no scope: every entry is called, and those with something to undo check their own open
// flag first.
void PSequenceDependentList::Mark()
{
    for (const std::unique_ptr<Dependent>& dependent : dependents)
        dependent->Mark();
}
