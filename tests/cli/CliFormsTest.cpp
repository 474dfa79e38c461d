/*
 * Checks, without starting the program, how tables are written, how the words of a command line
 * are sorted into options and operands, and how template sequences are read. Text goes in and
 * comes out through strings and string streams; only the last test reads a file. Input a user
 * could get wrong is refused with PUsageError, while a table writer called wrongly throws
 * std::logic_error.
 */
#include "cli/PCliArguments.h"
#include "platform/collect/PTableWriter.h"
#include "cli/PTemplateReader.h"
#include "cli/PUsageError.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

// One text and what each of the three table forms makes of it.
struct EscapeCase {
    std::string text;
    std::string tsv;
    std::string json;
    std::string csv;
};

}  // namespace

TEST(CliTable, ValuesThatHoldTabsOrLineBreaksStayInTheirCell)
{
    const EscapeCase cases[] = {
        {"plain", "plain", "\"plain\"", "plain"},
        {"a\tb", "a\\tb", "\"a\\tb\"", "a\tb"},
        {"two\nlines\r", "two\\nlines\\r", "\"two\\nlines\\r\"", "\"two\nlines\r\""},
        {"back\\slash", "back\\\\slash", "\"back\\\\slash\"", "back\\slash"},
        {"say \"hi\"", "say \"hi\"", "\"say \\\"hi\\\"\"", "\"say \"\"hi\"\"\""},
        {"a,b", "a,b", "\"a,b\"", "\"a,b\""},
        {std::string("bell\x07", 5), std::string("bell\x07", 5), "\"bell\\u0007\"", std::string("bell\x07", 5)},
        {"5\xc2\xb0" "C \xe9" "t", "5\xc2\xb0" "C \xe9" "t", "\"5\xc2\xb0" "C \\u00e9t\"", "5\xc2\xb0" "C \xe9" "t"},
    };
    for (const EscapeCase& c : cases) {
        EXPECT_EQ(PTableWriter::EscapedForTsv(c.text), c.tsv) << c.text;
        EXPECT_EQ(PTableWriter::QuotedForJson(c.text), c.json) << c.text;
        EXPECT_EQ(PTableWriter::QuotedForCsv(c.text), c.csv) << c.text;
    }
}

TEST(CliTable, TheHeaderComesWithTheFirstRowAndFiguresAreJsonNumbers)
{
    std::ostringstream tsv;
    PTableWriter none(tsv, PTableWriter::Form::kTabSeparated, {"name", "tm"});
    EXPECT_EQ(tsv.str(), "") << "no rows, no header";
    // The flag beside each text marks a figure; it makes no difference to the tab-separated form.
    none.Write({{"p\t1", false}, {"61.2", true}});
    EXPECT_EQ(tsv.str(), "name\ttm\np\\t1\t61.2\n");

    std::ostringstream json;
    PTableWriter lines(json, PTableWriter::Form::kJsonLines, {"name", "tm", "dg"});
    // "12" is not marked as a figure and stays a quoted text, though it looks like a number. The
    // space before 61.2 is dropped.
    lines.Write({{"12", false}, {" 61.2", true}, {"--", true}});
    // An en dash and an empty text are no numbers either, so as figures both become null.
    lines.Write({{"--", false}, {"\u2013", true}, {"", true}});
    EXPECT_EQ(json.str(), "{\"name\":\"12\",\"tm\":61.2,\"dg\":null}\n"
                          "{\"name\":\"--\",\"tm\":null,\"dg\":null}\n")
        << "a figure that is no number is none, a text stays a text";
}

TEST(CliTable, ACommaSeparatedFileShowsItsHeaderAloneAndEndsLinesWithCrLf)
{
    std::ostringstream csv;
    PTableWriter table(csv, PTableWriter::Form::kCommaSeparated, {"name", "sequence"});
    // Writes the header without waiting for a row, so a table with no rows still shows its
    // columns.
    table.WriteHeaderIfNone();
    EXPECT_EQ(csv.str(), "name,sequence\r\n");
    table.Write({{"p,1", false}, {"ACGT", false}});
    table.WriteHeaderIfNone();
    EXPECT_EQ(csv.str(), "name,sequence\r\n\"p,1\",ACGT\r\n") << "the header once, before the rows";
}

