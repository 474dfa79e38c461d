#include "DatabaseFixture.h"
#include "support/CountOf.h"
#include "support/CsvRows.h"
#include "support/InjectedWriteFailure.h"
#include "support/ExpectClosedTable.h"
#include "support/PdfText.h"

#include "common/CommandIds.h"
#include "database_gui/POrderFormWindow.h"
#include "database_gui/PPrimerDatabaseGrid.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/classlib/PWR_CVariableGrid.h"
#include "platform/classlib/PWR_NLineTextSelection.h"
#include "platform/classlib/PWR_NTextEdit.h"
#include "platform/classlib/PWR_PNLineText.h"
#include "platform/toolkit/xvt_cb.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "print/PWR_CPrintMgr.h"

#include <filesystem>
#include <unistd.h>

namespace {

using namespace CommandIds;
using File = POrderFormFile;
using WindowProbe::PressKey;

File::Texts FilledTexts()
{
    return {"Order 7",     "Lab 4\nBiology Dept.", "555-0101", "555-0102",   "lab4@example.org", "Accounts\nMain Building",
            "555-0201",    "555-0202",             "pay@example.org", "4711", "Deliver dry.\nCall first."};
}

class OrderFormTest : public DatabaseFixture {
protected:
    // The database of three primers with the rows chosen, put on a form by the command.
    POrderFormWindow* Order(std::initializer_list<long> rows, long command = kNewOrderFormItem)
    {
        bool first = true;
        for (long row : rows) {
            window->GetPrimerGrid()->VScroll(SC_THUMB, row);
            ClickRow(row, !first);
            first = false;
        }
        window->DoMenuCommand(command);
        return host.orderForm != nullptr ? host.orderForm->GetWindow() : nullptr;
    }
    void OpenThree() { Open({Database("Cloning", {{"Fwd", kFwd}, {"Rev", kRev}, {nullptr, kThird}})}); }
    POrderFormDocument& Form() { return *host.orderForm; }
    PWR_CView& Field(File::Field field) { return *Form().GetWindow()->GetField(field); }
    std::string TextOf(File::Field field) { return Form().GetWindow()->GetTexts()[field]; }
    PWR_NLineText& Line(File::Field field) { return dynamic_cast<PWR_NLineText&>(Field(field)); }
    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> texts;
        for (const XvtPrompt& prompt : responder.GetPrompts())
            texts.push_back(prompt.text);
        return texts;
    }
};

TEST_F(OrderFormTest, NewFormShowsTheChosenPrimersWithTheDefaultCells)
{
    OpenThree();
    POrderFormWindow* form = Order({0, 2});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetTitle(), "Synthesis Order Form");
    const File::Texts texts = form->GetTexts();
    EXPECT_EQ(texts[File::kTitle], "Synthesis Order Form");
    for (int field = 1; field < File::kFieldCount; ++field)
        EXPECT_EQ(texts[field], "") << field;
    ASSERT_TRUE(window->GetOrderList().has_value());
    EXPECT_EQ(window->GetOrderList()->size(), 2u);
    EXPECT_EQ(form->GetTable()->GetNumRows(), 3);
    const std::vector<POrderFormLayout::Row> rows = form->GetRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const POrderFormLayout::Row& row : rows) {
        EXPECT_EQ(row.purification, "None");
        EXPECT_EQ(row.scale, "15");
        EXPECT_EQ(row.modifications[0], "5' None");
        EXPECT_EQ(row.modifications[1], "3' None");
        EXPECT_EQ(row.length, std::to_string(row.sequence.size()));
    }
    // The unnamed primer gets a number for its name.
    EXPECT_TRUE(rows[0].name == "Oligo #1" || rows[1].name == "Oligo #2") << rows[0].name << rows[1].name;
    EXPECT_FALSE(Form().NeedsSaving());
    EXPECT_EQ(WindowProbe::ClippedTexts(*form), std::vector<std::string>{});
    const PWR_CVariableGrid& table = *form->GetTable();
    const auto* scale = dynamic_cast<const PWR_CText*>(table.GetCell(0, 5));
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->GetText(), "Scale(µm)");
}

