// File > Print > Current Pair of the primer design window: the Print Primer dialog and the
// Primer Analysis Report it prints, read back from the PDF file.
#include "ShellFixture.h"
#include "support/ButtonImages.h"
#include "support/CountOf.h"
#include "support/PdfText.h"

#include "common/CommandIds.h"
#include "common/PSeqNumbering.h"
#include "platform/classlib/PWR_CText.h"
#include "platform/collect/RWCollectableString.h"
#include "platform/collect/RWOrdered.h"
#include "platform/collect/RWSortedVector.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search_gui/PPrimerDesignDocument.h"
#include "search_gui/PPrimerDesignWindow.h"
#include "search_gui/PPrintPrimerDialog.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A word of a printed page with its box, in points from the page's top left.
struct PlacedWord {
    std::string text;
    // The edges are in points, with top growing down the page, so a lower line has the larger top.
    // The bottom edge is not kept because no check needs it.
    double left = 0;
    double top = 0;
    double right = 0;
};

// Reads a number from a line such as <word xMin="56.8" ...>: with xMin found at 6, the value
// starts at 6 + 4 + 2 = 12, past the equals sign and the quote, and stod stops at the closing
// quote. A missing attribute gives -1, which no place on the page has.
double Attribute(const std::string& line, const std::string& name)
{
    const std::size_t at = line.find(name + "=\"");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + name.size() + 2));
}

// The words of the PDF's first page with their boxes.
std::vector<PlacedWord> FirstPageWords(const std::string& path)
{
    // The options -f 1 -l 1 keep to the first page, and the final dash sends the result to the
    // pipe instead of a file.
    const std::string command = "pdftotext -bbox -f 1 -l 1 '" + path + "' -";
    // The deleter closes the pipe on every way out. If popen fails the pointer is null, the loop
    // below does not run and the list stays empty, so the failure shows up in Find.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<PlacedWord> words;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
        const std::string line = buffer.data();
        // Each word comes on a line of its own; the lines of the surrounding page markup are
        // skipped.
        const std::size_t open = line.find("<word ");
        if (open == std::string::npos)
            continue;
        const std::size_t textStart = line.find('>', open) + 1;
        words.push_back({line.substr(textStart, line.find("</word>") - textStart), Attribute(line, "xMin"),
                         Attribute(line, "yMin"), Attribute(line, "xMax")});
    }
    return words;
}

// Finds the word equal to the text as a whole, so "Sense" does not match "(Sense". The skip count
// goes down only on a match, as it is tested last: skip 1 gives the second occurrence. The result
// refers into the given list, which must outlive it.
const PlacedWord& Find(const std::vector<PlacedWord>& words, const std::string& text, std::size_t skip = 0)
{
    static const PlacedWord none{"", -1, -1, -1};
    for (const PlacedWord& word : words)
        if (word.text == text && skip-- == 0)
            return word;
    // Records a failure but still returns a word, static and placed at -1, so that callers can go
    // on comparing without a null check.
    ADD_FAILURE() << "no word " << text;
    return none;
}

// Cuts the text at form feeds, with which pdftotext ends each page. "a\fb\f" gives two pages, as
// the empty rest after the last feed is dropped; a rest that has words counts as a page.
std::vector<std::string> Pages(const std::string& text)
{
    std::vector<std::string> pages;
    std::size_t from = 0;
    for (std::size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', from)) {
        pages.push_back(text.substr(from, feed - from));
        from = feed + 1;
    }
    if (PdfWords(text.substr(from)).size() > 0)
        pages.push_back(text.substr(from));
    return pages;
}

// The text without the lines that carry the date, which may change between two prints.
std::string WithoutDateLines(const std::string& text)
{
    std::string kept;
    std::size_t from = 0;
    while (from < text.size()) {
        // On a last line without a newline find gives npos, and min turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        // The date shares its line with the page number, so the page mark identifies the lines to
        // drop.
        if (line.find("Page: ") == std::string::npos)
            kept += line + "\n";
        from = end + 1;
    }
    return kept;
}

// A list that is null counts as empty, so callers need not tell a missing list from one without
// entries.
std::size_t CountOfList(const RWSortedVector* list)
{
    return list != nullptr ? list->entries() : 0;
}

