#pragma once
// The synthesis order form as a class-library document: copies of the primers to order, the
// form window, the form's file (".ord") with its opening and saving, and the questions before
// unsaved changes are dropped.

#include "platform/classlib/PWR_CDocument.h"
#include "primer/PCPrimer.h"

#include <optional>
#include <vector>

class PPrimerDatabaseHost;
class POrderFormWindow;

class POrderFormDocument : public PWR_CDocument {
public:
    static constexpr const char* kSavePrompt = "Synthesis Order Form has changed. Save it before closing?";

    POrderFormDocument(PWR_CApplication* application, long id, PPrimerDatabaseHost& host);
    ~POrderFormDocument() override;

    // The next primer design takes the form over.
    void SetHost(PPrimerDatabaseHost& design) { host = &design; }
    // The primers that the next form window is built with, already in their order.
    void TakeOrder(std::vector<PCPrimer> primers) { order = std::move(primers); }
    const std::vector<PCPrimer>& GetPrimers() const { return primers; }
    POrderFormWindow* GetWindow() const { return window; }
    void SetWindow(POrderFormWindow* shown) { window = shown; }
    // Set while a close prompt of the program has an answer about the form to carry out.
    bool IsOpen() const { return open; }
    void SetOpen(bool value) { open = value; }
    // A file chosen at a close prompt, written by the next save.
    const std::optional<FILE_SPEC>& GetOpenedFile() const { return openedFile; }
    void SetOpenedFile(std::optional<FILE_SPEC> file) { openedFile = std::move(file); }

    // New Form: after asking about the present form, a new empty form for the order.
    bool DoNew();
    // Open Form: after asking about the present form, a new form filled from a chosen file.
    bool DoOpen() override;
    // Writes the form to its file, the file chosen at a prompt, or one asked for; false when
    // nothing was written, and the form stays unsaved.
    bool DoSave() override;
    bool WriteFile(const FILE_SPEC& spec) override;
    // Asks about unsaved changes, then closes the form window; false when the user cancelled
    // or the save failed.
    bool DoClose() override;
    void BuildWindow() override;
    // The form window asks whether it may close.
    bool CloseWindow();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(long menuItem, bool shift = false, bool control = false) override;

    enum class Answer { Save, Discard, Cancel };
    // The three-button question about the changed form.
    static Answer AskSave();

private:
    // Saves or drops the present form as answered and puts a new window in its place; false
    // when the present form stays.
    bool ReplaceWindow();
    // The question before the present form goes; false for Cancel. Save only chooses a file:
    // BuildWindow writes it.
    bool AskBeforeReplacing(bool& asked);
    void ResetFileSpec();
    std::string DefaultFolder() const;

    PPrimerDatabaseHost* host;
    std::vector<PCPrimer> order;
    std::vector<PCPrimer> primers;
    POrderFormWindow* window = nullptr;
    std::optional<FILE_SPEC> openedFile;
    bool open = false;
};