TEST_F(OrderFormTest, OrderingNeedsChosenPrimersAndAtMostTwelve)
{
    Open({Database("Empty", {})});
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(kNewOrderFormItem);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"There are no primers in the database."});
    document->GetWindow()->Close();
    WindowProbe::Settle();

    std::vector<std::pair<const char*, const char*>> primers;
    static const std::vector<std::string> names = [] {
        std::vector<std::string> made;
        for (int index = 0; index < 13; ++index)
            made.push_back("P" + std::to_string(10 + index));
        return made;
    }();
    for (const std::string& name : names)
        primers.emplace_back(name.c_str(), kFwd);
    Open({Database("Many", primers)});
    responder.Reset();
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(kOpenOrderFormItem);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Please select primer for order."});

    responder.Reset();
    responder.AnswerPrompt("OK");
    EXPECT_EQ(Order({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), nullptr);
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"Only 12 primers can be ordered at a time.  Please select fewer primers."});
    EXPECT_FALSE(window->GetOrderList().has_value());

    POrderFormWindow* form = Order({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetTable()->GetNumRows(), 13);
}

TEST_F(OrderFormTest, AFilledFormIsSavedAndOpensAgainWithTheTableBuiltAnew)
{
    OpenThree();
    POrderFormWindow* form = Order({0, 1});
    ASSERT_NE(form, nullptr);
    form->SetTexts(FilledTexts());
    Form().SetSave(true);
    const std::string path = folder.PathOf("lab.ord");
    responder.AnswerFile(path);
    form->DoMenuCommand(kSaveItem);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(Form().NeedsSaving());

    ClickRow(2);
    responder.AnswerFile(path);
    window->DoMenuCommand(kOpenOrderFormItem);
    POrderFormWindow* reopened = Form().GetWindow();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetTexts(), FilledTexts());
    EXPECT_EQ(reopened->GetRows().size(), 1u) << "the table shows the primers ordered now";
    EXPECT_EQ(Form().GetFileSpec().name, "lab.ord");
    EXPECT_FALSE(Form().NeedsSaving());
}

TEST_F(OrderFormTest, ADamagedFileIsRefusedAndThePresentFormStays)
{
    OpenThree();
    POrderFormWindow* form = Order({0});
    ASSERT_NE(form, nullptr);
    Line(File::kShippingPhone).SetText("555");
    const std::string path = folder.PathOf("broken.ord");
    TemporaryFolder::WriteAll(path, std::string("\x05\x00\x00\x00" "abc", 7));
    responder.AnswerFile(path);
    responder.AnswerPrompt("OK");
    window->DoMenuCommand(kOpenOrderFormItem);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"broken.ord is not a Synthesis Form file or is corrupt."});
    EXPECT_EQ(Form().GetWindow(), form);
    EXPECT_EQ(TextOf(File::kShippingPhone), "555");
}

TEST_F(OrderFormTest, AFailedWriteIsReportedAndTheFormStaysUnsaved)
{
    OpenThree();
    POrderFormWindow* form = Order({0});
    ASSERT_NE(form, nullptr);
    form->SetTexts(FilledTexts());
    Form().SetSave(true);
    const std::string path = folder.PathOf("full.ord");
    responder.AnswerFile(path);
    responder.AnswerPrompt("OK");
    {
        InjectedWriteFailure full(ENOSPC);
        form->DoMenuCommand(kSaveItem);
    }
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0].rfind("The Synthesis Order Form was not saved.", 0), 0u) << Prompts()[0];
    EXPECT_NE(Prompts()[0].find("full.ord"), std::string::npos) << Prompts()[0];
    EXPECT_TRUE(Form().NeedsSaving());
    EXPECT_FALSE(std::filesystem::exists(path));
}