// The lines of a structure that print as text, in order: title, energy line, upper strand, loop
// mark and lower strand; the delta, the turn markers and the pairing marks are drawn otherwise.
std::vector<std::string> PrintedLines(RWOrdered& lines, bool titled)
{
    std::vector<std::string> texts;
    // Places are counted as in a structure with a title. Without one the list starts at place 1,
    // so its second line, index 1, still falls on place 2, the energy line.
    int place = titled ? 0 : 1;
    for (std::size_t i = 0; i < lines.entries(); ++i, ++place) {
        const std::string line = static_cast<const RWCollectableString*>(lines.at(i))->str();
        // Places 1, 4 and 6 are left out, and so are chosen lines without words, such as an empty
        // loop mark, as nothing of them can be found in the printed text.
        if ((place == 0 || place == 2 || place == 3 || place == 5 || place == 7) && !PdfWords(line).empty())
            texts.push_back(PdfWords(line));
    }
    // The list holds only pointers, so its strings must be deleted here. The caller's list is
    // empty afterwards and can be read only once.
    lines.clearAndDestroy();
    return texts;
}

// A test opens a file with Design(folder, file), which sets document and window, picks primers to
// show, prints through the dialog and searches the PDF's text. The expected lines are taken from
// the design's own records, so the tests check the printing and not the analysis. Design(),
// Pair(), Print() and TableRow() use the two pointers and need them set first.
class PrintPrimerTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartProgram();
    }

    // Opens the file and designs on it from the Function menu.
    PPrimerDesignWindow& Design(const std::string& folder, const std::string& file)
    {
        OpenDna(folder, {file});
        app->DoMenuCommand(CommandIds::kPrimerDesignItem);
        WindowProbe::Settle();
        document = app->GetPrimerDesignDocument();
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_NE(document, nullptr);
        window = dynamic_cast<PPrimerDesignWindow*>(document->GetDoc().GetWindow(PPrimerDesignDoc::kDesignWindow));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    PPrimerDesignDoc& Design() const { return document->GetDoc(); }
    // Fetched at each call, so it follows the pair that ShowPrimers has put in place.
    PPair& Pair() const { return *document->GetCurrentPair(); }

    // Shows the first pair of 20-base primers, from the given starts on, whose primers both
    // have hairpins, dimers and false priming sites and that has cross dimers.
    bool ShowStructuredPair(int32_t senseFrom, int32_t antisenseFrom, int32_t step)
    {
        // Tries each sense start with each antisense start and stops at the first pair that
        // qualifies, so the same arguments on the same sequence lead to the same pair. False means
        // none was found; the tests assert on it, because their reports would otherwise lack some
        // kind of structure.
        const PPrimerDesignDoc& design = Design();
        // The bound keeps all 20 bases within the sequence: with 185 bases the last possible start
        // is 165.
        for (int32_t s = senseFrom; s + 20 <= design.GetWorkingLength(); s += step) {
            PCPrimer sense(s, 20, design.GetWorkingSequence(), 1, 0, 0);
            sense.Analyze(design, 0);
            // Testing the sense primer first saves the whole inner loop when it cannot qualify.
            if (!HasEveryKind(sense))
                continue;
            // The antisense site starts at least 40 after the sense start, which leaves 20 bases
            // or more between the two sites. From s = 30 and antisenseFrom = 40 the search begins
            // at 70.
            for (int32_t a = std::max(antisenseFrom, s + 40); a + 20 <= design.GetWorkingLength(); a += step) {
                PCPrimer antisense(a, 20, design.GetWorkingAntisense(), 0, 0, 0);
                antisense.Analyze(design, 0);
                PPair pair(&sense, &antisense);
                // The cross dimers belong to the pair, not to either primer, and have to be
                // searched for before they are counted.
                pair.FindCrossDimers();
                if (HasEveryKind(antisense) && CountOfList(pair.GetCrossDimers()) > 0) {
                    // The primers and the pair are locals of this loop; after this call the tests
                    // read the shown pair through Pair().
                    window->ShowPrimers(pair, true);
                    return true;
                }
            }
        }
        return false;
    }

    static bool HasEveryKind(const PCPrimer& primer)
    {
        // The kinds are 0 hairpins, 1 dimers and 2 false priming sites, the same order in which
        // StructureLines goes through them.
        for (int kind = 0; kind < 3; ++kind)
            if (CountOfList(primer.GetStructures(kind)) == 0)
                return false;
        return true;
    }

    // Prints through File > Print > Current Pair with the two choices and OK; the PDF's text.
    std::string Print(const std::string& primers, const std::string& structures)
    {
        const std::string pdf = Home("report.pdf");
        // Removes the report of an earlier call, so that a print that fails cannot pass with the
        // old file.
        std::remove(pdf.c_str());
        // The dialog is modal and runs inside the menu command below, so its driver and the
        // answers must be in place before that command.
        responder.DriveModal([primers, structures](PWR_CWindow& shown) {
            auto& dialog = dynamic_cast<PPrintPrimerDialog&>(shown);
            for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog)) {
                // No button has an empty title, so Print("", "") clicks none and prints with the
                // choices the dialog opens with.
                if (radio->GetTitle() == primers || radio->GetTitle() == structures)
                    WindowProbe::ClickControl(*radio);
            }
            WindowProbe::ClickImage(dialog, kPrintImage);
            EXPECT_TRUE(dialog.IsClosed());
        });
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        window->DoMenuCommand(CommandIds::kPrintPairItem);
        WindowProbe::Settle();
        return PdfText(pdf);
    }

    // The structure lines of one primer's three lists, or of the pair's cross dimers, as the
    // report prints them listing all.
    std::vector<std::string> StructureLines(PCPrimer* primer) const
    {
        static const char* const kNone[] = {"No hairpins found", "No dimers found", "No false priming sites found"};
        std::vector<std::string> expected;
        // A null primer stands for the pair itself. Without cross dimers the result is empty:
        // unlike the three lists of a primer, no "none found" line is expected.
        if (primer == nullptr) {
            for (std::size_t j = 0; j < CountOfList(Pair().GetCrossDimers()); ++j) {
                RWOrdered lines;
                Pair().GetCrossDimerLines(lines, nullptr, j);
                expected.push_back(std::to_string(j + 1) + ".");
                // Only the first structure of a list carries the title, so the later ones are read
                // with their places shifted by one. The number comes before the title: "1.",
                // title, energy line and so on.
                for (const std::string& line : PrintedLines(lines, j == 0))
                    expected.push_back(line);
            }
            return expected;
        }
        for (int kind = 0; kind < 3; ++kind) {
            const std::size_t count = CountOfList(primer->GetStructures(kind));
            // An empty list is printed as a sentence of its own, which keeps its place in the
            // order of the kinds.
            if (count == 0)
                expected.push_back(kNone[kind]);
            for (std::size_t j = 0; j < count; ++j) {
                RWOrdered lines;
                primer->GetStructureLines(lines, kind, int(j), &Pair(), Design().GetCurrentFirstBaseNumber());
                expected.push_back(std::to_string(j + 1) + ".");
                for (const std::string& line : PrintedLines(lines, j == 0))
                    expected.push_back(line);
            }
        }
        return expected;
    }

    // Each wanted text stands in the printed words after the one before.
    static void ExpectInOrder(const std::string& printed, const std::vector<std::string>& wanted)
    {
        // Both sides go through PdfWords, so the comparison does not depend on how the PDF's text
        // lays out its spaces and lines.
        const std::string words = PdfWords(printed);
        std::size_t from = 0;
        for (const std::string& text : wanted) {
            const std::size_t found = words.find(PdfWords(text), from);
            // The assertion ends only this helper, at the first missing text; the test that called
            // it goes on.
            ASSERT_NE(found, std::string::npos) << "\"" << text << "\" after " << words.substr(from, 300);
            // Moving past the match means that a text wanted twice must be printed twice, as with
            // equal energy lines of two structures.
            from = found + PdfWords(text).size();
        }
    }

    static void ExpectPageNumbers(const std::string& printed, std::size_t atLeast)
    {
        const std::vector<std::string> pages = Pages(printed);
        // Only a lower limit is checked, since the number of pages follows from how many
        // structures are found.
        EXPECT_GE(pages.size(), atLeast);
        // Page numbers start at 1 and each stands exactly once on its own page.
        for (std::size_t page = 0; page < pages.size(); ++page)
            EXPECT_EQ(CountOf(pages[page], "Page: " + std::to_string(page + 1)), 1u) << "page " << page + 1;
    }

    std::vector<std::string> TableRow(PPrimerInfoTable::Row row, std::size_t columns) const
    {
        // The row's label comes first, then as many values as asked for, read from the window's
        // cells, so the report is compared with what the window shows.
        std::vector<std::string> texts{PPrimerInfoTable::RowLabel(row)};
        for (std::size_t column = 0; column < columns; ++column)
            texts.push_back(window->GetInfoCells()[row][column]->GetText());
        return texts;
    }

    // Both are null until a design is opened, and the fixture does not delete them. Design(folder,
    // file) sets them; the alignment test sets them itself because it opens its file another way.
    PPrimerDesignDocument* document = nullptr;
    PPrimerDesignWindow* window = nullptr;
};

