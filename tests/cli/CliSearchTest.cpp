/*
 * Compares the search subcommand's output with the same search run inside the test process, and
 * checks its exit statuses and messages. For the comparison, Searched runs the engine on a design
 * document and hands it to PairRows or PrimerRows, which work out the rows; PrintedRows brings the
 * program's table into the same column order. Both sides read the preferences of the same CliHome,
 * so they search under the same conditions. The remaining tests fix the limits of the options and
 * the split between status 1, a search without a result, and status 2, bad use.
 */
#include "CliHome.h"
#include "CliProcess.h"

#include "cli/PHeadlessDesignHost.h"
#include "common/PNumberText.h"
#include "primer/PAnalysisSettings.h"
#include "primer/PCPrimer.h"
#include "primer/PPair.h"
#include "search/PHeadlessSearchProgress.h"
#include "search/PPrimerDesignDoc.h"
#include "search/PResultRowFigures.h"
#include "search/PSearchCriteria.h"
#include "search/PSearchEngine.h"
#include "search/PSearchTextsForTest.h"
#include "store/PPreferences.h"
#include "store/PPreferencesFile.h"
#include "support/PRecordingMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A separator at the very end adds no empty part, so the size of a split output is the number of
// its lines, header included. Empty text gives no parts at all, so front() needs a check that
// something was printed.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// 1000 letters make 16 full lines and one of 40, so the program has to join a record's lines.
std::string Wrapped(const std::string& letters)
{
    std::string text;
    for (std::size_t at = 0; at < letters.size(); at += 60)
        text += letters.substr(at, 60) + "\n";
    return text;
}

// The expected cells are compared as text, so they must be rounded as the program rounds them. The
// width of 3 never pads, as even 0.0 fills it.
std::string Figure(double value)
{
    return PNumberText::Of("%3.1f", value);
}

// Indexed by the stringency the search ended at, from 0 for the strictest, so the order matters.
constexpr const char* kLevels[] = {"Very High", "High", "Moderate", "Low", "Very Low"};

}  // namespace

class CliSearch : public testing::Test {
protected:
    // The automatic search run on the letters as the design window runs it; the reader is handed
    // the document holding the results and the stringency level the search ended at.
    template <typename Reader>
    auto Searched(const std::string& letters, std::unique_ptr<PSearchCriteria> criteria, Reader reader)
    {
        // The conditions have to be in force before the search runs, and PairRows takes its ion
        // concentration from PAnalysisSettings::Current() afterwards.
        std::unique_ptr<PPreferences> preferences = PPreferencesFile::Restore(home.DataFile("PREF.TBL"));
        preferences->ApplyAnalysisConditions();
        PDesignSource source;
        source.sequence = letters;
        source.antisense = ComplementOf(letters);
        PHeadlessDesignHost host(nullptr);
        PPrimerDesignDoc document(source, *preferences, host, messages);
        document.MakeCurrentPair(0, 0);
        PHeadlessSearchProgress progress;
        PSearchEngine engine(document, std::move(criteria), progress);
        engine.Run();
        // The criteria were moved into the engine, so the level has to be asked of the engine.
        const int level = engine.GetCriteria()->stringency;
        engine.AcceptResults();
        // The document and the engine end with this function. A reader must therefore return
        // copies, such as rows of strings, and no pointers into the results.
        return reader(document, level);
    }

