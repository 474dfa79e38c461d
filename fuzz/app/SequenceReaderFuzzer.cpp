// Feeds any bytes to the sequence file reader as a file of one of the layouts' kinds.
#include "app/PLineTable.h"
#include "app/PMessageSink.h"
#include "app/PProgressSink.h"
#include "app/PSequence.h"
#include "app/PSequenceDoc.h"
#include "app/PSequenceDocHost.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

class QuietMessages : public PMessageSink {
public:
    void Note(const std::string&) override {}
    void Warning(const std::string&) override {}
    void Error(const std::string&) override {}
    void InternalConflict(int) override {}
};

class SteadyMeter : public PProgressMeter {
public:
    void SetTotal(std::size_t) override {}
    void SetValue(std::size_t) override {}
    bool IsRunning() const override { return true; }
};

class SteadyProgress : public PProgressSink {
public:
    std::unique_ptr<PProgressMeter> Open(const std::string&, const std::string&, bool) override
    {
        return std::make_unique<SteadyMeter>();
    }
};

// Loads from the first line when the layout is unknown, as a double click below the text does.
class HeadlessHost : public PSequenceDocHost {
public:
    bool GetSeqFileFlag() const override { return false; }
    void SetSeqFileFlag(bool) override {}
    void UpdateMenus() override {}
    std::string GetDefaultFolder() const override { return "/nonexistent"; }
    bool AskSaveFile(PFileSpec&) override { return false; }
    PSequenceWindow* CreateSequenceWindow(PSequenceDoc&) override { return nullptr; }
    void OpenImportWindow(PSequenceDoc& doc, PLineTable& table, std::size_t lineCount, PSequence* record) override
    {
        doc.LoadSequence(std::move(table), lineCount, 0, true, record);
    }
    bool IsAppendingToDesign() const override { return false; }
    void AppendToDesign(const std::string&) override {}
    void MarkDependentDocuments() override {}
    void ReleaseDependentDocuments() override {}
    bool SaveAlignment() override { return false; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    HeadlessHost host;
    QuietMessages messages;
    SteadyProgress progress;
    PSequenceDoc doc(host, messages, progress);
    const int kind = 1 + data[0] % 3;
    doc.SetOriginalKind(kind);
    doc.SetShownKind(kind);
    auto record = std::make_unique<PSequence>();
    record->SetFilePath(data[0] & 0x80 ? "/fuzz/page.htm" : "/fuzz/input.seq");
    doc.GetSequenceList().push_back(std::move(record));
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    doc.ImportFile(in, doc.GetSequenceList().back().get());
    return 0;
}
