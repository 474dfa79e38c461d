/*
 * Runs the tile command as a child process and checks the amplicon table on standard output, the
 * notes on standard error and the files named after the --out prefix. Inputs go into the home
 * folder and results into a separate one, so a listing of the second shows what a run wrote. Tests
 * on the lambda genome skip themselves where it or an outside tool is not installed; the others
 * build their references from fixed seeds or patterns. Tables and BED files are read through one
 * splitter, and the checks then rely on column positions and on the left primer coming before the
 * right.
 */
#include "CliHome.h"
#include "CliProcess.h"
#include "support/ProgramRun.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The file is compressed and may be absent, so each test that uses it checks that it exists before
// calling Lambda().
constexpr const char* kLambda = "/usr/share/doc/bowtie2/examples/reference/lambda_virus.fa.gz";

// Splits text into lines and lines into cells at tabs. An empty cell in the middle is kept, so
// "a", two tabs and "b" give three cells, but one after a last tab is lost, which matters to
// checks on a row's size. An empty line gives a row with no cells, so test for that before reading
// row[0].
std::vector<std::vector<std::string>> TabbedRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

// A genome of random bases, the same for a seed.
std::string RandomGenome(std::size_t length, std::uint32_t seed)
{
    // The standard fixes the numbers mt19937 gives for a seed, but not those of its distributions.
    // Taking the remainder by 4 directly therefore gives the same genome with any standard
    // library, and without bias, since 4 divides 2^32.
    std::mt19937 engine(seed);
    std::string letters;
    for (std::size_t i = 0; i < length; ++i)
        letters += "ACGT"[engine() % 4];
    return letters;
}

// The home holds references and backgrounds, out holds results. Keep inputs out of the second
// folder, or the checks on Written() will count them as output.
class CliTile : public testing::Test {
protected:
    CliHome home;
    TemporaryFolder out;