// File > Export for Ordering writes name, sequence, scale and purification as RFC 4180 text
// that Python's csv module reads back whole; over an old file it replaces it, and a write that
// fails is told and leaves the old file as it was.
TEST_F(OrderFormTest, ExportForOrderingWritesTheTableAsCsvAndAFailedWriteKeepsTheOldFile)
{
    Open({Database("Cloning", {{"F,\"1\"", kFwd}, {"Rev", kRev}})});
    POrderFormWindow* form = Order({0, 1});
    ASSERT_NE(form, nullptr);
    const std::string path = folder.PathOf("order.csv");
    TemporaryFolder::WriteAll(path, "old order\n");
    responder.AnswerFile(path);
    form->DoMenuCommand(kExportOrderCsvItem);
    ASSERT_EQ(responder.GetFileRequests().size(), 1u);
    EXPECT_EQ(responder.GetFileRequests()[0].type, "csv");
    EXPECT_EQ(TemporaryFolder::ReadAll(path), std::string("name,sequence,scale,purification\r\n"
                                                          "\"F,\"\"1\"\"\",ACGTACGTACGTACGTAC,15,None\r\n"
                                                          "Rev,TTTTGGGGCCCCAAAA,15,None\r\n"));
    EXPECT_EQ(CsvRows(path, false), (std::vector<std::vector<std::string>>{{"name", "sequence", "scale", "purification"},
                                                                          {"F,\"1\"", kFwd, "15", "None"},
                                                                          {"Rev", kRev, "15", "None"}}));

    const std::string written = TemporaryFolder::ReadAll(path);
    responder.Reset();
    responder.AnswerFile(path);
    responder.AnswerPrompt("OK");
    {
        InjectedWriteFailure full(ENOSPC);
        form->DoMenuCommand(kExportOrderCsvItem);
    }
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0].rfind("The export was not saved.", 0), 0u) << Prompts()[0];
    EXPECT_NE(Prompts()[0].find("order.csv"), std::string::npos) << Prompts()[0];
    EXPECT_EQ(TemporaryFolder::ReadAll(path), written);
}

TEST_F(OrderFormTest, KeysOfTheFormMarkItChangedAndSequenceCellsTakeOnlyTheirLetters)
{
    OpenThree();
    POrderFormWindow* form = Order({0});
    ASSERT_NE(form, nullptr);
    PWR_NLineText& phone = Line(File::kShippingPhone);
    PressKey(phone, "Space");
    EXPECT_EQ(phone.GetText(), "") << "blanks only in free texts";
    EXPECT_FALSE(Form().NeedsSaving());
    PressKey(phone, "A");
    EXPECT_EQ(phone.GetText(), "a");
    EXPECT_TRUE(Form().NeedsSaving());

    Form().SetSave(false);
    auto* name = dynamic_cast<PWR_NLineText*>(form->GetTable()->GetCell(1, 1));
    ASSERT_NE(name, nullptr);
    PressKey(*name, "B");
    EXPECT_FALSE(Form().NeedsSaving()) << "the table is not part of the form's file";

    auto* panel = dynamic_cast<PWR_CSubview*>(form->GetTable()->GetCell(1, 2));
    ASSERT_NE(panel, nullptr);
    PWR_NTextEdit* sequence = WindowProbe::FindAll<PWR_NTextEdit>(*panel).at(0);
    auto* length = dynamic_cast<PWR_CText*>(form->GetTable()->GetCell(1, 3));
    sequence->SetText("");
    for (const char* key : {"A", "C", "G", "T", "X", "Space"})
        PressKey(*sequence, key);
    EXPECT_EQ(sequence->GetText(), "ACGT");
    EXPECT_EQ(length->GetText(), "4");
    PressKey(*sequence, "Backspace");
    EXPECT_EQ(length->GetText(), "3");
    EXPECT_FALSE(Form().NeedsSaving());

    // The special instructions hold 206 characters, not one more.
    auto& notes = dynamic_cast<PWR_NTextEdit&>(Field(File::kInstructions));
    notes.SetText(std::string(205, 'n'));
    notes.SetInsertPosition(205);
    PressKey(notes, "A");
    PressKey(notes, "B");
    EXPECT_EQ(notes.GetText(), std::string(205, 'n') + "a");
}

