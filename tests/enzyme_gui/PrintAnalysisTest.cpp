#include "GuiTest.h"
#include "TemporaryFolder.h"

#include "enzyme/PEnzyme.h"
#include "enzyme/PEnzymeTableFile.h"
#include "enzyme/PPrintAnalysisDialog.h"
#include "enzyme/PSiteAnalysisModel.h"
#include "platform/classlib/PWR_CApplication.h"
#include "platform/collect/RWOrdered.h"
#include "platform/toolkit/xvt_print_printers.h"
#include "print/PWR_CPrintMgr.h"
#include "widgets/PCRadioGroup.h"
#include "widgets/PNRadioButton.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long kPrintImage = 936;
constexpr long kCancelImage = 901;

std::string PdfText(const std::string& path)
{
    const std::string command = "pdftotext -layout '" + path + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 4096> buffer{};
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr)
        text += buffer.data();
    return text;
}

std::size_t Count(const std::string& text, const std::regex& pattern)
{
    return static_cast<std::size_t>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

// The letters of a GenBank file's ORIGIN lines, in upper case.
std::string GenBankLetters(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::string letters;
    bool origin = false;
    while (std::getline(in, line)) {
        if (line.rfind("ORIGIN", 0) == 0) {
            origin = true;
            continue;
        }
        for (char c : origin ? line : std::string()) {
            if (std::isalpha(static_cast<unsigned char>(c)))
                letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return letters;
}

struct Entry {
    std::string name;
    std::string site;
};

void WriteTable(const std::string& path, PEnzymeList::Kind kind, const std::vector<Entry>& entries)
{
    auto* all = new RWOrdered;
    auto* selected = new RWOrdered;
    for (const Entry& entry : entries) {
        auto* record = new PEnzyme(RWCString(entry.name), kind == PEnzymeList::motifs ? 1 : 0);
        record->SetSite(RWCString(entry.site));
        all->append(record);
        selected->append(record);
    }
    const PEnzymeList list(kind, all, selected);
    RWCString error;
    ASSERT_TRUE(PEnzymeTableFile::Write(RWCString(path), list, error)) << error;
}

// Eight cut the pVTR12 fragment, three do not.
const std::vector<Entry> kEnzymes = {{"HhaI", "GCG^C"},      {"EcoRI", "G^AATTC"}, {"HpaII", "C^CGG"},
                                     {"AluI", "AG^CT"},      {"RsaI", "GT^AC"},    {"BamHI", "G^GATCC"},
                                     {"BstUI", "CG^CG"},     {"Hpy188I", "TCN^GA"}, {"NlaIII", "CATG^"},
                                     {"DdeI", "C^TNAG"},     {"HindIII", "A^AGCTT"}};

class PrintAnalysisTest : public GuiTest {
protected:
    void SetUp() override
    {
        if (xvt_print_has_printer())
            GTEST_SKIP() << "a printer is installed: the report would go to it, not to a PDF file";
        application = std::make_unique<PWR_CApplication>();
        PWR_CPrintMgr::ConstructPrintMgr()->SetProductName("Vantiro");
        pdf = folder.PathOf("analysis.pdf");
    }

    // Tables of the enzymes and of two motifs, read as the program reads them.
    void OpenModel(const std::vector<Entry>& enzymes)
    {
        WriteTable(folder.PathOf("ENZYME.TBL"), PEnzymeList::enzymes, enzymes);
        WriteTable(folder.PathOf("MOTIF.TBL"), PEnzymeList::motifs, {{"TATA", "TATAAA"}, {"CAAT", "GGCCAATCT"}});
        RWCString error;
        model = PSiteAnalysisModel::Open(RWCString(folder.Folder().string() + "/"), error);
        ASSERT_NE(model, nullptr) << error;
    }

    void Search(const std::string& text, PEnzymeList::Kind kind)
    {
        sequence = text;
        model->SetSequence(sequence.c_str(), static_cast<std::int32_t>(sequence.size()));
        model->FindSites(sequence, model->GetHits(kind), model->GetAbsent(kind), 0, kind, 0, true, nullptr);
    }

    // Prints the section through the dialog to the PDF file; returns its text.
    std::string Print(PEnzymeList::Kind kind, const std::string& section)
    {
        responder.DriveModal([section](PWR_CWindow& window) {
            auto& dialog = dynamic_cast<PPrintAnalysisDialog&>(window);
            for (PNRadioButton* radio : WindowProbe::FindAll<PNRadioButton>(dialog)) {
                if (radio->GetTitle() == section)
                    WindowProbe::ClickControl(*radio);
            }
            WindowProbe::ClickImage(dialog, kPrintImage);
            EXPECT_TRUE(dialog.IsClosed());
        });
        responder.AnswerPrompt("OK");
        responder.AnswerFile(pdf);
        new PPrintAnalysisDialog(*model, kind, "pVTR12");
        WindowProbe::Settle();
        EXPECT_TRUE(fs::exists(pdf));
        return PdfText(pdf);
    }

    TemporaryFolder folder;
    std::unique_ptr<PWR_CApplication> application;
    std::unique_ptr<PSiteAnalysisModel> model;
    std::string sequence;
    std::string pdf;
};

struct Row {
    const char* name;
    const char* site;
    const char* positions;
};

// Each site's cut in the 185 bases of pVTR12, numbered from 1.
constexpr Row kRows[] = {
    {"HhaI", "GCG\\^C", "2 6, 109."},       {"HpaII", "C\\^CGG", "2 49, 83."},
    {"AluI", "AG\\^CT", "2 45, 64."},       {"RsaI", "GT\\^AC", "1 170."},
    {"BstUI", "CG\\^CG", "3 4, 6, 109."},   {"Hpy188I", "TCN\\^GA", "2 34, 159."},
    {"NlaIII", "CATG\\^", "1 42."},         {"DdeI", "C\\^TNAG", "1 172."},
};

TEST_F(PrintAnalysisTest, TheTableHoldsALineForEverySiteInTheUsersNumbering)
{
    OpenModel(kEnzymes);
    Search(GenBankLetters(std::string(VANTIRO_FIXTURES) + "/app/pvtr12.gb"), PEnzymeList::enzymes);
    ASSERT_EQ(model->GetHits(PEnzymeList::enzymes).size(), std::size(kRows));
    const std::string report = Print(PEnzymeList::enzymes, "Table");
    EXPECT_NE(report.find("Restriction Enzyme Analysis"), std::string::npos);
    EXPECT_NE(report.find("Sequence: pVTR12"), std::string::npos);
    EXPECT_TRUE(std::regex_search(report, std::regex(R"(#\s+Name\s+Recognition Site\s+No\s+Position\(s\))")));
    int number = 0;
    for (const Row& row : kRows) {
        const std::string pattern = "\\b" + std::to_string(++number) + "\\s+" + row.name + "\\s+" + row.site + "\\s+" +
                                    std::regex_replace(row.positions, std::regex(" "), "\\s+");
        SCOPED_TRACE(pattern);
        EXPECT_EQ(Count(report, std::regex(pattern)), 1u);
    }
    EXPECT_EQ(Count(report, std::regex("Page: ")), 1u);
}

} // namespace
