/*
 * Runs the sites and search subcommands on GenBank and EMBL text built here and compares what they
 * print, letter for letter. GenBank and Embl wrap plain letters as entries, a CliHome stores them
 * as files, and CliProcess runs the program on the file or on standard input. The two short
 * sequences have known cut sites, so their rows are written out by hand; the random ones are
 * checked against a FASTA file of the same letters.
 */
#include "CliHome.h"
#include "CliProcess.h"

#include "search/PSearchTextsForTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

const std::string kHeader = "template\tkind\tname\tsite\tposition\n";

// A GenBank entry of the letters: ORIGIN lines of 60 in groups of 10, numbered.
std::string GenBank(const std::string& name, const std::string& letters)
{
    std::string text = "LOCUS       " + name + "  " + std::to_string(letters.size()) +
                       " bp    DNA     linear   SYN 01-JAN-2000\nDEFINITION  " + name + ".\nORIGIN\n";
    // A line starts with the number of its first base, right-aligned in nine columns: 1 for the
    // first, 61 for the second. The inner bound stops at the last letter, so 30 letters make three
    // groups on a single line.
    for (std::size_t at = 0; at < letters.size(); at += 60) {
        std::string number = std::to_string(at + 1);
        text += std::string(9 - number.size(), ' ') + number;
        for (std::size_t group = at; group < std::min(at + 60, letters.size()); group += 10) {
            std::string lower = letters.substr(group, 10);
            std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower(c)); });
            text += " " + lower;
        }
        text += "\n";
    }
    return text + "//\n";
}

// An EMBL entry: sequence lines with the count at their end.
std::string Embl(const std::string& name, const std::string& letters)
{
    // The letters stay on one unwrapped line whatever their number, and the count after them must
    // not be read as sequence.
    return "ID   " + name + "; SV 1; linear; genomic DNA; STD; SYN; " + std::to_string(letters.size()) +
           " BP.\nXX\nSQ   Sequence " + std::to_string(letters.size()) + " BP;\n     " + letters + "    " +
           std::to_string(letters.size()) + "\n//\n";
}

// EcoRI (G^AATTC) at base 4 of the first: the first base after its cut is 5. BamHI (G^GATCC) at
// 11 and EcoRI at 21 of the second: 12 and 22.
const std::string kFirst = "aaagaattcaaaaaaaaaaaaaaaaaaaaa";
const std::string kSecond = "ccccccccccggatccccccgaattccccc";

}  // namespace

class CliRecords : public testing::Test {
protected:
    CliProcess::Outcome Sites(const std::string& file, const std::string& input = {})
    {
        // Naming just two enzymes keeps the table to the sites worked out for kFirst and kSecond.
        // The input matters only when the file is "-".
        return CliProcess::Run({"sites", file, "--enzymes", "EcoRI,BamHI", "--home", home.Path()}, input);
    }

    CliHome home;
};

TEST_F(CliRecords, EveryEntryOfAGenBankOrEmblFileIsARecordNamedByItsEntry)
{
    const std::string sites = kHeader + "FIRST\tenzyme\tEcoRI\tG^AATTC\t5\n"
                                        "SECOND\tenzyme\tBamHI\tG^GATCC\t12\n"
                                        "SECOND\tenzyme\tEcoRI\tG^AATTC\t22\n";
    // The same rows are expected of both formats, and the .txt ending gives no hint of either, so
    // the content has to decide.
    for (const std::string& text : {GenBank("FIRST", kFirst) + GenBank("SECOND", kSecond),
                                    Embl("FIRST", kFirst) + Embl("SECOND", kSecond)}) {
        const CliProcess::Outcome run = Sites(home.Write("two.txt", text));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, sites) << text;
    }
    // One entry keeps the file's name.
    EXPECT_EQ(Sites(home.Write("one.gb", GenBank("SECOND", kSecond))).out,
              kHeader + "one\tenzyme\tBamHI\tG^GATCC\t12\none\tenzyme\tEcoRI\tG^AATTC\t22\n");
}

TEST_F(CliRecords, GenBankAndEmblOnStandardInputAreToldByTheirContent)
{
    // Two entries bring their own names even without a file; a single one is called "stdin", as a
    // single entry in a file takes the file's name.
    const CliProcess::Outcome two = Sites("-", GenBank("FIRST", kFirst) + GenBank("SECOND", kSecond));
    EXPECT_EQ(two.status, 0) << two.err;
    EXPECT_EQ(two.out, kHeader + "FIRST\tenzyme\tEcoRI\tG^AATTC\t5\n"
                                 "SECOND\tenzyme\tBamHI\tG^GATCC\t12\n"
                                 "SECOND\tenzyme\tEcoRI\tG^AATTC\t22\n");
    const CliProcess::Outcome one = Sites("-", Embl("FIRST", kFirst));
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, kHeader + "stdin\tenzyme\tEcoRI\tG^AATTC\t5\n");
    // Plain letters are still one record.
    EXPECT_EQ(Sites("-", kSecond + "\n").out,
              kHeader + "stdin\tenzyme\tBamHI\tG^GATCC\t12\nstdin\tenzyme\tEcoRI\tG^AATTC\t22\n");
}

// The search finds in each entry what it finds in the same records written as FASTA.
TEST_F(CliRecords, TheSearchGoesThroughEveryEntry)
{
    const std::string first = RandomBases(400, 3), second = RandomBases(400, 5);
    const std::string genBank = home.Write("two.gb", GenBank("FIRST", first) + GenBank("SECOND", second));
    const std::string fasta = home.Write("two.fa", ">FIRST\n" + first + "\n>SECOND\n" + second + "\n");
    const CliProcess::Outcome run = CliProcess::Run({"search", genBank, "--home", home.Path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, CliProcess::Run({"search", fasta, "--home", home.Path()}).out);
    // Equal outputs alone would also come from two runs that both stopped after the first record.
    // The leading line break makes sure that SECOND begins a row.
    EXPECT_NE(run.out.find("\nSECOND\t"), std::string::npos) << run.out;
    EXPECT_EQ(CliProcess::Run({"search", "-", "--home", home.Path()}, GenBank("FIRST", first) + GenBank("SECOND", second))
                  .out,
              run.out);
}

TEST_F(CliRecords, AnEntryThatCannotBeReadIsNamedByItsLine)
{
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {GenBank("FIRST", kFirst) + "LOCUS       PROTEIN  6 aa\nORIGIN\n        1 mepqlk\n//\n",
         "bad.txt:8: 'e' is no DNA letter"},
        {GenBank("FIRST", kFirst) + "\nSome notes after the entries.\n", "bad.txt:7: no sequence entry begins here"},
        {GenBank("FIRST", kFirst) + "LOCUS       EMPTY  0 bp\nORIGIN\n//\n",
         "bad.txt:6: the record \"EMPTY\" holds no DNA letters"},
    };
    for (const auto& c : cases) {
        const std::string file = home.Write("bad.txt", c.text);
        const CliProcess::Outcome run = Sites(file);
        EXPECT_EQ(run.status, 2) << c.text;
        // The good first entry gives no rows either: one unreadable entry leaves the whole output
        // empty.
        EXPECT_EQ(run.out, "");
        // Cutting the seven letters of "bad.txt" leaves the folder with its slash, and c.message
        // puts the file name back with the line number.
        EXPECT_EQ(run.err, "vantiro sites: " + file.substr(0, file.size() - 7) + c.message +
                               "\nTry 'vantiro sites --help'.\n");
    }
}