TEST_F(PrintPrimerTest, TheDialogOffersThePairAndTheMostStableAndCancelPrintsNothing)
{
    Design(FixtureFolder(), "pvtr12.gb");
    bool checked = false;
    responder.DriveModal([this, &checked](PWR_CWindow& shown) {
        auto& dialog = dynamic_cast<PPrintPrimerDialog&>(shown);
        EXPECT_EQ(dialog.GetTitle(), "Print Primer");
        // While it is open the dialog is registered with the design; the last check of the test
        // finds the entry gone again.
        EXPECT_EQ(Design().GetWindow(PPrimerDesignDoc::kPrintPrimerDialog), &dialog);
        PCRadioGroup& primers = *dialog.GetPrimerChoice();
        PCRadioGroup& structures = *dialog.GetStructureChoice();
        EXPECT_EQ(primers.GetButton(primers.GetSelectedButton())->GetTitle(), "Primer Pair");
        // The trailing blanks are part of the button's title, and Print() must be given them too
        // for its comparison to match.
        EXPECT_EQ(structures.GetButton(structures.GetSelectedButton())->GetTitle(), "Most Stable   ");
        std::vector<std::string> titles;
        for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog))
            titles.push_back(radio->GetTitle());
        EXPECT_EQ(titles, (std::vector<std::string>{"Sense Primer", "Anti-sense Primer", "Primer Pair",
                                                    "Most Stable   ", "All"}));
        WindowProbe::ClickImage(dialog, kCancelImage);
        EXPECT_TRUE(dialog.IsClosed());
        // Shows that the driver ran to its end; if no dialog came up, the expectations inside it
        // would not be tested at all.
        checked = true;
    });
    window->DoMenuCommand(CommandIds::kPrintPairItem);
    WindowProbe::Settle();
    EXPECT_TRUE(checked);
    // Cancel must end the command before it asks for a file or shows a prompt.
    EXPECT_TRUE(responder.GetFileRequests().empty());
    EXPECT_TRUE(responder.GetPrompts().empty());
    EXPECT_EQ(Design().GetWindow(PPrimerDesignDoc::kPrintPrimerDialog), nullptr);
}

