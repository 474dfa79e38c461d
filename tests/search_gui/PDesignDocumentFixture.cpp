#include "PDesignDocumentFixture.h"

#include "store/PPreferences.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "primer_gui/PDependentWindow.h"

void DesignDocumentTest::SetUp()
{
    ShellTest::SetUp();
    StartProgram();
    OpenDna(FixtureFolder(), {"pvtr12.gb"});
    Doc().GetForms().Renumber(firstBaseNumber);
    PDesignSource source;
    source.sequence = Doc().GetShownText();
    source.antisense = Doc().GetAntisense();
    source.firstBaseNumber = int32_t(Doc().GetFirstBaseNumber());
    document = new PPrimerDesignDocument(app.get(), PWR_CGlobalClassLib::GetId(), source,
                                         *PPreferences::GetCurrent(), Doc());
    app->AddDocument(document);
    document->SetCommandHost(app.get());
    ASSERT_TRUE(document->GetDoc().MakeCurrentPair(0, 0));
}

PDependentWindow* DesignDocumentTest::OpenDependentWindow(const std::string& title)
{
    auto* window = new PDependentWindow(document, PWR_CRect(20, 20, 300, 200), title, WSF_SIZE | WSF_CLOSE, W_DOC,
                                        CommandIds::kDesignMenuBar);
    window->Show();
    return window;
}