    // Puts the command name and the home in front of the given words, so a test lists only what it
    // varies. An empty list is valid and runs the command without a reference.
    CliProcess::Outcome Tile(std::vector<std::string> words)
    {
        std::vector<std::string> all = {"tile", "--home", home.Path()};
        all.insert(all.end(), words.begin(), words.end());
        return CliProcess::Run(all);
    }
    // Unpacks the genome into the home folder as plain FASTA and returns its path. Each call
    // unpacks it again under the same name, so a test that needs it repeatedly can keep the path.
    std::string Lambda()
    {
        const ProgramRun run = ProgramRun::Of({"zcat", kLambda});
        return home.Write("lambda.fa", run.output);
    }
    // Lists names in the results folder itself, subfolders included but not entered. The order in
    // which a directory is walked is unspecified, so they are sorted before being compared with a
    // fixed list.
    std::vector<std::string> Written() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(out.Folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CliTile, WritesEveryFileOfTheLambdaPanel)
{
    if (!fs::exists(kLambda))
        GTEST_SKIP() << kLambda << " is missing: install Debian's bowtie2-examples";
    const CliProcess::Outcome run = Tile({Lambda(), "--out", out.PathOf("lam")});
    ASSERT_EQ(run.status, 0) << run.err;
    // No pool count is given, and the two order forms show that the default is two. The list is
    // exact, so a further output file would fail here as well.
    EXPECT_EQ(Written(), (std::vector<std::string>{"lam.amplicon.bed", "lam.amplicons.fasta", "lam.pool1.order.csv",
                                                   "lam.pool2.order.csv", "lam.primer.bed", "lam.primers.tsv",
                                                   "lam.tile"}));
    const auto amplicons = TabbedRows(run.out);
    // Even at 440 bases each, 48,471 covered bases take 111 amplicons. The first row is the
    // header, so the amplicon count is one less than the row count from here on.
    ASSERT_GT(amplicons.size(), 100u);
    EXPECT_EQ(amplicons[0], (std::vector<std::string>{"amplicon", "pool", "start", "end", "length", "left", "right",
                                                      "left_tm", "right_tm"}));
    // The primer BED has no header and holds two rows for each amplicon, left and then right.
    const auto primers = TabbedRows(TemporaryFolder::ReadAll(out.PathOf("lam.primer.bed")));
    ASSERT_EQ(primers.size(), 2 * (amplicons.size() - 1));
    for (std::size_t i = 0; i < primers.size(); ++i) {
        ASSERT_EQ(primers[i].size(), 7u);
        EXPECT_EQ(primers[i][0], "gi|9626243|ref|NC_001416.1|");
        // Row i belongs to amplicon i / 2 + 1, and odd rows are right primers. Row 5, for
        // instance, is panel_3_RIGHT, and its pool is 2 % 2 + 1 = 1.
        EXPECT_EQ(primers[i][3], "panel_" + std::to_string(i / 2 + 1) + (i % 2 ? "_RIGHT" : "_LEFT"));
        EXPECT_EQ(primers[i][4], std::to_string(i / 2 % 2 + 1));
        EXPECT_EQ(primers[i][5], i % 2 ? "-" : "+");
        // BED starts count from 0 and ends are exclusive, so end minus start is the primer's
        // length with no 1 added. It must match the sequence in the seventh column.
        EXPECT_EQ(std::stoul(primers[i][2]) - std::stoul(primers[i][1]), primers[i][6].size());
    }
    // Lambda's first 14 and last 17 bases hold no primer that reaches 60 °C: 48,471 of 48,502 bases
    // are covered, 99.9 % cut to a tenth.
    EXPECT_NE(run.err.find(std::to_string(amplicons.size() - 1) + " amplicons cover 99.9 % of the region"),
              std::string::npos)
        << run.err;
    // Each pool's report: its amplicons, its primers' Tm and lengths, its worst dimer at 37 °C.
    EXPECT_NE(run.err.find("vantiro tile: pool 1: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("vantiro tile: pool 2: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" kcal/mol at 37.0 °C: "), std::string::npos) << run.err;
    // With --bed6 the sequence column is left out. The prefix differs from the first run's so that
    // the file read here can only come from this run.
    const CliProcess::Outcome six = Tile({Lambda(), "--out", out.PathOf("six"), "--bed6", "--region", "1-2000"});
    ASSERT_EQ(six.status, 0) << six.err;
    for (const auto& row : TabbedRows(TemporaryFolder::ReadAll(out.PathOf("six.primer.bed"))))
        EXPECT_EQ(row.size(), 6u);
}

// Lambda's first 6,000 bases hold more amplicons of 400 than the most pools (6,000 / 440 > 13 even
// where one pool alone leaves them apart): whatever the pools asked for, amplicon n (from 1) is in
// pool (n - 1) mod pools + 1 in the table and the primer BED, so every pool is used, and each
// pool's order form lists its primers and no other.
TEST_F(CliTile, ThePoolsTakeTurnsAndEachHasItsOrderForm)
{
    if (!fs::exists(kLambda))
        GTEST_SKIP() << kLambda << " is missing: install Debian's bowtie2-examples";
    const std::string lambda = Lambda();
    for (const int pools : {2, 3, 8}) {
        // Each pool count gets its own prefix, so the check for a form past the last pool sees
        // only this run's files.
        const std::string prefix = out.PathOf("p" + std::to_string(pools));
        const CliProcess::Outcome run =
            Tile({lambda, "--region", "1-6000", "--pools", std::to_string(pools), "--out", prefix});
        ASSERT_EQ(run.status, 0) << pools << " pools: " << run.err;
        const auto amplicons = TabbedRows(run.out);
        // With the header counted, this asks for at least one amplicon more than there are pools,
        // so the numbering must wrap round at least once. With 3 pools, amplicon 4 is back in pool
        // (4 - 1) % 3 + 1 = 1.
        ASSERT_GT(amplicons.size(), std::size_t(pools) + 1) << pools << " pools";
        for (std::size_t n = 1; n < amplicons.size(); ++n)
            EXPECT_EQ(amplicons[n][1], std::to_string((n - 1) % std::size_t(pools) + 1)) << amplicons[n][0];
        std::vector<std::string> forms;
        for (int pool = 1; pool <= pools; ++pool)
            forms.push_back(TemporaryFolder::ReadAll(prefix + ".pool" + std::to_string(pool) + ".order.csv"));
        EXPECT_FALSE(fs::exists(prefix + ".pool" + std::to_string(pools + 1) + ".order.csv"));
        for (const auto& primer : TabbedRows(TemporaryFolder::ReadAll(prefix + ".primer.bed"))) {
            // The text after "panel_" is like "12_LEFT"; stoul stops at the underscore and gives
            // 12.
            const std::size_t number = std::stoul(primer[3].substr(std::string("panel_").size()));
            const std::size_t pool = (number - 1) % std::size_t(pools) + 1;
            EXPECT_EQ(primer[4], std::to_string(pool)) << primer[3];
            // Looks for the primer in every form, not just its own: being found must equal being
            // the right pool, so both a missing primer and a stray one fail. The comma makes the
            // match end where the name's cell ends.
            for (std::size_t form = 0; form < forms.size(); ++form)
                EXPECT_EQ(forms[form].find(primer[3] + ",") != std::string::npos, form + 1 == pool)
                    << primer[3] << " in the order form of pool " << form + 1;
        }
    }
}

// ivar trims the primers of every amplicon from a read of the amplicon whole: the read starts
// after its left primer, which and the right primer are soft-clipped; and it masks the
// amplicon whose left primer holds a variant.
TEST_F(CliTile, IvarTrimsAndMasksWithThePrimerBed)
{
    // The tools are probed by running them, and a status other than 0 counts as not installed. The
    // genome is tested first, so without it neither tool is started.
    if (!fs::exists(kLambda) || ProgramRun::Of({"ivar", "version"}).status != 0 ||
        ProgramRun::Of({"samtools", "--version"}).status != 0)
        GTEST_SKIP() << "needs bowtie2-examples, ivar and samtools from Debian";
    const std::string lambda = Lambda();
    const CliProcess::Outcome run = Tile({lambda, "--out", out.PathOf("lam"), "--region", "1-3000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bed = out.PathOf("lam.primer.bed");
    const auto primers = TabbedRows(TemporaryFolder::ReadAll(bed));
    // Six primers are three amplicons; the masking step below reads the second one's rows,
    // primers[2] and primers[3].
    ASSERT_GE(primers.size(), 6u);
    // Joins the sequence lines into one string. The splitter serves here to get lines: a sequence
    // line has no tab, so its first cell is the whole of it, and lines starting with > are
    // headers.
    std::string genome;
    for (const auto& row : TabbedRows(TemporaryFolder::ReadAll(lambda)))
        if (!row.empty() && row[0][0] != '>')
            genome += row[0];
    const std::string chrom = primers[0][0];
    std::string sam = "@HD\tVN:1.6\tSO:coordinate\n@SQ\tSN:" + chrom + "\tLN:" + std::to_string(genome.size()) + "\n";
    std::vector<std::string> expected;
    // Makes one read for each amplicon, spanning it from end to end, and the line it should
    // become. Suppose the BED gives 20-42 for the left primer and 398-420 for the right. The read
    // is then at position 21 with 400M, as SAM counts from 1, and trimmed it should be at 43 with
    // 22S356M22S, which still adds up to 400.
    for (std::size_t a = 0; 2 * a + 1 < primers.size(); ++a) {
        const std::size_t start = std::stoul(primers[2 * a][1]), leftEnd = std::stoul(primers[2 * a][2]);
        const std::size_t rightStart = std::stoul(primers[2 * a + 1][1]), end = std::stoul(primers[2 * a + 1][2]);
        sam += "r" + std::to_string(a + 1) + "\t0\t" + chrom + "\t" + std::to_string(start + 1) + "\t60\t" +
               std::to_string(end - start) + "M\t*\t0\t0\t" + genome.substr(start, end - start) + "\t" +
               std::string(end - start, 'I') + "\n";
        expected.push_back("r" + std::to_string(a + 1) + "\t" + std::to_string(leftEnd + 1) + "\t" +
                           std::to_string(leftEnd - start) + "S" + std::to_string(rightStart - leftEnd) + "M" +
                           std::to_string(end - rightStart) + "S");
    }
    TemporaryFolder::WriteAll(out.PathOf("reads.sam"), sam);
    ASSERT_EQ(ProgramRun::Of({"samtools", "view", "-b", "-o", out.PathOf("reads.bam"), out.PathOf("reads.sam")}).status,
              0);
    // The option -e keeps reads in which no primer was found. A primer missed because of the BED
    // then shows up as an unclipped read in the comparison instead of as a missing line.
    ASSERT_EQ(ProgramRun::Of({"ivar", "trim", "-i", out.PathOf("reads.bam"), "-b", bed, "-p", out.PathOf("trimmed"),
                              "-e"})
                  .status,
              0);
    const ProgramRun trimmed = ProgramRun::Of({"samtools", "view", out.PathOf("trimmed.bam")});
    std::vector<std::string> got;
    // Keeps name, position and CIGAR, the fields that trimming changes or that identify the read.
    // A row too short for them makes at() throw.
    for (const auto& row : TabbedRows(trimmed.output))
        got.push_back(row.at(0) + "\t" + row.at(3) + "\t" + row.at(5));
    EXPECT_EQ(got, expected);

    std::string pairs;
    // The masking step has to know which primers belong together, so each line names a left primer
    // and its right one.
    for (std::size_t i = 0; i + 1 < primers.size(); i += 2)
        pairs += primers[i][3] + "\t" + primers[i + 1][3] + "\n";
    TemporaryFolder::WriteAll(out.PathOf("pairs.tsv"), pairs);
    // The second amplicon's left primer begins here; the 1 turns the BED's start into the position
    // counted from 1 that the variant table uses.
    const std::string position = std::to_string(std::stoul(primers[2][1]) + 1);
    // A table of one variant in ivar's own columns: 10 of 15 reads carry it, which gives the
    // frequency 0.66. Header and row must keep the same number of cells.
    TemporaryFolder::WriteAll(out.PathOf("variants.tsv"),
                              "REGION\tPOS\tREF\tALT\tREF_DP\tREF_RV\tREF_QUAL\tALT_DP\tALT_RV\tALT_QUAL\tALT_FREQ\t"
                              "TOTAL_DP\tPVAL\tPASS\tGFF_FEATURE\tREF_CODON\tREF_AA\tALT_CODON\tALT_AA\n" +
                                  chrom + "\t" + position + "\tA\tG\t5\t0\t35\t10\t0\t35\t0.66\t15\t0.001\tTRUE\tNA\tNA\t"
                                  "NA\tNA\tNA\n");
    ASSERT_EQ(ProgramRun::Of({"ivar", "getmasked", "-i", out.PathOf("variants.tsv"), "-b", bed, "-f",
                              out.PathOf("pairs.tsv"), "-p", out.PathOf("masked")})
                  .status,
              0);
    // The variant lies in the left primer alone, yet both names are expected, since a pair is
    // masked as a whole.
    EXPECT_EQ(TemporaryFolder::ReadAll(out.PathOf("masked.txt")), "panel_2_LEFT\tpanel_2_RIGHT");
}

TEST_F(CliTile, RefusesBadInputNamingTheFaultAndWritesNothing)
{
    const std::string genome = home.Write("genome.fa", ">g\n" + RandomGenome(2000, 11) + "\n");
    // Each case pairs the words with a part of the message that must name the fault. Several stand
    // one step past a limit: 71 bases against two primers' 72, and lengths 9 and 61 against 10-60.
    // An amplicon of 2100:40 is at least 2060 bases, too long for a reference of 2000. The two
    // names with line breaks are real files, so they are refused for the name and not for being
    // missing.
    const struct {
        std::vector<std::string> words;
        std::string message;
    } cases[] = {
        {{home.Write("rows.fa", ">a\nACGTACGT\n>b\nACGTACG\n")}, "the aligned rows differ in length"},
        {{home.Write("empty.fa", ">e\n\n")}, "the record e holds no letters"},
        {{home.Write("protein.fa", ">p\nMKVLEEPQRSTWYLLAGF\n")}, "is not DNA"},
        {{genome, "--amplicon", "2100:40"}, "is longer than the region 1-2000"},
        {{genome, "--amplicon", "71:0", "--overlap", "10"}, "shorter than two primers (72 bases)"},
        {{genome, "--primer-tm", "63-60"}, "The primer Tm window 63-60 °C is inverted."},
        {{genome, "--primer-length", "9-36"}, "The primer lengths 9-36 must lie within 10-60 bases"},
        {{genome, "--primer-length", "18-61"}, "The primer lengths 18-61 must lie within 10-60 bases"},
        {{genome, "--primer-length", "36-18"}, "The primer lengths 36-18 must lie within 10-60 bases"},
        {{genome, "--primer-tm", "60"}, "--primer-tm takes LOW-HIGH"},
        {{genome, "--end-stability", "-9"}, "--end-stability takes MOST,LEAST"},
        {{genome, "--pools", "1"}, "One pool cannot tile a whole reference"},
        {{genome, "--overlap", "360"}, "The overlap of 360 bases must be at least 0 and shorter than the amplicon"},
        {{genome, "--amplicon", "400"}, "--amplicon takes LEN:TOL or MIN-MAX"},
        {{genome, "--variation-threshold", "1"}, "--variation-threshold must be below 1"},
        {{}, "no reference or alignment given"},
        {{home.Write("line\nbreak.fa", ">g\n" + RandomGenome(2000, 11) + "\n")},
         "line\nbreak.fa\" has a line break in its name; a panel design file cannot hold a line break."},
        {{genome, "--background", home.Write("host\nfile.fa", ">h\n" + RandomGenome(3000, 12) + "\n")},
         "The background file \"" + home.Path() + "/host\nfile.fa\" has a line break in its name"},
    };
    for (const auto& item : cases) {
        std::vector<std::string> words = item.words;
        // The output prefix is added to every case, so that no run is refused merely for lacking
        // one. The case with no words thus still gets --out and fails for the missing reference.
        words.insert(words.end(), {"--out", out.PathOf("p")});
        const CliProcess::Outcome run = Tile(words);
        EXPECT_EQ(run.status, 2) << item.message;
        EXPECT_NE(run.err.find(item.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // All cases share one results folder, so this is checked after each of them; a file left
        // by one would otherwise be blamed on a later one.
        EXPECT_TRUE(Written().empty()) << item.message;
    }
    // The prefix lies in a folder that does not exist. The run must name the first file it could
    // not write, and the empty listing also shows that the folder was not created.
    const CliProcess::Outcome unwritable = Tile({genome, "--out", out.PathOf("none/p")});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.err.find("none/p.primer.bed"), std::string::npos) << unwritable.err;
    EXPECT_TRUE(Written().empty());
}

// Every file the run would write is checked before the design starts, each pool's order form
// too: where the second pool's cannot be written (a folder stands in its place), the command
// names it and writes nothing.
TEST_F(CliTile, AnOrderFormThatCannotBeWrittenIsRefusedBeforeTheRun)
{
    const std::string genome = home.Write("genome.fa", ">g\n" + RandomGenome(2000, 11) + "\n");
    // A folder under the file's name blocks writing whatever the user's permissions are, so the
    // test also works when run as root.
    fs::create_directory(out.PathOf("p.pool2.order.csv"));
    const CliProcess::Outcome run = Tile({genome, "--out", out.PathOf("p")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("p.pool2.order.csv"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    // The blocking folder is the only entry left: the BED files and the first pool's form, which
    // could have been written, were not.
    EXPECT_EQ(Written(), std::vector<std::string>{"p.pool2.order.csv"});
}

// A thousand A's no primer can take: the gap noted is every base between the amplicons on
// either side, counted from 1 as the amplicon table counts them, and it spans the run.
TEST_F(CliTile, NotesAGapByTheBasesBetweenItsNeighbours)
{
    // After 1,500 random bases the A's take up bases 1501-2500, counted from 1.
    const std::string letters = RandomGenome(1500, 5) + std::string(1000, 'A') + RandomGenome(1500, 6);
    const CliProcess::Outcome run = Tile({home.Write("run.fa", ">run\n" + letters + "\n"), "--out", out.PathOf("r")});
    ASSERT_EQ(run.status, 0) << run.err;
    // The reference's first bases hold no primer either: the gap noted after them is the run's.
    const std::size_t note = run.err.find("gap at ", run.err.find("gap at ") + 1);
    ASSERT_NE(note, std::string::npos) << run.err;
    // The note reads like "gap at 1480-2530". Skipping the 7 characters of "gap at " leaves the
    // start, where stol stops at the dash, and the end is read from just after it.
    const std::size_t dash = run.err.find('-', note);
    const long gapStart = std::stol(run.err.substr(note + 7)), gapEnd = std::stol(run.err.substr(dash + 1));
    // The gap may be wider than the run, as primers also need room beside it, but it may not be
    // narrower.
    EXPECT_LE(gapStart, 1501);
    EXPECT_GE(gapEnd, 2500);
    const auto rows = TabbedRows(run.out);
    bool neighbours = false;
    // Starts at 2 because row 0 is the header and each row is compared with the one before. For a
    // gap at 1480-2530, one amplicon must end at 1479 and the next start at 2531.
    for (std::size_t i = 2; i < rows.size(); ++i)
        neighbours |= std::stol(rows[i - 1][3]) + 1 == gapStart && std::stol(rows[i][2]) - 1 == gapEnd;
    EXPECT_TRUE(neighbours) << run.err << run.out;
}

// The background holds bases 1001-2400 of the reference with 60 others put in after base 1800:
// a pair with a primer on either side of that point makes a product there 60 bases longer than
// its own. Dropped, no such pair is chosen; only rated, it stays.
TEST_F(CliTile, AmpliconsThatMakeProductsInTheBackgroundAreDropped)
{
    const std::string reference = RandomGenome(4000, 21);
    // substr counts from 0, so the two pieces are bases 1001-1800 and 1801-2400, with the 60 new
    // ones between them. A pair 400 bases apart across that point would be 460 apart here. The
    // 3,000 random bases at either end come from other seeds and so are unrelated to the
    // reference.
    const std::string background = RandomGenome(3000, 22) + reference.substr(1000, 800) + RandomGenome(60, 23) +
                                   reference.substr(1800, 600) + RandomGenome(3000, 24);
    const std::string referenceFile = home.Write("ref.fa", ">ref\n" + reference + "\n");
    const std::string backgroundFile = home.Write("host.fa", ">host\n" + background + "\n");
    // Whether an amplicon has its left primer wholly in bases 1001-1800 and its right one wholly
    // in 1801-2400.
    const auto crosses = [](const std::string& table) {
        const auto rows = TabbedRows(table);
        // The search starts after the header, whose cells are not numbers and would make stol
        // throw. It relies on there being a header, so each caller asserts the run's status first.
        return std::any_of(rows.begin() + 1, rows.end(), [](const auto& row) {
            const long start = std::stol(row[2]), end = std::stol(row[3]);
            return start >= 1001 && start + long(row[6].size()) - 1 <= 1800 && end - long(row[7].size()) + 1 >= 1801 &&
                   end <= 2400;
        });
    };
    const CliProcess::Outcome plain = Tile({referenceFile, "--out", out.PathOf("plain")});
    ASSERT_EQ(plain.status, 0) << plain.err;
    // The control: without a background the design does choose such a pair. If it did not, finding
    // none in the run that drops them would prove nothing.
    EXPECT_TRUE(crosses(plain.out)) << plain.out;
    const CliProcess::Outcome dropped =
        Tile({referenceFile, "--background", backgroundFile, "--off-targets", "drop", "--out", out.PathOf("dropped")});
    ASSERT_EQ(dropped.status, 0) << dropped.err;
    EXPECT_FALSE(crosses(dropped.out)) << dropped.out;
    EXPECT_NE(dropped.err.find("gap at "), std::string::npos) << dropped.err;
    // Only noted, such a pair keeps its place.
    const CliProcess::Outcome rated =
        Tile({referenceFile, "--background", backgroundFile, "--off-targets", "rate", "--out", out.PathOf("rated")});
    // Success is asserted before the table is read; the same background that removed the pairs
    // above must leave them in place here.
    ASSERT_EQ(rated.status, 0) << rated.err;
    EXPECT_TRUE(crosses(rated.out)) << rated.out;
}

TEST_F(CliTile, TellsItsUseAndTheReactionConditions)
{
    // Tile() puts --home ahead of --help, so this also shows that help is given when other options
    // come before it. It goes to standard output with status 0.
    const CliProcess::Outcome help = Tile({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: vantiro tile REFERENCE|ALIGNMENT [options]\n", 0), 0u);
    EXPECT_NE(help.out.find("  --tm-model classic|unified"), std::string::npos);
    EXPECT_NE(help.out.find("  --max-degeneracy N"), std::string::npos);
    for (const char* option : {"  --primer-tm LOW-HIGH", "  --primer-length MIN-MAX", "  --primer-gc LOW-HIGH",
                               "  --max-run N", "  --structure-margin C", "  --end-stability MOST,LEAST",
                               "  --dg-temperature C"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// A Tm window no primer reaches on a genome of A and T alone: each region is noted as a gap for
// no primer passing, and no panel is written.
TEST_F(CliTile, AWindowNoPrimerReachesIsNotedRegionByRegion)
{
    std::string letters;
    // The index depends only on i's place in its group of three: for i = 3k + r the sum is 22k +
    // 7r, which is odd just when r is 1. The genome is therefore ATA over and over, with no G or C
    // to raise a primer's Tm.
    for (std::size_t i = 0; i < 3000; ++i)
        letters += "AT"[(i * 7 + i / 3) % 2];
    const std::string genome = home.Write("at.fa", ">at\n" + letters + "\n");
    const CliProcess::Outcome run =
        Tile({genome, "--primer-tm", "80-82", "--region", "1-1000", "--region", "1501-3000", "--out", out.PathOf("at")});
    // A design that finds nothing gives status 1, unlike the 2 for bad use: the options were valid
    // and the search was made.
    EXPECT_EQ(run.status, 1) << run.err;
    // Each gap is the whole region as it was asked for, and bases 1001-1500, which were not asked
    // for, are in neither.
    EXPECT_NE(run.err.find("gap at 1-1000: no primer passes the criteria"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("gap at 1501-3000: no primer passes the criteria"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("0 amplicons cover 0.0 % of the region"), std::string::npos) << run.err;
    // The output prefix was valid, yet with no amplicon not even empty files may be left behind.
    EXPECT_TRUE(Written().empty());
}

// One pool is for separate regions: each region's amplicons stand apart.
TEST_F(CliTile, OnePoolTilesSeparateRegions)
{
    if (!fs::exists(kLambda))
        GTEST_SKIP() << kLambda << " is missing: install Debian's bowtie2-examples";
    // Each region is 400 bases long, and 3,600 bases lie between them. The same pool count is
    // refused for a whole reference, where neighbouring amplicons have to overlap.
    const CliProcess::Outcome run =
        Tile({Lambda(), "--pools", "1", "--region", "1001-1400", "--region", "5001-5400", "--out", out.PathOf("one")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = TabbedRows(run.out);
    // The header and at least two amplicons, so the comparison of neighbours below is made at
    // least once.
    ASSERT_GE(rows.size(), 3u) << run.out;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][1], "1");
        if (i > 1) {
            // Each amplicon must start past the end of the one before. Overlapping ones in a
            // single pool would let one amplicon's left primer pair with its neighbour's right
            // primer and make unwanted products.
            EXPECT_GT(std::stol(rows[i][2]), std::stol(rows[i - 1][3])) << rows[i][0];
        }
    }
}

}  // namespace