TEST_F(PrintPrimerTest, EnterPrintsAsOkDoes)
{
    Design(FixtureFolder(), "pvtr12.gb");
    const std::string pdf = Home("enter.pdf");
    responder.DriveModal([](PWR_CWindow& shown) {
        auto& dialog = dynamic_cast<PPrintPrimerDialog&>(shown);
        // The key goes to the selected radio button, not to the OK image, so the dialog has to
        // handle Return wherever the focus is within its choices.
        WindowProbe::PressKey(*dialog.GetPrimerChoice()->GetButton(dialog.GetPrimerChoice()->GetSelectedButton()),
                              "Return");
        EXPECT_TRUE(dialog.IsClosed());
    });
    responder.AnswerPrompt("OK");
    responder.AnswerFile(pdf);
    window->DoMenuCommand(CommandIds::kPrintPairItem);
    WindowProbe::Settle();
    EXPECT_NE(PdfText(pdf).find("Primer Analysis Report"), std::string::npos);
}

TEST_F(PrintPrimerTest, AllForAPairPrintsTheBlocksTheTableAndEveryStructureLineInOrderOnNumberedPages)
{
    Design(FixtureFolder(), "pvtr12.gb");
    // Without a pair that has all kinds of structures the report could leave sections empty, and
    // the order of the lines would be tested only in part.
    ASSERT_TRUE(ShowStructuredPair(0, 40, 3));
    const std::string printed = Print("Primer Pair", "All");
    ASSERT_FALSE(printed.empty());
    const PCPrimer& sense = *Pair().GetSense();
    const PCPrimer& antisense = *Pair().GetAntisense();
    const std::string& text = Design().GetWorkingSequence();
    const std::string& complement = Design().GetWorkingAntisense();
    const long first = Design().GetCurrentFirstBaseNumber();
    // Turns a position counted from 0 into the printed base number, counted from the design's
    // first base number.
    const auto number = [first](long position) { return std::to_string(PSeqNumbering::NumberOf(first, position)); };
    const int s = sense.GetPosition();
    const int a = antisense.GetPosition();
    // The anti-sense primer is printed from 5' to 3', so the strand it binds to is the working
    // sequence read backwards. That is also why its block gives the number of a + 19 before that
    // of a.
    std::string antisenseTemplate = text.substr(std::size_t(a), 20);
    std::reverse(antisenseTemplate.begin(), antisenseTemplate.end());

    std::vector<std::string> wanted = {
        "Primer Analysis Report",
        "Sequence: " + document->GetCurrentSequenceName(),
        "(Sense primer) 5' " + sense.GetSequence().str() + " 3'",
        "3' (" + number(s) + ") " + complement.substr(std::size_t(s), 20) + " (" + number(s + 19) + ") 5'",
        "(Anti-sense primer) 5' " + antisense.GetSequence().str() + " 3'",
        "3' (" + number(a + 19) + ") " + antisenseTemplate + " (" + number(a) + ") 5'",
        "Properties:",
        "Rating", "Seq No", "Length", "Tm", "GC%", "\u0394G", "Activity", "Degeneracy", "Ta Opt",
    };
    // The rows follow the headings in printed order, and for a pair each has its full set of
    // columns, Ta Opt included.
    for (PPrimerInfoTable::Row row :
         {PPrimerInfoTable::kSenseRow, PPrimerInfoTable::kAntisenseRow, PPrimerInfoTable::kProductRow})
        for (const std::string& cell : TableRow(row, PPrimerInfoTable::kValueColumns))
            wanted.push_back(cell);
    wanted.push_back("Secondary structures of sense primer:");
    for (const std::string& line : StructureLines(Pair().GetSense()))
        wanted.push_back(line);
    wanted.push_back("Secondary structures of anti-sense primer:");
    for (const std::string& line : StructureLines(Pair().GetAntisense()))
        wanted.push_back(line);
    // The cross dimers come last, after the structures of both primers.
    wanted.push_back("Secondary structures of primer pair:");
    for (const std::string& line : StructureLines(nullptr))
        wanted.push_back(line);
    ExpectInOrder(printed, wanted);
    // Every structure listed in full takes more than one page, so the numbering is tested across a
    // page break.
    ExpectPageNumbers(printed, 2);
}

