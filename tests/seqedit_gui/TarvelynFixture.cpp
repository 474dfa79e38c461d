#include "TarvelynFixture.h"

#include "align/MSAlignmentSet.h"
#include "align/PMSCollectableSeq.h"
#include "common/CommandIds.h"
#include "platform/collect/RWOrdered.h"
#include "platform/classlib/PWR_CKey.h"
#include "platform/classlib/PWR_CTaskWindow.h"

void TarvelynFixture::SetUp()
{
    application = std::make_unique<PWR_CApplication>();
    application->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
    // As the program shows it once started: windows in a hidden workspace get no resize events.
    application->GetTaskWindow()->ShowFillingScreen();
    doc = std::make_unique<PSequenceDoc>(docHost, messages, progress);
}

void TarvelynFixture::TearDown()
{
    if (window != nullptr)
        window->Close();
    WindowProbe::Settle();
    doc.reset();
    application.reset();
    GuiTest::TearDown();
}

void TarvelynFixture::Open(const std::string& text, int kind, long firstBase)
{
    auto record = std::make_unique<PSequence>();
    record->SetDisplayName("sample", &doc->GetSequenceList());
    record->SetText(text);
    record->SetDNA(kind != PSequenceDoc::kProtein);
    doc->GetSequenceList().push_back(std::move(record));
    doc->ShowRecord(*doc->GetSequenceList().back(), kind, doc->GetHeaderLines());
    doc->GetForms().Renumber(firstBase);
    window = new PTarvelynWindow(*doc, host);
}

void TarvelynFixture::ShowAlignment(const std::vector<std::pair<std::string, std::string>>& rows)
{
    RWOrdered list;
    for (const auto& [name, letters] : rows)
        list.insert(new PMSCollectableSeq(RWCString(name.c_str()), RWCString(letters.c_str())));
    auto set = std::make_unique<MSAlignmentSet>(list);
    set->SetPath("/nowhere/sample.aln");
    doc->TakeAlignment(std::move(set), "sample", PFileLocation{"/nowhere", "aln", "sample"});
    window = new PTarvelynWindow(*doc, host);
    WindowProbe::Settle();
}

void TarvelynFixture::Type(const std::string& keys)
{
    for (char key : keys)
        View().DoKey(PWR_CKey(static_cast<unsigned char>(key), static_cast<unsigned char>(key)));
}

void TarvelynFixture::Key(int virtualKey)
{
    View().DoKey(PWR_CKey(virtualKey == K_BS || virtualKey == K_DEL ? virtualKey : 0, virtualKey));
}