    // The rows the Search Results window fills for the record, worked from the design
    // document after the automatic search with the default criteria.
    std::vector<std::vector<std::string>> WindowRows(const std::string& name, const std::string& letters)
    {
        return Searched(letters, std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault()),
                        [&](PPrimerDesignDoc& document, int level) { return PairRows(document, level, name, letters); });
    }

    static std::vector<std::vector<std::string>> PairRows(PPrimerDesignDoc& document, int level,
                                                          const std::string& name, const std::string& letters)
    {
        std::vector<std::vector<std::string>> rows;
        // Without a list of pairs there are no rows; the tests that compare assert that the
        // expected rows are not empty, so two empty tables cannot pass as equal.
        if (!document.GetResults().pairs)
            return rows;
        const double ions = PAnalysisSettings::Current().GetConditions().monovalentIonMolar;
        for (const RWCollectable* item : *document.GetResults().pairs) {
            const auto& pair = *static_cast<const PPair*>(item);
            const PCPrimer& sense = *pair.GetSense();
            const PCPrimer& antisense = *pair.GetAntisense();
            const int antisenseLength = static_cast<int>(antisense.GetSequence().length());
            // Positions count from 0, and an antisense primer's is its lowest base on the
            // template. With the sense primer at 99 and an antisense one of 20 bases at 380, the
            // product is 380 + 20 - 99 = 301 bases long, and the printed ends are 100 and 400. The
            // rank is the number of rows so far plus one.
            rows.push_back({name, kLevels[level], std::to_string(rows.size() + 1), std::to_string(pair.GetRating()),
                            std::to_string(antisense.GetPosition() + antisenseLength - sense.GetPosition()),
                            Figure(PResultRowFigures::AnnealingTemp(pair, letters, ions)),
                            std::to_string(sense.GetPosition() + 1), sense.GetSequence().str(), Figure(sense.GetTm()),
                            Figure(sense.GetGcPercent()), PNumberText::Of("%.1f", sense.GetFreeEnergy()),
                            std::to_string(antisense.GetPosition() + antisenseLength), antisense.GetSequence().str(),
                            Figure(antisense.GetTm()), std::to_string(sense.GetRating()),
                            std::to_string(antisense.GetRating())});
        }
        return rows;
    }

    // The rows of a search for sequencing primers on both strands: a row a primer, the sense
    // list first.
    std::vector<std::vector<std::string>> SequencingRows(const std::string& name, const std::string& letters)
    {
        // Starts from the defaults, as the subcommand does, and changes only what is searched for
        // and on which strands.
        auto criteria = std::make_unique<PSearchCriteria>(PSearchCriteria::MakeDefault());
        criteria->searchFor = PSearchCriteria::kSequencingPrimers;
        criteria->searchType = PSearchCriteria::kBoth;
        return Searched(letters, std::move(criteria),
                        [&](PPrimerDesignDoc& document, int level) { return PrimerRows(document, kLevels[level], name); });
    }

    static std::vector<std::vector<std::string>> PrimerRows(PPrimerDesignDoc& document, const std::string& level,
                                                            const std::string& name)
    {
        std::vector<std::vector<std::string>> rows;
        for (const auto& [list, strand] : {std::pair{document.GetResults().sense.get(), "sense"},
                                           std::pair{document.GetResults().antisense.get(), "antisense"}}) {
            // Starts again for each strand, so the table has a rank 1 for sense and another for
            // antisense.
            int rank = 0;
            for (const RWCollectable* item : *list) {
                const auto& primer = *static_cast<const PCPrimer*>(item);
                const int length = static_cast<int>(primer.GetSequence().length());
                // The position printed is that of the 5' end, counted from 1. A primer of 20 bases
                // at 99 begins at base 100 on the sense strand, but at 99 + 20 = 119 on the
                // antisense strand, where it reads downwards.
                const int fivePrime = primer.GetStrand() ? primer.GetPosition() + 1 : primer.GetPosition() + length;
                rows.push_back({name, level, std::to_string(++rank), strand, std::to_string(fivePrime),
                                primer.GetSequence().str(), Figure(primer.GetTm()), std::to_string(primer.GetRating())});
            }
        }
        return rows;
    }

    // The same columns of the subcommand's rows.
    static std::vector<std::vector<std::string>> PrintedRows(const std::string& out)
    {
        std::vector<std::vector<std::string>> rows;
        const std::vector<std::string> lines = Split(out, '\n');
        for (std::size_t line = 1; line < lines.size(); ++line) {
            const std::vector<std::string> cells = Split(lines[line], '\t');
            // The sense rating, column 12, moves behind the antisense figures to match the order
            // in PairRows. Columns 11, 16, 17, 18 and 20 (both three-prime stabilities, the
            // antisense GC and free energy, and the conditions) have no counterpart there and are
            // left out. A line needs at least 20 cells.
            rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7], cells[8],
                            cells[9], cells[10], cells[13], cells[14], cells[15], cells[12], cells[19]});
        }
        return rows;
    }

    CliHome home;
    PRecordingMessages messages;
};

