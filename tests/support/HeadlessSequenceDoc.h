#pragma once
// A sequence document with no application around it, for benchmarks and fuzzers: messages are
// dropped, progress runs to the end, no window opens, and a file of an unknown layout loads
// from its first line, as a double click below the text does.

#include "store/PLineTable.h"
#include "store/PProgressSink.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocHost.h"
#include "support/SilentMessages.h"
#include "store/PSilentProgress.h"

#include <cstddef>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

class HeadlessSequenceDoc {
public:
    explicit HeadlessSequenceDoc(int kind)
    {
        doc_.GetForms().ReadAs(kind);
    }

    // Reads `text` as the file at `path` into a new record.
    void ImportFile(const std::string& path, const std::string& text)
    {
        auto record = std::make_unique<PSequence>();
        record->SetFilePath(path);
        doc_.GetSequenceList().push_back(std::move(record));
        std::istringstream in(text);
        doc_.ImportFile(in, doc_.GetSequenceList().back().get());
    }

    // Reads the file at `path` into a new record, as the Open command does.
    void ImportPath(const std::string& path)
    {
        auto record = std::make_unique<PSequence>();
        record->SetFilePath(path);
        doc_.GetSequenceList().push_back(std::move(record));
        std::ifstream in(path, std::ios::binary);
        doc_.ImportFile(in, doc_.GetSequenceList().back().get());
    }

    PSequenceDoc& Doc() { return doc_; }

private:
    class Host : public PSequenceDocHost {
    public:
        bool GetSeqFileFlag() const override { return false; }
        void SetSeqFileFlag(bool) override {}
        void UpdateMenus() override {}
        std::string GetDefaultFolder() const override { return "/nonexistent"; }
        bool AskSaveFile(PFileLocation&, const std::vector<std::string>&) override { return false; }
        PSequenceWindow* CreateSequenceWindow(PSequenceDoc&) override { return nullptr; }
        void OpenImportWindow(PSequenceDoc& doc, PLineTable& table, std::size_t lineCount, PSequence* record) override
        {
            doc.LoadSequence(std::move(table), lineCount, 0, true, record);
        }
        bool IsAppendingToDesign() const override { return false; }
        void AppendToDesign(const std::string&, const std::string&) override {}
        std::optional<std::vector<std::string>> ChooseFilesForDesign(const std::vector<std::string>&) override
        {
            return std::nullopt;
        }
        PSequenceDependents& GetDependents() override { return nothing; }
        bool SaveAlignment() override { return false; }
        bool SaveAlignmentAs() override { return false; }

        // Nothing is built on the sequence.
        struct : PSequenceDependents {
            bool HasWindows(unsigned) const override { return false; }
            bool ConfirmClose(unsigned) override { return true; }
            bool Ask(unsigned) override { return true; }
            void Mark() override {}
            bool Release(unsigned) override { return true; }
        } nothing;
    };

    Host host_;
    SilentMessages messages_;
    PSilentProgress progress_;
    PSequenceDoc doc_{host_, messages_, progress_};
};
