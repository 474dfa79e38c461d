#include "DatabaseFixture.h"

#include "common/CommandIds.h"
#include "database_gui/PPrimerDatabaseGrid.h"
#include "database_gui/PPrimerEntryDialog.h"
#include "platform/classlib/PWR_CTaskWindow.h"
#include "platform/classlib/PWR_NLineText.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "widgets/PNRadioButton.h"

void DatabaseFixture::SetUp()
{
    application = std::make_unique<PWR_CApplication>();
    application->OpenTaskWindow(CommandIds::kMainMenuBar, "Vantiro", "Vantiro");
    application->GetTaskWindow()->ShowFillingScreen();
    host.application = application.get();
}

void DatabaseFixture::TearDown()
{
    if (host.orderForm != nullptr) {
        host.orderForm->SetSave(false);
        host.orderForm.reset();
    }
    if (document != nullptr && document->GetWindow() != nullptr) {
        Doc().SetSave(false);
        Doc().SetSaved(true);
        document->GetWindow()->Close();
    }
    WindowProbe::Settle();
    document.reset();
    application.reset();
    GuiTest::TearDown();
}

PDatabasePrimer DatabaseFixture::Database(const std::string& name,
                                          const std::vector<std::pair<const char*, const char*>>& primers)
{
    std::vector<PCPrimer> made;
    int position = 0;
    for (const auto& [primerName, letters] : primers) {
        const RWCString text(primerName ? primerName : "");
        made.emplace_back(primerName ? &text : nullptr, letters, position, 1, 1, 0);
        position += 30;
    }
    return PDatabasePrimer(name, made, true);
}

void DatabaseFixture::Open(const std::vector<PDatabasePrimer>& databases)
{
    std::string error;
    ASSERT_TRUE(PPrimerDatabaseTable::Write(path, databases, error)) << error;
    document = std::make_unique<PPrimerDatabaseDocument>(application.get(), 1, host, messages, path);
    ASSERT_TRUE(document->DoOpen());
    window = document->GetWindow();
    ASSERT_NE(window, nullptr);
}

void DatabaseFixture::ClickRow(long row, bool control)
{
    PPrimerDatabaseGrid& grid = *window->GetPrimerGrid();
    const PWR_CRect cell = grid.GetCellGlobalRect(static_cast<int>(row - grid.GetTopRow()) + 1, 0);
    grid.MouseDown(PWR_CPoint(cell.left + 3, cell.top + 3), MOUSE_LEFT, false, control);
}

void DatabaseFixture::EnterPrimer(long command, const std::string& name, const std::string& seqNo,
                                  const std::string& letters, bool antisense)
{
    responder.DriveModal([=](PWR_CWindow& dialog) {
        auto fields = WindowProbe::FindAll<PWR_NLineText>(dialog);
        ASSERT_EQ(fields.size(), 3u);
        WindowProbe::ClearField(*fields[0]);
        WindowProbe::Type(*fields[0], name);
        WindowProbe::ClearField(*fields[1]);
        WindowProbe::Type(*fields[1], seqNo);
        WindowProbe::ClearField(*fields[2]);
        WindowProbe::Type(*fields[2], letters);
        if (antisense) {
            for (PNRadioButton* button : WindowProbe::FindAll<PNRadioButton>(dialog))
                if (button->GetTitle() == "Anti-sense")
                    WindowProbe::ClickControl(*button);
        }
        WindowProbe::ClickImage(dialog, 900);
        if (!dialog.IsClosed())
            WindowProbe::ClickImage(dialog, 901);
    });
    window->DoMenuCommand(command);
}