TEST_F(CliSearch, EachRecordGivesTheRowsOfTheSearchResultsWindow)
{
    const std::string first = RandomBases(1000, 1), second = RandomBases(700, 5);
    // The first header has several words, and the rows are expected under "first" alone: the name
    // ends at the first space.
    const std::string fasta = ">first template one\n" + Wrapped(first) + ">second\n" + Wrapped(second);
    const std::string file = home.Write("two.fa", fasta);
    // Taken before the first run, to show at the end that no run wrote the preferences back.
    const auto tablesWritten = fs::last_write_time(home.DataFile("PREF.TBL"));

    const CliProcess::Outcome run = CliProcess::Run({"search", file, "--home", home.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Split(run.out, '\n').front(),
              "template\tstringency\trank\tpair_rating\tproduct_size\tta_opt\tsense_position\tsense_sequence\t"
              "sense_tm\tsense_gc\tsense_dg\tsense_three_prime_stability\tsense_rating\tantisense_position\t"
              "antisense_sequence\tantisense_tm\tantisense_gc\tantisense_dg\tantisense_three_prime_stability\t"
              "antisense_rating\tconditions");
    // The home's preferences, the defaults: 50 + 4 sqrt(1000 x 1.5) mM, 250 pM, 25 degrees.
    const std::string conditions = "classic (Breslauer 1986), Na+ equivalent 204.9 mM, oligo 250 pM, dG at 25 C";
    // The header line is told by its first word; this works because neither record's name begins
    // with "template".
    for (const std::string& line : Split(run.out, '\n'))
        EXPECT_EQ(Split(line, '\t').back(), line.rfind("template", 0) == 0 ? "conditions" : conditions);
    // WindowRows starts its ranks at 1 for each record, so the joined table also demands that the
    // program does not number on from the first record to the second.
    std::vector<std::vector<std::string>> expected = WindowRows("first", first);
    const std::vector<std::vector<std::string>> more = WindowRows("second", second);
    ASSERT_FALSE(expected.empty());
    ASSERT_FALSE(more.empty());
    expected.insert(expected.end(), more.begin(), more.end());
    EXPECT_EQ(PrintedRows(run.out), expected);

    const CliProcess::Outcome piped = CliProcess::Run({"search", "-", "--home", home.Path()}, fasta);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, run.out) << "standard input reads as the file does";
    EXPECT_EQ(piped.err, "") << "no progress when standard error is no terminal";

    const CliProcess::Outcome json = CliProcess::Run({"search", file, "--home", home.Path(), "--json"});
    const std::vector<std::string> lines = Split(json.out, '\n');
    // JSON has no header line, so there are exactly as many lines as pairs. Being an ASSERT, it
    // also guards the lines.front() below against an empty output.
    ASSERT_EQ(lines.size(), expected.size());
    const std::vector<std::string>& best = expected.front();
    // Only the start of the line is compared. The template and the stringency are quoted, while
    // the rank, rating and size must stand as bare numbers.
    EXPECT_EQ(lines.front().rfind("{\"template\":\"first\",\"stringency\":\"" + best[1] + "\",\"rank\":1,\"pair_rating\":" +
                                      best[3] + ",\"product_size\":" + best[4] + ",",
                                  0),
              0u)
        << lines.front();
    EXPECT_NE(lines.front().find(",\"conditions\":\"" + conditions + "\"}"), std::string::npos) << lines.front();
    EXPECT_EQ(fs::last_write_time(home.DataFile("PREF.TBL")), tablesWritten);
    std::vector<std::string> inHome;
    for (const auto& entry : fs::recursive_directory_iterator(home.Path()))
        inHome.push_back(fs::relative(entry.path(), home.Path()).string());
    // The directory iterator gives its entries in no fixed order. The list holds the folder "data"
    // itself and two.fa, which the test wrote.
    std::sort(inHome.begin(), inHome.end());
    EXPECT_EQ(inHome, (std::vector<std::string>{"data", "data/ENZYME.TBL", "data/MOTIF.TBL", "data/PREF.TBL", "two.fa"}))
        << "no file written unless asked";
}

