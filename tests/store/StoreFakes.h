#pragma once

#include "store/PLineTable.h"
#include "FakeMessages.h"
#include "store/PProgressSink.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "store/PSequenceWindow.h"

#include <memory>
#include <string>
#include <vector>

// What is built on the sequence, as the store sees it: counted, and releasing unless told not to.
class FakeDependents : public PSequenceDependents {
public:
    bool HasWindows(unsigned) const override { return false; }
    bool ConfirmClose(unsigned) override { return true; }
    bool Ask(unsigned) override { return true; }
    void Mark() override { ++marked; }
    bool Release(unsigned) override
    {
        ++released;
        return releases;
    }

    int marked = 0;
    int released = 0;
    bool releases = true;
};

// A progress window whose Cancel is pressed after a given number of steps.
class FakeMeter : public PProgressMeter {
public:
    explicit FakeMeter(long stepsBeforeCancel) : stepsLeft(stepsBeforeCancel) {}
    void SetTotal(std::size_t value) override { total = value; }
    void SetValue(std::size_t value) override
    {
        last = value;
        if (stepsLeft >= 0)
            --stepsLeft;
    }
    bool IsRunning() const override { return stepsLeft != 0; }

    std::size_t total = 0;
    std::size_t last = 0;
    long stepsLeft;
};

class FakeProgress : public PProgressSink {
public:
    std::unique_ptr<PProgressMeter> Open(const std::string& title, const std::string& text, bool withCancel) override
    {
        opened.push_back(title + "|" + text + (withCancel ? "|cancel" : ""));
        return std::make_unique<FakeMeter>(withCancel ? cancelAfter : -1);
    }

    long cancelAfter = -1;
    std::vector<std::string> opened;
};

class FakeWindow : public PSequenceWindow {
public:
    bool IsTranslatedView() const override { return edited; }
    bool IsTranslatedFromProtein() const override { return false; }
    void SetTranslatedView(bool value) override { edited = value; }
    bool IsAlignmentModified() const override { return alignmentModified; }
    void SetAlignmentModified(bool value) override { alignmentModified = value; }
    bool ShowsBothStrands() const override { return bothStrands; }
    void SetShowSense(bool shown) override { senseShown = shown; }
    bool IsFrontWindow() const override { return front; }
    void ShowLoadedSequences(const std::vector<std::string>& list) override { names = list; }
    void FillSequenceList() override { ++refills; }
    void UpdateLayout() override { ++layouts; }
    void UpdateMenus() override {}
    void ShowRenamedSequence(const std::string& name) override { renamed = name; }
    bool ShowOpenFile(const std::string&) override { return false; }
    void AttachAlignmentView() override { ++alignmentsAttached; }

    bool edited = false;
    bool alignmentModified = false;
    bool bothStrands = false;
    bool senseShown = false;
    bool front = false;
    std::vector<std::string> names;
    std::string renamed;
    int layouts = 0;
    int refills = 0;
    int alignmentsAttached = 0;
};

// The application and neighbouring documents: records what the document asked of them.
class FakeHost : public PSequenceDocHost {
public:
    bool GetSeqFileFlag() const override { return seqFileFlag; }
    void SetSeqFileFlag(bool set) override { seqFileFlag = set; }
    void UpdateMenus() override {}
    std::string GetDefaultFolder() const override { return defaultFolder; }
    bool AskSaveFile(PFileLocation& spec, const std::vector<std::string>& types) override
    {
        proposed = spec;
        offeredTypes = types;
        if (!saveAnswer || saveAnswersLeft == 0)
            return false;
        --saveAnswersLeft;
        spec = *saveAnswer;
        return true;
    }
    PSequenceWindow* CreateSequenceWindow(PSequenceDoc&) override { return &window; }
    void OpenImportWindow(PSequenceDoc& doc, PLineTable& table, std::size_t lineCount, PSequence* record) override
    {
        importedLines = std::vector<std::string>(table.GetLines().begin(), table.GetLines().begin() + lineCount);
        if (importFromLine < 0) {
            doc.CancelImport();
            return;
        }
        doc.LoadSequence(std::move(table), lineCount, static_cast<std::size_t>(importFromLine), true, record);
    }
    bool IsAppendingToDesign() const override { return appending; }
    void AppendToDesign(const std::string& text, const std::string& complement) override
    {
        appended.push_back(text);
        appendedComplements.push_back(complement);
    }
    std::optional<std::vector<std::string>> ChooseFilesForDesign(const std::vector<std::string>&) override
    {
        return std::nullopt;
    }
    PSequenceDependents& GetDependents() override { return dependents; }
    bool SaveAlignment() override
    {
        ++alignmentSaves;
        return alignmentSaveWorks;
    }
    bool SaveAlignmentAs() override
    {
        ++alignmentSaves;
        return alignmentSaveWorks;
    }

    bool seqFileFlag = false;
    bool appending = false;
    std::string defaultFolder = "/tmp";
    std::optional<PFileLocation> saveAnswer;
    // How many boxes get saveAnswer before the user cancels; below zero, every one.
    int saveAnswersLeft = -1;
    std::optional<PFileLocation> proposed;
    std::vector<std::string> offeredTypes;
    FakeWindow window;
    long importFromLine = -1;
    std::vector<std::string> importedLines;
    std::vector<std::string> appended;
    std::vector<std::string> appendedComplements;
    int alignmentSaves = 0;
    bool alignmentSaveWorks = true;
    FakeDependents dependents;
};
