#include "app/PTarvelynStandIn.h"

#include "app/PMainApp.h"
#include "app/PSequence.h"
#include "app/PSequenceDoc.h"
#include "app/PSequenceDocument.h"
#include "platform/classlib/PWR_CDesktop.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "widgets/PCGlobalUser.h"

namespace {
constexpr long kMainMenuBar = 9001;
constexpr std::size_t kLettersPerLine = 60;

std::string Lines(const std::string& letters)
{
    std::string shown;
    for (std::size_t i = 0; i < letters.size(); i += kLettersPerLine)
        shown += letters.substr(i, kLettersPerLine) + '\n';
    return shown;
}
} // namespace

PTarvelynStandIn::PTarvelynStandIn(PSequenceDocument& document)
    : PWR_PCWindow(&document, PWR_CRect(20, 20, 620, 420), "Tarvelyn", WSF_SIZE | WSF_CLOSE, W_DOC, kMainMenuBar),
      owner(document), doc(document.GetDoc())
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    text = new PWR_NTextEdit(this, PWR_CRect(5, 5, 595, 395), true);
    text->SetEnvironment(PCGlobalUser::Current().GetEnvironment(3));
    text->SetGlue(ALLSTICKY);
    doc.SetWindow(this);
    for (const auto& record : doc.GetSequenceList())
        names.push_back(record->GetName());
    UpdateLayout();
}

PTarvelynStandIn::~PTarvelynStandIn()
{
    if (!IsClosed())
        Forget();
}

void PTarvelynStandIn::Forget()
{
    if (doc.GetWindow() == this)
        doc.SetWindow(nullptr);
}

void PTarvelynStandIn::Close()
{
    Forget();
    PWR_PCWindow::Close();
    if (PMainApp* app = PMainApp::Get())
        app->RefreshMenus();
}

bool PTarvelynStandIn::IsTranslatedFromProtein() const
{
    return edited && doc.GetOriginalKind() == PSequenceDoc::kProtein;
}

bool PTarvelynStandIn::IsFrontWindow() const
{
    return PWR_CGlobalClassLib::GetDesktop()->GetFrontWindow() == this;
}

std::string PTarvelynStandIn::GetSelectedSequenceName() const
{
    return doc.GetCurrentName();
}

void PTarvelynStandIn::ShowLoadedSequences(const std::vector<std::string>& loaded)
{
    names = loaded;
    UpdateLayout();
}

void PTarvelynStandIn::UpdateLayout()
{
    if (!doc.GetCurrentName().empty())
        SetTitle("Tarvelyn - " + doc.GetCurrentName());
    std::string shown;
    for (const std::string& name : names)
        shown += (name == doc.GetCurrentName() ? "* " : "  ") + name + '\n';
    shown += '\n' + Lines(doc.GetShownText());
    text->SetText(shown);
}

void PTarvelynStandIn::UpdateMenus()
{
    PWR_PCWindow::UpdateMenus();
    if (PMainApp* app = PMainApp::Get())
        app->UpdateMenus(GetMenuBar());
}

void PTarvelynStandIn::ShowRenamedSequence(const std::string&)
{
    UpdateLayout();
}