// A constant column ends the header and every row in each form; it cannot come after the header.
TEST(CliTable, AConstantColumnEndsEveryRowInEachForm)
{
    const struct {
        PTableWriter::Form form;
        std::string written;
    } cases[] = {
        {PTableWriter::Form::kTabSeparated, "name\ttm\tconditions\np\t61.2\tNa+ 50 mM, 25 C\n"},
        {PTableWriter::Form::kCommaSeparated, "name,tm,conditions\r\np,61.2,\"Na+ 50 mM, 25 C\"\r\n"},
        {PTableWriter::Form::kJsonLines, "{\"name\":\"p\",\"tm\":61.2,\"conditions\":\"Na+ 50 mM, 25 C\"}\n"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        PTableWriter table(out, c.form, {"name", "tm"});
        table.AppendConstantColumn("conditions", "Na+ 50 mM, 25 C");
        // The row holds the two given cells only; the writer adds the constant one itself.
        table.Write({{"p", false}, {"61.2", true}});
        EXPECT_EQ(out.str(), c.written);
        // Refused in the JSON form as well, where no header line is written: the first row settles
        // the columns.
        EXPECT_THROW(table.AppendConstantColumn("late", "x"), std::logic_error);
        // The count is taken against the two given columns, so the constant one does not make up
        // for the missing cell.
        EXPECT_THROW(table.Write({{"p", false}}), std::logic_error) << "a row short of the given columns";
    }
}

TEST(CliArguments, OptionsTakeTheirValueEitherWayAndOperandsStayInOrder)
{
    // The first list holds the options that take a value, the second the flags.
    const PCliArguments::Spec spec{{"--pairs", "--type"}, {"--json"}};
    // A lone "-" is an operand. "--" ends the options and is itself dropped, so "--odd" is an
    // operand although the spec does not know it.
    const PCliArguments arguments({"a.fa", "--pairs=20", "-", "--type", "probe", "--json", "--", "--odd"}, spec);
    EXPECT_EQ(arguments.Operands(), (std::vector<std::string>{"a.fa", "-", "--odd"}));
    EXPECT_EQ(arguments.Value("--type"), "probe");
    EXPECT_EQ(arguments.Whole("--pairs", 10, 1000), 20);
    EXPECT_TRUE(arguments.Has("--json"));
    // Asking for an option the spec does not list answers false and does not throw.
    EXPECT_FALSE(arguments.Has("--range"));

    EXPECT_THROW(PCliArguments({"--colour"}, spec), PUsageError);
    EXPECT_THROW(PCliArguments({"--type"}, spec), PUsageError) << "a value is missing";
    EXPECT_THROW(PCliArguments({"--json=yes"}, spec), PUsageError) << "a flag takes no value";
}

TEST(CliArguments, WholeNumbersAreCheckedOnTheirLimits)
{
    // Both limits belong to the range. The last text is past a 32-bit int and must still end in
    // PUsageError, not in the std::out_of_range of a plain conversion.
    const std::pair<std::string, bool> cases[] = {{"9", false}, {"10", true}, {"1000", true}, {"1001", false},
                                                  {"", false},  {"2x", false}, {"-10", false}, {"99999999999", false}};
    for (const auto& [text, accepted] : cases) {
        if (accepted)
            EXPECT_EQ(PCliArguments::ParseWhole(text, "--pairs", 10, 1000), std::stoi(text));
        else
            EXPECT_THROW(PCliArguments::ParseWhole(text, "--pairs", 10, 1000), PUsageError) << text;
    }
}

TEST(CliTemplates, AFastaTextIsARecordAHeaderWithTheStoresLetters)
{
    // The name is the header's first word. Lower case becomes upper case, a blank line does not
    // end a record, and the "-" of NNAT-T is left out like spaces and digits.
    const auto records = PTemplateReader::ReadText(">first one\nacgt ACGT\n10 ggcc\n\n>second\nNNAT-T\n", "x.fa", "x");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "first");
    EXPECT_EQ(records[0].letters, "ACGTACGTGGCC") << "spaces and digits are left out";
    EXPECT_EQ(records[1].name, "second");
    EXPECT_EQ(records[1].letters, "NNATT");
    // Without a header the whole text is one record, its lines joined.
    EXPECT_EQ(PTemplateReader::ReadText("ACGT\nTTAA\n", "stdin", "stdin").front().letters, "ACGTTTAA");
}

TEST(CliTemplates, BadInputIsNamedByFileAndLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {">a\nACGT\nACJT\n", "x.fa:3: 'J' is no DNA letter"},
        {">a\nACGT\n>b\n\n>c\nGG\n", "x.fa:3: the record \"b\" holds no DNA letters"},
        {"", "x.fa: holds no sequence"},
    };
    for (const auto& [text, message] : cases) {
        // Caught by hand because the message is compared; EXPECT_THROW would check the type alone.
        try {
            PTemplateReader::ReadText(text, "x.fa", "x");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const PUsageError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(CliTemplates, AFileInAnotherLayoutIsReadAsFileOpenReadsIt)
{
    // Read also wants a stream; this one is empty, so the letters can only come from the file.
    std::istringstream none;
    const std::string fixtures = VANTIRO_FIXTURES;
    const auto records = PTemplateReader::Read(fixtures + "/enzyme/mcs.gb", none);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "mcs");
    EXPECT_EQ(records[0].letters, "TTGAATTCAGGATCCACAAGCTTGCCCGGGTCTGCAGGCGGCCGCAATATAAATGAATTCTT");
    EXPECT_THROW(PTemplateReader::Read(fixtures + "/enzyme/no-such.fa", none), PUsageError);
}