TEST_F(PrintPrimerTest, MostStableForOnePrimerPrintsItsBlockItsRowAndTheFirstOfEachKind)
{
    Design(FixtureFolder(), "pvtr12.gb");
    ASSERT_TRUE(ShowStructuredPair(0, 40, 3));
    const std::string printed = Print("Anti-sense Primer", "Most Stable   ");
    // The texts of the other primer and of the pair must be absent as a whole; ExpectInOrder alone
    // would not notice additions.
    EXPECT_EQ(printed.find("(Sense primer)"), std::string::npos);
    EXPECT_EQ(printed.find("Secondary structures of sense primer:"), std::string::npos);
    EXPECT_EQ(printed.find("Secondary structures of primer pair:"), std::string::npos);
    EXPECT_EQ(printed.find("Ta Opt"), std::string::npos);
    std::vector<std::string> wanted = {"(Anti-sense primer) 5' " + Pair().GetAntisense()->GetSequence().str() + " 3'",
                                       "Properties:"};
    // Eight columns leave out the ninth, Ta Opt, which is printed only when the pair is.
    for (const std::string& cell : TableRow(PPrimerInfoTable::kAntisenseRow, 8))
        wanted.push_back(cell);
    wanted.push_back("Secondary structures of anti-sense primer:");
    PCPrimer& antisense = *Pair().GetAntisense();
    for (int kind = 0; kind < 3; ++kind) {
        RWOrdered lines;
        // Index 0 is the most stable of its kind, and it exists for all three because
        // ShowStructuredPair accepts no primer without them. Each is first in its list and so has
        // a title, hence true below.
        antisense.GetStructureLines(lines, kind, 0, &Pair(), Design().GetCurrentFirstBaseNumber());
        for (const std::string& line : PrintedLines(lines, true))
            wanted.push_back(line);
    }
    ExpectInOrder(printed, wanted);
    // The most stable of each kind go unnumbered.
    EXPECT_EQ(PdfWords(printed).find(" 1. "), std::string::npos);
    ExpectPageNumbers(printed, 1);
}