TEST_F(CliSearch, ASearchForSequencingPrimersGivesARowAPrimerOfEachStrand)
{
    const std::string letters = RandomBases(900, 11);
    const std::string file = home.Write("seq.fa", ">seq\n" + Wrapped(letters));
    // No strand option is given, while the expected rows come from a search on both strands: that
    // has to be the default.
    const CliProcess::Outcome run = CliProcess::Run({"search", file, "--type", "sequencing", "--home", home.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Split(run.out, '\n');
    EXPECT_EQ(lines.front(), "template\tstringency\trank\tstrand\tposition\tsequence\ttm\tgc\tdg\t"
                             "three_prime_stability\trating\tconditions");
    std::vector<std::vector<std::string>> printed;
    for (std::size_t line = 1; line < lines.size(); ++line) {
        const std::vector<std::string> cells = Split(lines[line], '\t');
        // The GC, free energy, three-prime stability and conditions columns (7, 8, 9 and 11) are
        // skipped, as PrimerRows does not work them out.
        printed.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[10]});
    }
    const std::vector<std::vector<std::string>> expected = SequencingRows("seq", letters);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(printed, expected);
}

TEST_F(CliSearch, ATemplateWithoutPrimersEndsWithStatusOneAndTheEnginesWord)
{
    // A template that is read without trouble but offers no primers ends with 1, not with the 2 of
    // bad use, and the message names the record.
    const std::string file = home.Write("polyA.fa", ">polyA\n" + std::string(400, 'A') + "\n");
    const CliProcess::Outcome run = CliProcess::Run({"search", file, "--home", home.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Split(run.out, '\n').size(), 1u) << "the header alone";
    EXPECT_EQ(run.err, "vantiro search: polyA: Unable to locate sufficient primers. Try manual search.\n");
}

TEST_F(CliSearch, BadUseEndsWithStatusTwoAndNamesTheCause)
{
    const std::string good = home.Write("good.fa", ">good\n" + RandomBases(400, 3) + "\n");
    const std::string bad = home.Write("bad.fa", ">good\nACGT\nACGU\n");
    // Adding to the path of a file that was written gives one in an existing folder that is itself
    // not there.
    const std::string missing = home.Write("x", "") + "-missing.fa";
    struct Case {
        std::vector<std::string> words;
        std::string err;
    };
    // The first case has its wrong letter on the third line of the file, hence ":3:". The pair
    // limits are tried one below 10 and one above 1000.
    const Case cases[] = {
        {{"search", bad}, "vantiro search: " + bad + ":3: 'U' is no DNA letter\n"},
        {{"search", missing}, "vantiro search: " + missing + ": It cannot be opened.\n"},
        {{"search", good, "--pairs", "9"}, "vantiro search: --pairs takes a whole number from 10 to 1000, not \"9\"\n"},
        {{"search", good, "--pairs", "1001"},
         "vantiro search: --pairs takes a whole number from 10 to 1000, not \"1001\"\n"},
        {{"search", good, "--type", "qpcr"}, "vantiro search: --type takes pcr, sequencing or probe, not \"qpcr\"\n"},
        {{"search", good, "--colour"}, "vantiro search: unknown option --colour\n"},
        {{"search"}, "vantiro search: no template file given\n"},
        {{"search", good, "--criteria", missing},
         "vantiro search: " + missing + ": the search criteria cannot be read (missing or damaged)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        // The home is added to every case, even to the one without a template, so the expected
        // message comes from the words under test.
        words.insert(words.end(), {"--home", home.Path()});
        const CliProcess::Outcome run = CliProcess::Run(words);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.out, "") << c.err;
        EXPECT_EQ(run.err, c.err + "Try 'vantiro search --help'.\n");
    }
    const CliProcess::Outcome unknown = CliProcess::Run({"serach", "x.fa"});
    EXPECT_EQ(unknown.status, 2);
    // Only the beginning is compared, so the list of subcommands may grow behind it.
    EXPECT_EQ(unknown.err.rfind("vantiro: no subcommand \"serach\"; the subcommands are:\n  search TEMPLATE...", 0), 0u)
        << unknown.err;
    const CliProcess::Outcome help = CliProcess::Run({"search", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vantiro search TEMPLATE...", 0), 0u);
}

TEST_F(CliSearch, ThePairLimitIsTakenOnItsEdgeAndARangeOutsideTheRecordIsRefused)
{
    const std::string file = home.Write("t.fa", ">t\n" + RandomBases(1000, 1) + "\n");
    const CliProcess::Outcome ten = CliProcess::Run({"search", file, "--pairs", "10", "--home", home.Path()});
    EXPECT_EQ(ten.status, 0) << ten.err;
    // Eleven lines exactly: the test relies on this template having at least ten pairs, so that
    // the limit is what cuts the table.
    EXPECT_EQ(Split(ten.out, '\n').size(), 11u) << "the header and at most ten pairs";

    const CliProcess::Outcome outside = CliProcess::Run({"search", file, "--range", "1-1001", "--home", home.Path()});
    EXPECT_EQ(outside.status, 1);
    EXPECT_EQ(outside.err, "vantiro search: t: The range ends at base 1001 of a sequence of 1000 bases.\n");
}

// Each edge of the numbers the search takes: exactly on a limit is taken, one over is refused,
// as bad use (2) when the option itself is wrong and with the Search Criteria window's note
// (1) when the record cannot hold it.
TEST_F(CliSearch, TheRangeProductAndPairOptionsAreTakenOnTheirEdgesAndRefusedPastThem)
{
    const std::string file = home.Write("t.fa", ">t\n" + RandomBases(400, 3) + "\n");
    const std::string engineWord = "vantiro search: t: Unable to locate sufficient primers. Try manual search.\n";
    // The range cases show the two stages of the check. 2147483647, the largest 32-bit int, is
    // taken as a number and then refused by the record of 400 bases with status 1; one more is
    // refused as an option with status 2. The products do the same within the record: 400 fits the
    // range and gets as far as the engine, which finds no pair, while 401 is stopped before the
    // engine by the note on search ranges.
    const struct {
        std::vector<std::string> options;
        int status;
        std::string err;
    } cases[] = {
        {{"--pairs", "20x"}, 2, "vantiro search: --pairs takes a whole number from 10 to 1000, not \"20x\"\n"
                                "Try 'vantiro search --help'.\n"},
        {{"--pairs", "20"}, 0, ""},
        {{"--range", "1-400"}, 0, ""},
        {{"--range", "1-401"}, 1, "vantiro search: t: The range ends at base 401 of a sequence of 400 bases.\n"},
        {{"--range", "0-400"}, 2, "vantiro search: --range start takes a whole number from 1 to 2147483647, not \"0\"\n"
                                  "Try 'vantiro search --help'.\n"},
        {{"--range", "1-2147483647"}, 1,
         "vantiro search: t: The range ends at base 2147483647 of a sequence of 400 bases.\n"},
        {{"--range", "1-2147483648"}, 2,
         "vantiro search: --range end takes a whole number from 1 to 2147483647, not \"2147483648\"\n"
         "Try 'vantiro search --help'.\n"},
        {{"--range", "201-200"}, 2, "vantiro search: --range 201-200 ends before it starts\nTry 'vantiro search --help'.\n"},
        // One size is a range of sizes.
        {{"--product", "200-200"}, 0, ""},
        // The product may span the whole range, not one base more.
        {{"--product", "400-400"}, 1, engineWord},
        {{"--product", "401-401"}, 1,
         "vantiro search: t: Search ranges should at least include PCR product minimum size.\n"},
        {{"--product", "0-200"}, 2, "vantiro search: --product start takes a whole number from 1 to 2147483647, not "
                                    "\"0\"\nTry 'vantiro search --help'.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"search", file, "--home", home.Path()};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const CliProcess::Outcome run = CliProcess::Run(words);
        EXPECT_EQ(run.status, c.status) << c.options.front() << " " << c.options.back() << ": " << run.err;
        EXPECT_EQ(run.err, c.err) << c.options.front() << " " << c.options.back();
        // The other cases have no pairs to look at; their status and message have been compared
        // already.
        if (c.status != 0)
            continue;
        const std::vector<std::string> rows = Split(run.out, '\n');
        EXPECT_GT(rows.size(), 1u);
        // Only --product fixes the size, and 200-200 is its one case that succeeds, so column 4,
        // product_size, must read 200 in each row. For --pairs and --range it is enough that there
        // is a row below the header.
        for (std::size_t row = 1; row < rows.size() && c.options.front() == "--product"; ++row)
            EXPECT_EQ(Split(rows[row], '\t')[4], "200") << rows[row];
    }
}