// Tab goes on from the shipping address to its phone field and Shift+Tab back: what is typed
// after Tab lands in the field Tab reached.
TEST_F(OrderFormTest, TabGoesOnToTheNextField)
{
    OpenThree();
    POrderFormWindow* form = Order({0});
    ASSERT_NE(form, nullptr);
    auto& address = dynamic_cast<PWR_NTextEdit&>(Field(File::kShippingAddress));
    PressKey(address, "L");
    PressKey(address, "Tab");
    EXPECT_EQ(form->GetDeepKeyFocus(), &Field(File::kShippingPhone));
    WindowProbe::PressKeyWhereFocused("5");
    EXPECT_EQ(address.GetText(), "l");
    EXPECT_EQ(TextOf(File::kShippingPhone), "5");
    WindowProbe::PressKeyWhereFocused("Tab");
    EXPECT_EQ(form->GetDeepKeyFocus(), &Field(File::kShippingFax));
    WindowProbe::PressKeyWhereFocused("Shift+Tab");
    WindowProbe::PressKeyWhereFocused("Shift+Tab");
    EXPECT_EQ(form->GetDeepKeyFocus(), &Field(File::kShippingAddress));
    WindowProbe::PressKeyWhereFocused("B");
    EXPECT_EQ(address.GetText(), "lb");
}

TEST_F(OrderFormTest, ClipboardKeysCopyWithALineEndAndPasteWithinTheLimit)
{
    OpenThree();
    POrderFormWindow* form = Order({0});
    ASSERT_NE(form, nullptr);
    PWR_NLineText& number = Line(File::kPoNumber);
    number.SetText("4711");
    number.SelectAll();
    PressKey(number, "Ctrl+C");
    EXPECT_EQ(xvt_cb_get_text().value_or(""), "4711\r\n");

    PWR_NLineText& phone = Line(File::kShippingPhone);
    xvt_cb_put_text("Tel (555) 010 22x\r\n");
    PressKey(phone, "Ctrl+V");
    EXPECT_EQ(phone.GetText(), "(555)01022");
    EXPECT_TRUE(Form().NeedsSaving());

    // A text from another program has no line end: its last characters stay.
    auto* sequence = WindowProbe::FindAll<PWR_NTextEdit>(*dynamic_cast<PWR_CSubview*>(form->GetTable()->GetCell(1, 2))).at(0);
    sequence->SetText("");
    xvt_cb_put_text("acgt");
    PressKey(*sequence, "Ctrl+V");
    EXPECT_EQ(sequence->GetText(), "ACGT");
    EXPECT_EQ(dynamic_cast<PWR_CText*>(form->GetTable()->GetCell(1, 3))->GetText(), "4");

    // The phone field holds 20: 18 and three more are refused whole, 18 and two fill it.
    phone.SetText(std::string(18, '5'));
    phone.SetInsertPosition(18);
    xvt_cb_put_text("123\r\n");
    PressKey(phone, "Ctrl+V");
    EXPECT_EQ(phone.GetText(), std::string(18, '5'));
    xvt_cb_put_text("12\r\n");
    PressKey(phone, "Ctrl+V");
    EXPECT_EQ(phone.GetText(), std::string(18, '5') + "12");
}