TEST_F(PrintPrimerTest, EachNewDialogStartsAfreshAndPrintsTheSameReportAgain)
{
    Design(FixtureFolder(), "pvtr12.gb");
    ASSERT_TRUE(ShowStructuredPair(0, 40, 3));
    // The first print chooses differently from the opening choices in both groups, so that a
    // choice carried over into the next dialog would show.
    const std::string senseOnly = Print("Sense Primer", "All");
    EXPECT_NE(senseOnly.find("(Sense primer)"), std::string::npos);
    EXPECT_EQ(senseOnly.find("(Anti-sense primer)"), std::string::npos);
    const std::string first = Print("", "");
    const std::string second = Print("", "");
    EXPECT_NE(first.find("(Anti-sense primer)"), std::string::npos) << "the pair again";
    EXPECT_EQ(PdfWords(first).find(" 1. "), std::string::npos) << "the most stable again";
    EXPECT_EQ(WithoutDateLines(first), WithoutDateLines(second));
}

TEST_F(PrintPrimerTest, PrimersStandLetterUnderLetterAndTheTableKeepsItsColumnWidths)
{
    Design(FixtureFolder(), "pvtr12.gb");
    ASSERT_TRUE(ShowStructuredPair(0, 40, 3));
    Print("", "");
    const std::vector<PlacedWord> words = FirstPageWords(Home("report.pdf"));
    const PCPrimer& sense = *Pair().GetSense();
    const PCPrimer& antisense = *Pair().GetAntisense();
    std::string antisenseTemplate = Design().GetWorkingSequence().substr(std::size_t(antisense.GetPosition()), 20);
    std::reverse(antisenseTemplate.begin(), antisenseTemplate.end());
    // Pairs each primer with the strand printed below it; both have 20 letters.
    const std::pair<std::string, std::string> blocks[] = {
        {sense.GetSequence().str(), Design().GetWorkingAntisense().substr(std::size_t(sense.GetPosition()), 20)},
        {antisense.GetSequence().str(), antisenseTemplate}};
    for (const auto& [primer, strand] : blocks) {
        const PlacedWord& top = Find(words, primer);
        const PlacedWord& bottom = Find(words, strand);
        // Equal left and right edges, within half a point, mean that every letter has the same
        // width in both lines and stands above its partner.
        EXPECT_NEAR(top.left, bottom.left, 0.5) << primer;
        EXPECT_NEAR(top.right, bottom.right, 0.5) << primer;
        EXPECT_GT(bottom.top, top.top) << primer;
    }

    // The value rows lie 1.5 lines apart, each value on its label's line.
    const PlacedWord& senseLabel = Find(words, "Sense");
    const PlacedWord& antisenseLabel = Find(words, "Anti-sense");
    const PlacedWord& productLabel = Find(words, "Product");
    EXPECT_NEAR(antisenseLabel.top - senseLabel.top, productLabel.top - antisenseLabel.top, 0.5);
    // The sense row's nine values start their columns, 7, 7, 7, 9, 7, 9, 9 and 9 bold widths
    // apart; the label column before them is 10 wide.
    std::vector<double> starts;
    // Takes the words on the label's line, half a point of difference allowed, that start to the
    // right of it.
    for (const PlacedWord& word : words)
        if (std::abs(word.top - senseLabel.top) < 0.5 && word.left > senseLabel.right)
            starts.push_back(word.left);
    ASSERT_EQ(starts.size(), 9u);
    const double widths[] = {7, 7, 7, 9, 7, 9, 9, 9};
    // The unit is measured on the page and not assumed: if the first two values start 42 points
    // apart, one bold width is 6 points and a column of 9 should measure 54.
    const double boldWidth = (starts[1] - starts[0]) / 7;
    // Nine starts have eight gaps between them, one for each entry of widths.
    for (std::size_t column = 0; column + 1 < starts.size(); ++column)
        EXPECT_NEAR(starts[column + 1] - starts[column], widths[column] * boldWidth, 0.6) << column;
    EXPECT_NEAR(starts[0] - senseLabel.left, 10 * boldWidth, 0.6);
}

