#include "shell/PImportSequenceWindow.h"

#include "shell/PLineListView.h"
#include "store/PLineTable.h"
#include "store/PSequence.h"
#include "shell/PSequenceDocument.h"
#include "common/CommandIds.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/classlib/PWR_CButton.h"
#include "platform/classlib/PWR_CGlobalClassLib.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_PShadowRect.h"
#include "widgets/PCGlobalUser.h"
#include "widgets/PDialogHelpers.h"

namespace {

PWR_CRect RaisedScreenRect()
{
    return MakeScreenRect(500, 400).Offset(0, -25);
}

} // namespace

PImportSequenceWindow::PImportSequenceWindow(PSequenceDocument& document, PLineTable& lines, std::size_t count,
                                             PSequence* loading)
    : PWR_PCWindow(&document, RaisedScreenRect(), "Import Sequence", WSF_NO_MENUBAR, W_MODAL,
                   CommandIds::kMainMenuBar, PWR_CGlobalClassLib::GetTaskWindow()),
      sequenceDocument(document), table(lines), lineCount(count), record(loading)
{
    SetEnvironment(PCGlobalUser::Current().GetDefaultEnvironment());
    PSequenceDoc& doc = document.GetDoc();
    const std::string prompt =
        doc.GetShownKind() == PSequenceDoc::kProtein
            ? "Double click on the first amino acid of the sequence:"
            : "Double click on the first base of the sequence: " + (record ? record->GetName() : doc.GetCurrentName());
    PWR_CRect captionFrame = GetLocalFrame().Inset(10, 10);
    captionFrame.bottom = 340;
    auto* caption = new PWR_PShadowRect(this, captionFrame, prompt);
    PWR_CRect inner = caption->GetLocalFrame().Inset(5, 5);
    inner.top += 15;
    text = new PLineListView(caption, inner, table.GetLines());
    text->OnPick([this](std::size_t line, std::size_t character) { LoadFrom(line, character); });
    auto* cancel = new PWR_CButton(this, PWR_CPoint(220, 350), 901, CommandIds::kCancelCommand);
    cancel->SetKeyFocus();
    DrawNow();
    DoModal();
}

void PImportSequenceWindow::DoCommand(long command, void*)
{
    if (command != CommandIds::kCancelCommand)
        return;
    sequenceDocument.GetDoc().CancelImport();
    Close();
}

void PImportSequenceWindow::LoadFrom(std::size_t line, std::size_t character)
{
    if (IsClosed())
        return;
    const std::size_t shownLines = std::min(lineCount, table.GetCount());
    if (line >= shownLines) {
        line = 0;
    } else {
        std::string& clicked = table.GetLine(line);
        clicked.erase(0, character < clicked.size() ? character : 0);
    }
    sequenceDocument.GetDoc().LoadSequence(std::move(table), lineCount, line, true, record);
    Close();
}