// Positions in a field count characters: a cut and a paste beside a "ü" land where the user
// sees them.
TEST_F(OrderFormTest, CutAndPasteBesideLettersOutsideAsciiTakeWhatIsSelected)
{
    OpenThree();
    ASSERT_NE(Order({0}), nullptr);
    PWR_NLineText& title = Line(File::kTitle);
    title.SetText("Z\xC3\xBCrich Lab");
    PWR_SetLineTextSelection(title, 2, 6);
    PressKey(title, "Ctrl+X");
    EXPECT_EQ(xvt_cb_get_text().value_or(""), "rich\r\n");
    EXPECT_EQ(title.GetText(), "Z\xC3\xBC Lab");
    EXPECT_EQ(title.GetInsertPosition(), 2);
    // A character that Qt counts twice is one position too.
    title.SetText("\xF0\x9F\x94\xAC Lab");
    PWR_SetLineTextSelection(title, 2, 5);
    PressKey(title, "Ctrl+X");
    EXPECT_EQ(xvt_cb_get_text().value_or(""), "Lab\r\n");
    EXPECT_EQ(title.GetText(), "\xF0\x9F\x94\xAC ");

    auto& address = dynamic_cast<PWR_NTextEdit&>(Field(File::kShippingAddress));
    address.SetText("Z\xC3\xBCrich");
    address.SetInsertPosition(6);
    xvt_cb_put_text(", CH\r\n");
    PressKey(address, "Ctrl+V");
    EXPECT_EQ(address.GetText(), "Z\xC3\xBCrich, CH");
    EXPECT_EQ(address.GetInsertPosition(), 10);
    address.SetInsertPosition(2);
    xvt_cb_put_text("-");
    PressKey(address, "Ctrl+V");
    EXPECT_EQ(address.GetText(), "Z\xC3\xBC-rich, CH");
}

class OrderFormPrintTest : public OrderFormTest {
protected:
    void SetUp() override
    {
        OrderFormTest::SetUp();
        if (xvt_print_has_printer())
            GTEST_SKIP() << "a printer is installed: the form would go to it, not to a PDF file";
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        pdf = folder.PathOf("form-" + std::to_string(getpid()) + ".pdf");
    }

    std::string Print(POrderFormWindow& form)
    {
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        form.DoMenuCommand(kPrintItem);
        EXPECT_TRUE(std::filesystem::exists(pdf));
        return PdfText(pdf);
    }

    std::string pdf;
};

TEST_F(OrderFormPrintTest, TheFormPrintsItsBlocksRowsAndInstructions)
{
    OpenThree();
    POrderFormWindow* form = Order({0, 1, 2});
    ASSERT_NE(form, nullptr);
    form->SetTexts(FilledTexts());
    const std::string text = Print(*form);
    for (const char* expected : {"Order 7", "Shipping Address:", "Billing Address:", "Biology Dept.", "Main Building",
                                 "Phone: 555-0101", "Fax: 555-0202", "E-mail: lab4@example.org", "P.O.#: 4711",
                                 "Oligonucleotides:", "Oligo Name", "Oligo Sequence", "Scale", "(µm)", "Fwd", "Rev",
                                 "Oligo #", "5' None", "Special Instructions:", "Deliver dry."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_EQ(CountOf(text, "Page: "), 1u);
}

TEST_F(OrderFormPrintTest, AFormLongerThanAPagePrintsEveryPageAndItsTableIsClosed)
{
    std::vector<std::pair<const char*, const char*>> primers;
    static const char* const names[] = {"A01", "A02", "A03", "A04", "A05", "A06",
                                        "A07", "A08", "A09", "A10", "A11", "A12"};
    for (const char* name : names)
        primers.emplace_back(name, "ACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGTACGT");
    Open({Database("Many", primers)});
    POrderFormWindow* form = Order({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ASSERT_NE(form, nullptr);
    File::Texts texts = FilledTexts();
    texts[File::kInstructions].clear();
    for (int line = 0; line < 60; ++line)
        texts[File::kInstructions] += "n" + std::to_string(line % 10) + "\n";
    texts[File::kInstructions] += "last";
    form->SetTexts(texts);
    const std::string text = Print(*form);
    EXPECT_GE(CountOf(text, "Page: "), 2u) << text;
    for (const char* name : names)
        EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_NE(text.find("last"), std::string::npos) << text;
    const std::vector<PdfPage> pages = ReadPdfPages(pdf);
    ASSERT_GE(pages.size(), 2u);
    ExpectClosedTable(pages[0], "Oligonucleotides:", 8);
    // Printing again prints the same.
    std::filesystem::remove(pdf);
    EXPECT_EQ(Print(*form), text);
}

}  // namespace