TEST_F(PrintPrimerTest, AReportOfMoreThanFiftyPagesPrintsEveryPageAndEveryStructure)
{
    // A short unit over and over: each primer anneals at every repeat.
    std::string repeats;
    // The unit has 20 bases, the length of a primer, so 600 of them make 12000 bases in which a
    // primer's site returns every 20 bases.
    for (int i = 0; i < 600; ++i)
        repeats += "ACGGTCATTGCAGTTCAGCA";
    std::string fasta = ">repeats\n";
    // Breaks the sequence into 200 lines of 60 bases, as is usual in FASTA files.
    for (std::size_t at = 0; at < repeats.size(); at += 60)
        fasta += repeats.substr(at, 60) + "\n";
    WriteFile("repeats.fasta", fasta);
    Design(Home(), "repeats.fasta");
    PCPrimer sense(0, 20, Design().GetWorkingSequence(), 1, 0, 0);
    // 11900 is 595 times 20, so this primer too covers exactly one unit, near the far end of the
    // sequence.
    PCPrimer antisense(11900, 20, Design().GetWorkingAntisense(), 0, 0, 0);
    window->ShowPrimers(PPair(&sense, &antisense), true);
    // Checks the ground of the test first: with fewer sites the report might not get past fifty
    // pages.
    ASSERT_GT(CountOfList(Pair().GetSense()->GetFalsePrimingSites()), 250u);
    const std::string printed = Print("Primer Pair", "All");
    ExpectPageNumbers(printed, 51);
    std::vector<std::string> wanted;
    for (const std::string& line : StructureLines(Pair().GetSense()))
        wanted.push_back(line);
    for (const std::string& line : StructureLines(Pair().GetAntisense()))
        wanted.push_back(line);
    ExpectInOrder(printed, wanted);
}

