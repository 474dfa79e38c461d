// The GenBank, EMBL and FASTA writers: columns and counts as each format sets them, worked out
// by hand for small records.
#include "store/PEmblWriter.h"
#include "store/PEntryFacts.h"
#include "store/PFastaWriter.h"
#include "store/PGenBankWriter.h"
#include "store/PSequenceAlphabet.h"

#include <gtest/gtest.h>

namespace {

// 65 letters: A 19, C 20, G 14, T 12.
const std::string kLetters = "ACGTACGTACACGTACGTACACGTACGTACACGTACGTACACGTACGTACACGTACGTACGGCCA";
PRecordFacts Facts(const std::string& name, const std::string& description, int kind, const std::string& date)
{
    PRecordFacts facts;
    facts.name = name;
    facts.description = description;
    facts.kind = kind;
    facts.date = date;
    return facts;
}

const PRecordFacts kFacts = Facts("NEW1", "", PSequenceAlphabet::kDNA, "15-DEC-2026");

TEST(GenBankWriter, ARecordWithoutAGenBankHeaderGetsOneOfItsOwn)
{
    EXPECT_EQ(PGenBankWriter::Format({"ORIGIN"}, kLetters, kFacts),
              "LOCUS       NEW1                      65 bp    DNA     linear   UNA 15-DEC-2026\n"
              "DEFINITION  .\n"
              "ORIGIN\n"
              "        1 acgtacgtac acgtacgtac acgtacgtac acgtacgtac acgtacgtac acgtacgtac\n"
              "       61 ggcca\n"
              "//\n");
}

TEST(GenBankWriter, TheLocusLineHasTheFormatsColumns)
{
    const std::string line = PGenBankWriter::LocusLine(kFacts, 1234567);
    EXPECT_EQ(line.substr(12, 4), "NEW1");
    EXPECT_EQ(line.substr(29, 11), "    1234567"); // length right-aligned in columns 30-40
    EXPECT_EQ(line.substr(41, 2), "bp");
    EXPECT_EQ(line.substr(47, 3), "DNA");
    EXPECT_EQ(line.substr(55, 6), "linear");
    EXPECT_EQ(line.substr(64, 3), "UNA");
    EXPECT_EQ(line.substr(68), "15-DEC-2026");
    const PRecordFacts protein = Facts("P 1", "", PSequenceAlphabet::kProtein, "01-JAN-2000");
    EXPECT_EQ(PGenBankWriter::LocusLine(protein, 5), "LOCUS       P_1                        5 aa            linear   UNA 01-JAN-2000");
}

TEST(GenBankWriter, KeepsTheHeaderSetsTheLengthAndCountsTheBasesAgain)
{
    const std::vector<std::string> header{
        "LOCUS       TESTSEQ       60 bp    DNA     linear   SYN 01-JAN-2020",
        "DEFINITION  Test.",
        "FEATURES             Location/Qualifiers",
        "     source          1..60",
        "BASE COUNT       15 a     15 c     15 g     15 t",
        "ORIGIN      ",
    };
    EXPECT_EQ(PGenBankWriter::Format(header, "ACGTTN", kFacts),
              "LOCUS       TESTSEQ        6 bp    DNA     linear   SYN 01-JAN-2020\n"
              "DEFINITION  Test.\n"
              "FEATURES             Location/Qualifiers\n"
              "     source          1..60\n"
              "BASE COUNT        1 a      1 c      1 g      2 t      1 others\n"
              "ORIGIN\n"
              "        1 acgttn\n"
              "//\n");
    // The 61st letter starts the second line; 60 letters fill one.
    EXPECT_EQ(PGenBankWriter::SequenceLines(std::string(60, 'A')),
              "        1 aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa\n");
    EXPECT_EQ(PGenBankWriter::SequenceLines(std::string(61, 'A')).substr(76), "       61 a\n");
}

TEST(EmblWriter, CountsTheLettersAndEndsEachLineWithItsCount)
{
    EXPECT_EQ(PEmblWriter::Format({}, kLetters, kFacts),
              "ID   NEW1; SV 1; linear; genomic DNA; STD; UNC; 65 BP.\n"
              "XX\n"
              "DT   15-DEC-2026 (Rel. ., Created)\n"
              "DT   15-DEC-2026 (Rel. ., Last updated, Version 1)\n"
              "XX\n"
              "DE   .\n"
              "XX\n"
              "SQ   Sequence 65 BP; 19 A; 20 C; 14 G; 12 T; 0 other;\n"
              "     acgtacgtac acgtacgtac acgtacgtac acgtacgtac acgtacgtac acgtacgtac        60\n"
              "     ggcca                                                                    65\n"
              "//\n");
}

TEST(EmblWriter, KeepsTheHeaderWithItsIdLengthSetAndAFreshSqLine)
{
    const std::vector<std::string> header{
        "ID   X56734; SV 1; linear; mRNA; STD; PLN; 1859 BP.",
        "XX",
        "FT   source          1..1859",
        "XX",
        "SQ   Sequence 1859 BP; 609 A; 314 C; 355 G; 581 T; 0 other;",
    };
    EXPECT_EQ(PEmblWriter::Format(header, "GATTACAN", kFacts),
              "ID   X56734; SV 1; linear; mRNA; STD; PLN; 8 BP.\n"
              "XX\n"
              "FT   source          1..1859\n"
              "XX\n"
              "SQ   Sequence 8 BP; 3 A; 1 C; 1 G; 2 T; 1 other;\n"
              "     gattacan                                                                  8\n"
              "//\n");
    EXPECT_EQ(PEmblWriter::WithIdLength("ID   AA03518    standard; DNA; FUN; 237 BP.", 12),
              "ID   AA03518    standard; DNA; FUN; 12 BP.");
}

TEST(FastaWriter, WritesTheHeaderWholeAnd60LettersALine)
{
    const std::string longHeader = ">gi|1|ref|NM_1| " + std::string(130, 'd');
    const std::vector<std::string> pieces{longHeader.substr(0, 120), longHeader.substr(120)};
    EXPECT_EQ(PFastaWriter::Format(pieces, kLetters, kFacts), longHeader + "\n" + kLetters.substr(0, 60) + "\nGGCCA\n");
    const PRecordFacts described = Facts("NEW1", "a test", PSequenceAlphabet::kDNA, "");
    EXPECT_EQ(PFastaWriter::Format({"ORIGIN"}, "ACGT", described), ">NEW1 a test\nACGT\n");
    EXPECT_EQ(PFastaWriter::Format({}, std::string(120, 'A'), kFacts),
              ">NEW1\n" + std::string(60, 'A') + "\n" + std::string(60, 'A') + "\n");
    // An NBRF entry's two header lines become one FASTA header.
    EXPECT_EQ(PFastaWriter::HeaderLine({">P1;CRAB", "Crab protein"}), ">CRAB Crab protein");
}

// The accession and the sequence version, from each format's lines; a word that is not a
// version number gives none.
TEST(EntryFacts, AccessionAndSequenceVersionAreReadFromEachFormat)
{
    const std::string locus = "LOCUS       X56734      20 bp    DNA     linear   PLN 12-SEP-1993";
    const std::string id = "ID   X56734; SV 3; linear; genomic DNA; STD; PLN; 20 BP.";
    const struct {
        std::vector<std::string> header;
        const char* accession;
        const char* version;
    } cases[] = {
        {{locus, "ACCESSION   X56734 X12345", "VERSION     X56734.3  GI:1"}, "X56734", "3"},
        {{locus, "VERSION     AB000001.12"}, "AB000001", "12"},
        {{locus, "ACCESSION   X56734", "VERSION     X56734"}, "X56734", ""},
        {{locus, "ACCESSION   X56734", "VERSION     X56734.b"}, "X56734", ""},
        {{locus, "ACCESSION"}, "", ""},
        {{id, "AC   M12345; X12345;"}, "M12345", "3"},
        {{id}, "X56734", "3"},
        {{"ID   X56734; SV x; linear; genomic DNA; STD; PLN; 20 BP."}, "X56734", ""},
        {{"ID   X56734; XX 2; linear; genomic DNA; STD; PLN; 20 BP."}, "X56734", ""},
        {{"ID   X56734; ; linear; genomic DNA; STD; PLN; 20 BP."}, "X56734", ""},
    };
    for (const auto& c : cases) {
        PRecordFacts facts;
        PEntryFacts::Read(c.header, facts);
        EXPECT_EQ(facts.accession, c.accession) << c.header.back();
        EXPECT_EQ(facts.sequenceVersion, c.version) << c.header.back();
    }
}

} // namespace