// Three aligned sequences of 100 columns: "two" lacks three bases before the sense primer's site
// and "three" two bases between the sites.
TEST_F(PrintPrimerTest, OnAnAlignmentEachPrimersSiteAndEachProductSizeArePrintedForEveryRow)
{
    std::string one;
    // A fixed start value gives the same bases in every run. The unsigned arithmetic wraps around
    // by definition, and bits 16 and 17 of the state pick one of the four letters.
    unsigned state = 7;
    for (int i = 0; i < 100; ++i) {
        state = state * 1103515245u + 12345u;
        one += "ACGT"[(state >> 16) & 3u];
    }
    std::string two = one;
    // The gaps replace bases and do not shift them, so all rows keep 100 columns: "two" is empty
    // in columns 5 to 7 and "three" in 50 and 51, counted from 0.
    two.replace(5, 3, "---");
    std::string three = one;
    three.replace(50, 2, "--");
    // The names are padded to eight characters so that the three rows begin in the same column.
    responder.AnswerFile(WriteFile("three.aln", "CLUSTAL W (1.83) multiple sequence alignment\n\n\none     " + one +
                                                    "\ntwo     " + two + "\nthree   " + three + "\n"));
    app->DoMenuCommand(CommandIds::kOpenAlignmentItem);
    WindowProbe::Settle();
    app->DoMenuCommand(CommandIds::kPrimerDesignItem);
    WindowProbe::Settle();
    document = app->GetPrimerDesignDocument();
    ASSERT_NE(document, nullptr);
    window = dynamic_cast<PPrimerDesignWindow*>(Design().GetWindow(PPrimerDesignDoc::kDesignWindow));
    ASSERT_NE(window, nullptr);
    const std::string minority = Design().GetWorkingSequence();
    // The design opens on the minority consensus, in which the gap of a single row shows; a
    // majority would have the bases of the other two there.
    ASSERT_EQ(minority.substr(5, 3), "---");
    // The sites are columns 10 to 29 and 70 to 89, clear of both gaps. The product spans 90 - 10 =
    // 80 columns; "three" loses its two gap columns and has 78, while the gap of "two" lies before
    // the product and only lowers its numbers, from 11 to 8 and from 90 to 87.
    PCPrimer sense(10, 20, Design().GetWorkingSequence(), 1, 0, 0);
    PCPrimer antisense(70, 20, Design().GetWorkingAntisense(), 0, 0, 0);
    window->ShowPrimers(PPair(&sense, &antisense), true);

    const std::string printed = Print("Primer Pair", "Most Stable   ");
    auto reversed = [](std::string text) { return std::string(text.rbegin(), text.rend()); };
    // Read while the minority is shown, for comparison with the printed lines and with the working
    // sequence later. Both consensus lines expect the same letters, as the rows do not differ
    // within the sites.
    const std::string majority = Design().GetWorkSequence3();
    const std::string majorityAntisense = Design().GetWorkSequence2();
    // Each sequence numbers its own bases: "two" is three behind from its gap on, "three" two
    // behind after its gap.
    ExpectInOrder(printed, {"(Sense primer)",
                            "Maj. Con. 3' (11) " + majorityAntisense.substr(10, 20) + " (30) 5'",
                            "Min. Con. 3' (11) " + majorityAntisense.substr(10, 20) + " (30) 5'",
                            "one 5' (11) " + one.substr(10, 20) + " (30) 3'",
                            "two 5' (8) " + two.substr(10, 20) + " (27) 3'",
                            "three 5' (11) " + three.substr(10, 20) + " (30) 3'",
                            "(Anti-sense primer)",
                            "Maj. Con. 3' (90) " + reversed(majority.substr(70, 20)) + " (71) 5'",
                            "Min. Con. 3' (90) " + reversed(minority.substr(70, 20)) + " (71) 5'",
                            "one 3' (90) " + reversed(one.substr(70, 20)) + " (71) 5'",
                            "two 3' (87) " + reversed(two.substr(70, 20)) + " (68) 5'",
                            "three 3' (88) " + reversed(three.substr(70, 20)) + " (69) 5'",
                            "Properties:",
                            "Product Size:", "Sequence Name Product Size", "one 80", "two 80", "three 78",
                            "Secondary structures of sense primer:"});
    // The report is drawn on the majority; the minority shown before comes back.
    EXPECT_FALSE(window->IsMajorityShown());
    // Checks the working sequence as well as the label, since the switch to the majority for
    // printing has to be undone in the design and not just on the screen.
    EXPECT_EQ(Design().GetWorkingSequence(), minority);
    EXPECT_EQ(window->GetConsensusLabel()->GetText(), "Minority");
    // A majority chosen before printing stays.
    window->DoMenuCommand(CommandIds::kMajorityConsensusItem);
    // The product sizes come from the rows and not from the consensus, so they are the same with
    // the majority chosen.
    ExpectInOrder(Print("Primer Pair", "Most Stable   "), {"Product Size:", "one 80", "two 80", "three 78"});
    EXPECT_TRUE(window->IsMajorityShown());
    EXPECT_EQ(Design().GetWorkingSequence(), majority);
}

}  // namespace
