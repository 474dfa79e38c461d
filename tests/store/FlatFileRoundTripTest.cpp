// Files the program writes are read by other programs as the program holds them: every
// fixture, opened, edited and saved in each standard format, is read back by Biopython and by
// EMBOSS seqret with the same letters, length and feature letters; saved without an edit it
// is the file it was.
#include "StandardCode.h"
#include "StoreFakes.h"
#include "StoreTestFiles.h"

#include "store/PFeatureLocation.h"
#include "store/PFeatureTable.h"
#include "store/PPreferences.h"
#include "support/GeneratedSequences.h"
#include "support/ProgramRun.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <tuple>
#include <utility>
#include <fstream>
#include <sstream>


namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kSeqret = "/usr/bin/seqret";

// Prints what Biopython reads: the length, the letters and each feature's key and letters.
constexpr const char* kBiopythonReader = R"(import sys, warnings
warnings.simplefilter("ignore")
from Bio import SeqIO
record = SeqIO.read(sys.argv[1], sys.argv[2])
print("LENGTH", len(record.seq))
print("LETTERS", str(record.seq).upper())
for feature in record.features:
    print("FEATURE", feature.type, str(feature.extract(record.seq)).upper() or "-")
)";

// What another program read of a file, in the words of the Biopython script above.
struct Reading {
    std::size_t length = 0;
    std::string letters;
    std::vector<std::string> features; // "key LETTERS"

    bool operator==(const Reading&) const = default;
};

void PrintTo(const Reading& reading, std::ostream* out)
{
    *out << reading.length << " " << reading.letters;
    for (const std::string& feature : reading.features)
        *out << "\n  " << feature;
}

Reading ReadByBiopython(const std::string& path, const std::string& format)
{
    Reading reading;
    std::istringstream lines(ProgramRun::Of({kPython, "-c", kBiopythonReader, path, format}).output);
    std::string word;
    while (lines >> word) {
        if (word == "LENGTH")
            lines >> reading.length;
        else if (word == "LETTERS")
            lines >> reading.letters;
        else if (word == "FEATURE") {
            std::string key, letters;
            lines >> key >> letters;
            reading.features.push_back(key + " " + letters);
        }
    }
    return reading;
}

std::string LettersAfterHeader(const std::string& fasta)
{
    std::string letters;
    std::istringstream lines(fasta);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line))
        for (const char c : line)
            letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return letters;
}

// A header's features, each as its key and the letters it covers on its own strand.
std::vector<std::string> FeatureLetters(const std::vector<std::string>& header, PFeatureTable::Style style,
                                        const std::string& letters)
{
    const PFeatureTable table = PFeatureTable::FromHeader(header, style);
    const std::vector<std::string> keys = table.Keys();
    const std::vector<std::string> locations = table.Locations();
    std::vector<std::string> features;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string covered = PFeatureLocation::Parse(locations[i])->Extract(letters);
        features.push_back(keys[i] + " " + (covered.empty() ? "-" : covered));
    }
    return features;
}

// seqret's letters, and its features as it writes them in an EMBL entry of its own.
Reading ReadBySeqret(const std::string& path, const std::string& format)
{
    Reading reading;
    const std::string usa = format + "::" + path;
    reading.letters = LettersAfterHeader(
        ProgramRun::Of({kSeqret, "-auto", "-sequence", usa, "-outseq", "stdout", "-osformat2", "fasta"}).output);
    reading.length = reading.letters.size();
    if (format != "fasta") {
        const std::vector<std::string> embl =
            LinesOfText(ProgramRun::Of({kSeqret, "-auto", "-feature", "-sequence", usa, "-outseq", "stdout",
                                    "-osformat2", "embl"})
                        .output);
        reading.features = FeatureLetters(embl, PFeatureTable::Style::Embl, reading.letters);
    }
    return reading;
}

struct Format {
    const char* suffix;
    const char* readersName; // as both readers call the format
    const char* firstWord;   // how a file of the format begins
};

const Format kFormats[] = {
    {"gb", "genbank", "LOCUS"},
    {"embl", "embl", "ID"},
    {"fasta", "fasta", ">"},
};

const Format& FormatOfFile(const std::string& name)
{
    for (const Format& format : kFormats)
        if (name.ends_with(std::string(".") + format.suffix))
            return format;
    return kFormats[0]; // .seq files of these fixtures are GenBank
}

// A document that opens and saves files as the editor does, and reads them back anew.
class FlatFileDocument : public testing::Test {
protected:
    void SetUp() override
    {
        PPreferences::SetCurrent(std::make_unique<PPreferences>());
        host.defaultFolder = folder.path;
    }
    void TearDown() override { PPreferences::SetCurrent(nullptr); }

    static PSequence& Open(PSequenceDoc& into, const std::string& path)
    {
        into.BackUpSequenceList();
        into.GetForms().ReadAs(PSequenceDoc::kDNA);
        auto record = std::make_unique<PSequence>();
        record->SetFilePath(path);
        into.GetSequenceList().push_back(std::move(record));
        PSequence& opened = *into.GetSequenceList().back();
        std::ifstream in(path, std::ios::binary);
        into.ImportFile(in, &opened);
        return opened;
    }

    PSequence& Open(const std::string& path) { return Open(doc, path); }

    // The file read by the program anew, in a document of its own.
    static Reading ReadByProgram(const std::string& path)
    {
        FakeHost otherHost;
        FakeMessages otherMessages;
        FakeProgress otherProgress;
        PSequenceDoc other{otherHost, otherMessages, otherProgress};
        return Held(Open(other, path));
    }

    // An edit as the editor makes it: the letters replaced in the shown view, and the
    // record told where.
    void Edit(std::size_t start, std::size_t removed, const std::string& typed)
    {
        doc.NoteShownEdit(start, start + removed, typed.size());
        doc.GetForms().TypeIn({start, start + removed, typed, {}, false, false});
        doc.EditShownText(false);
        doc.RequestSave();
    }

    // What the program holds: its letters and the features of its header.
    static Reading Held(const PSequence& record)
    {
        const std::vector<std::string> header = record.GetNoteLines();
        const bool embl = std::any_of(header.begin(), header.end(), [](const std::string& line) { return line.starts_with("FT"); });
        const std::string& letters = record.GetSavedText();
        return Reading{letters.size(), letters,
                       FeatureLetters(header, embl ? PFeatureTable::Style::Embl : PFeatureTable::Style::GenBank,
                                      letters)};
    }

    std::string Copy(const std::string& fixture)
    {
        return folder.Write(std::filesystem::path(fixture).filename().string(), ReadWhole(Fixture(fixture)));
    }

    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    PSequenceDoc doc{host, messages, progress};
    TempFolder folder;
};

// The same, beside the other programs that read the files it writes.
class FlatFileReading : public FlatFileDocument {
protected:
    void SetUp() override
    {
        if (access(kSeqret, X_OK) != 0)
            GTEST_SKIP() << "EMBOSS seqret (Debian's emboss) is missing: run scripts/install-deps";
        if (access(kPython, X_OK) != 0 || ProgramRun::Of({kPython, "-c", "import Bio; print('ok')"}).output != "ok\n")
            GTEST_SKIP() << "Biopython (Debian's python3-biopython) is missing: run scripts/install-deps";
        FlatFileDocument::SetUp();
    }

    // Both readers read the file as the program holds the record (a FASTA file holds no features).
    void ExpectReadAsHeld(const std::string& path, const Format& format, Reading held)
    {
        if (std::string(format.suffix) == "fasta")
            held.features.clear();
        EXPECT_EQ(ReadWhole(path).substr(0, std::string(format.firstWord).size()), format.firstWord) << path;
        EXPECT_EQ(ReadByBiopython(path, format.readersName), held) << "Biopython, " << path << ":\n" << ReadWhole(path);
        EXPECT_EQ(ReadBySeqret(path, format.readersName), held) << "seqret, " << path << ":\n" << ReadWhole(path);
    }
};

class FlatFileRoundTrips : public FlatFileReading, public testing::WithParamInterface<const char*> {};

TEST_P(FlatFileRoundTrips, ThreeBasesInsertedAtTheStartMoveEveryFeatureWithItsLetters)
{
    const std::string path = Copy(GetParam());
    PSequence& record = Open(path);
    const Reading before = Held(record);
    Edit(0, 0, "GGG");
    ASSERT_TRUE(doc.Save());
    EXPECT_TRUE(messages.posted.empty()) << messages.posted.front();
    const Reading after = Held(record);
    EXPECT_EQ(after.letters, "GGG" + before.letters);
    // Each feature covers the same letters as before: its place moved by three.
    EXPECT_EQ(after.features, before.features);
    ExpectReadAsHeld(path, FormatOfFile(path), after);
}

TEST_P(FlatFileRoundTrips, AnEditedRecordSavedInEachFormatReadsTheSameElsewhere)
{
    PSequence& record = Open(Copy(GetParam()));
    Edit(20, 4, "");      // bases 21..24 out
    Edit(50, 0, "ACGTA"); // five letters after base 50
    for (const Format& format : kFormats) {
        host.saveAnswer = PFileLocation{folder.path, format.suffix, std::string("saved.") + format.suffix};
        ASSERT_TRUE(doc.DoSaveAs()) << format.suffix;
        const std::string saved = folder.File(std::string("saved.") + format.suffix);
        ExpectReadAsHeld(saved, format, Held(record));
        // Read back by the program itself, it holds what it wrote.
        EXPECT_EQ(ReadByProgram(saved), Held(record)) << saved;
    }
}

TEST_P(FlatFileRoundTrips, SavedWithoutAnEditTheFileIsUnchanged)
{
    const std::string path = Copy(GetParam());
    Open(path);
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(ReadWhole(path), ReadWhole(Fixture(GetParam())));
}

// Typing in a translated view edits that view only: the features saved afterwards stand where
// the original's own edits moved its letters.
TEST_P(FlatFileRoundTrips, TypingInATranslatedViewMovesNoFeatureOfTheOriginal)
{
    const std::string path = Copy(GetParam());
    PSequence& record = Open(path);
    doc.GetForms().UseSettings(1, StandardCodeFromSource());
    const Reading before = Held(record);
    Edit(0, 0, "GGG");
    doc.ChooseForm("Translated Protein", true, true);
    ASSERT_NE(doc.GetViewIndex(), 0);
    doc.NoteShownEdit(0, 0, 2);
    doc.GetForms().TypeIn({0, 0, "WW", {}, false, false});
    doc.EditShownText(true);
    doc.ChooseForm("Original DNA", true, true);
    ASSERT_EQ(doc.GetViewIndex(), 0);
    ASSERT_TRUE(doc.Save());
    const Reading after = Held(record);
    EXPECT_EQ(after.letters, "GGG" + before.letters);
    EXPECT_EQ(after.features, before.features);
    ExpectReadAsHeld(path, FormatOfFile(path), after);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FlatFileRoundTrips,
                         testing::Values("features.gb", "features.embl", "longheader.fasta", "pvtr12.gb",
                                         "genbank.seq"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// What Biopython makes of an entry's header: its facts, description, keywords and the place of
// each feature, in Biopython's own notation.
constexpr const char* kBiopythonHeaderReader = R"(import sys, warnings
warnings.simplefilter("ignore")
from Bio import SeqIO
record = SeqIO.read(sys.argv[1], sys.argv[2])
for fact in ("topology", "molecule_type", "data_file_division", "date"):
    print(fact, record.annotations.get(fact, "-"))
print("description", record.description)
print("keywords", ",".join(record.annotations.get("keywords", [])))
for feature in record.features:
    print("feature", feature.type, feature.location)
)";

std::vector<std::string> HeaderByBiopython(const std::string& path, const std::string& format)
{
    return LinesOfText(ProgramRun::Of({kPython, "-c", kBiopythonHeaderReader, path, format}).output);
}

class FlatFileHeaders : public FlatFileReading {
protected:
    std::string SaveAs(const std::string& name, const char* type)
    {
        host.saveAnswer = PFileLocation{folder.path, type, name};
        EXPECT_TRUE(doc.DoSaveAs()) << name;
        return folder.File(name);
    }
};

// Locations in another entry, kept through an edit and into the other format, are read by
// Biopython where they were written.
TEST_F(FlatFileHeaders, APartInAnotherEntryIsReadElsewhereWhereItWasWritten)
{
    const std::string path = folder.Write("remote.gb",
                                          "LOCUS       REMOTE        30 bp    DNA     linear   SYN 14-DEC-2026\n"
                                          "DEFINITION  Parts in another entry.\n"
                                          "FEATURES             Location/Qualifiers\n"
                                          "     source          1..30\n"
                                          "     CDS             join(3..10,Z22175.1:18703..19791)\n"
                                          "     gene            complement(Z22175.1:1..50)\n"
                                          "     misc_feature    12..20\n"
                                          "ORIGIN\n        1 acgtacgtac gtacgtacgt acgtacgtac\n//\n");
    Open(path);
    Edit(0, 0, "GG");
    ASSERT_TRUE(doc.Save());
    const std::string embl = SaveAs("remote.embl", "embl");
    EXPECT_TRUE(messages.posted.empty()) << messages.posted.front();
    const std::vector<std::string> features{
        "feature source [2:32](+)",
        "feature CDS join{[4:12](+), Z22175.1[18702:19791](+)}",
        "feature gene Z22175.1[0:50](-)",
        "feature misc_feature [13:22](+)",
    };
    for (const auto& [file, format] : {std::pair{path, "genbank"}, std::pair{embl, "embl"}}) {
        const std::vector<std::string> read = HeaderByBiopython(file, format);
        EXPECT_EQ(std::vector<std::string>(read.end() - std::min<std::ptrdiff_t>(4, std::ssize(read)), read.end()),
                  features)
            << ReadWhole(file);
    }
}

// Topology, molecule, division and date cross into the other format, and back.
TEST_F(FlatFileHeaders, TheOtherFormatKeepsTheEntrysFacts)
{
    Open(folder.Write("circ.gb", "LOCUS       CIRC          20 bp    mRNA    circular PLN 12-SEP-1993\n"
                                 "DEFINITION  A circular messenger.\n"
                                 "FEATURES             Location/Qualifiers\n"
                                 "     source          1..20\n"
                                 "                     /mol_type=\"mRNA\"\n"
                                 "ORIGIN\n        1 acgtacgtac gtacgtacgt\n//\n"));
    const std::string embl = SaveAs("circ.embl", "embl");
    const std::vector<std::string> fromEmbl = HeaderByBiopython(embl, "embl");
    ASSERT_GE(fromEmbl.size(), 3u) << ReadWhole(embl);
    EXPECT_EQ(std::vector<std::string>(fromEmbl.begin(), fromEmbl.begin() + 3),
              (std::vector<std::string>{"topology circular", "molecule_type mRNA", "data_file_division PLN"}))
        << ReadWhole(embl);

    doc.GetSequenceList().clear();
    Open(folder.Write("human.embl", "ID   X56734; SV 1; circular; mRNA; STD; HUM; 20 BP.\n"
                                    "XX\n"
                                    "DT   12-SEP-1991 (Rel. 29, Created)\n"
                                    "DT   15-MAR-2001 (Rel. 67, Last updated, Version 3)\n"
                                    "XX\n"
                                    "DE   A human messenger.\n"
                                    "XX\n"
                                    "SQ   Sequence 20 BP; 5 A; 5 C; 5 G; 5 T; 0 other;\n"
                                    "     acgtacgtac gtacgtacgt                                               20\n"
                                    "//\n"));
    const std::string genBank = SaveAs("human.gb", "gb");
    const std::vector<std::string> fromGenBank = HeaderByBiopython(genBank, "genbank");
    ASSERT_GE(fromGenBank.size(), 5u) << ReadWhole(genBank);
    EXPECT_EQ(std::vector<std::string>(fromGenBank.begin(), fromGenBank.begin() + 5),
              (std::vector<std::string>{"topology circular", "molecule_type mRNA", "data_file_division PRI",
                                        "date 15-MAR-2001", "description A human messenger"}))
        << ReadWhole(genBank);
}

// Text outside ASCII and words parted by tabs reach Biopython as they were meant.
TEST_F(FlatFileHeaders, CharactersOutsideAsciiAndTabsAreReadElsewhereAsMeant)
{
    const std::string path = folder.Write("text.gb", "LOCUS       TEXT          20 bp    DNA     linear   SYN 14-DEC-2026\n"
                                                     "DEFINITION  Caf\xC3\xA9 \xC2\xB5-tubulin of M\xC3\xBCller.\n"
                                                     "KEYWORDS\tleghemoglobin.\n"
                                                     "FEATURES             Location/Qualifiers\n"
                                                     "     gene            3..8\n"
                                                     "\t\t\t/gene=\"lba\"\n"
                                                     "     misc_feature    10..15\n"
                                                     "ORIGIN\n        1 acgtacgtac gtacgtacgt\n//\n");
    Open(path);
    Edit(0, 0, "GG");
    ASSERT_TRUE(doc.Save());
    const std::string embl = SaveAs("text.embl", "embl");
    const std::vector<std::string> features{"feature gene [4:10](+)", "feature misc_feature [11:17](+)"};
    std::vector<std::string> fromGenBank = HeaderByBiopython(path, "genbank");
    ASSERT_GE(fromGenBank.size(), 8u) << ReadWhole(path);
    EXPECT_EQ(fromGenBank[4], "description Caf\xC3\xA9 \xC2\xB5-tubulin of M\xC3\xBCller");
    EXPECT_EQ(fromGenBank[5], "keywords leghemoglobin");
    EXPECT_EQ(std::vector<std::string>(fromGenBank.begin() + 6, fromGenBank.end()), features);
    std::vector<std::string> fromEmbl = HeaderByBiopython(embl, "embl");
    ASSERT_GE(fromEmbl.size(), 8u) << ReadWhole(embl);
    EXPECT_EQ(fromEmbl[4], "description Caf\xC3\xA9 \xC2\xB5-tubulin of M\xC3\xBCller.");
    EXPECT_EQ(std::vector<std::string>(fromEmbl.begin() + 6, fromEmbl.end()), features);
}

// The first 50,000 letters of a longer file, saved, hold only features Biopython finds in them.
TEST_F(FlatFileHeaders, FeaturesCutAtTheLimitAreReadElsewhereAsCut)
{
    const std::string letters = NumberedOriginLines(60000);
    Open(folder.Write("long.gb", "LOCUS       LONG       60000 bp    DNA     linear   SYN 01-JAN-2020\n"
                                 "FEATURES             Location/Qualifiers\n"
                                 "     source          1..60000\n"
                                 "     gene            complement(49001..50500)\n"
                                 "     gene            55000..56000\n"
                                 "ORIGIN\n" + letters + "//\n"));
    const std::string saved = SaveAs("first.gb", "gb");
    const std::vector<std::string> read = HeaderByBiopython(saved, "genbank");
    ASSERT_GE(read.size(), 6u) << ReadWhole(saved);
    EXPECT_EQ(std::vector<std::string>(read.begin() + 6, read.end()),
              (std::vector<std::string>{"feature source [0:>50000](+)", "feature gene [49000:>50000](-)"}));
    EXPECT_EQ(ReadByBiopython(saved, "genbank").length, 50000u);
}

} // namespace

namespace {

// A feature of a drawn entry: its key and the bases it covers, from 1, on either strand.
struct DrawnFeature {
    std::string key;
    std::size_t first;
    std::size_t last;
    bool complement;
};

void showValue(const DrawnFeature& feature, std::ostream& out)
{
    out << feature.key << ' ' << (feature.complement ? "complement " : "") << feature.first << ".." << feature.last;
}

rc::Gen<std::vector<DrawnFeature>> FeaturesOn(std::size_t length)
{
    const auto feature = rc::gen::map(
        rc::gen::tuple(rc::gen::elementOf(std::vector<std::string>{"gene", "CDS", "misc_feature", "primer_bind"}),
                       rc::gen::inRange<std::size_t>(1, length + 1), rc::gen::inRange<std::size_t>(1, length + 1),
                       rc::gen::arbitrary<bool>()),
        [](const std::tuple<std::string, std::size_t, std::size_t, bool>& drawn) {
            const auto& [key, one, other, complement] = drawn;
            return DrawnFeature{key, std::min(one, other), std::max(one, other), complement};
        });
    return rc::gen::mapcat(rc::gen::inRange(0, 5), [feature](int count) {
        return rc::gen::container<std::vector<DrawnFeature>>(static_cast<std::size_t>(count), feature);
    });
}

std::string Lower(std::string letters)
{
    std::transform(letters.begin(), letters.end(), letters.begin(), [](char c) { return char(std::tolower(c)); });
    return letters;
}

std::string FeatureLine(const char* head, const DrawnFeature& feature)
{
    char key[32];
    std::snprintf(key, sizeof key, "%s%-16s", head, feature.key.c_str());
    const std::string span = std::to_string(feature.first) + ".." + std::to_string(feature.last);
    return key + (feature.complement ? "complement(" + span + ")" : span) + "\n";
}

// A GenBank entry as the public databases lay it out.
std::string GenBankEntry(const std::string& name, const std::string& letters, const std::vector<DrawnFeature>& features)
{
    char locus[128];
    std::snprintf(locus, sizeof locus, "LOCUS       %-16s %11zu bp    DNA     linear   SYN 14-DEC-2026\n", name.c_str(),
                  letters.size());
    std::string entry = std::string(locus) + "DEFINITION  Drawn entry.\nFEATURES             Location/Qualifiers\n";
    for (const DrawnFeature& feature : features)
        entry += FeatureLine("     ", feature);
    entry += "ORIGIN\n";
    for (std::size_t line = 0; line < letters.size(); line += 60) {
        char number[24];
        std::snprintf(number, sizeof number, "%9zu", line + 1);
        entry += number;
        for (std::size_t group = line; group < std::min(letters.size(), line + 60); group += 10)
            entry += " " + Lower(letters.substr(group, 10));
        entry += "\n";
    }
    return entry + "//\n";
}

// An EMBL entry as the public databases lay it out.
std::string EmblEntry(const std::string& name, const std::string& letters, const std::vector<DrawnFeature>& features)
{
    std::string entry = "ID   " + name + "; SV 1; linear; genomic DNA; STD; SYN; " + std::to_string(letters.size()) +
                        " BP.\nXX\nDE   Drawn entry.\nXX\nFH   Key             Location/Qualifiers\nFH\n";
    for (const DrawnFeature& feature : features)
        entry += FeatureLine("FT   ", feature);
    const auto count = [&letters](char base) { return std::to_string(std::count(letters.begin(), letters.end(), base)); };
    entry += "XX\nSQ   Sequence " + std::to_string(letters.size()) + " BP; " + count('A') + " A; " + count('C') + " C; " +
             count('G') + " G; " + count('T') + " T; 0 other;\n";
    for (std::size_t line = 0; line < letters.size(); line += 60) {
        std::string groups;
        for (std::size_t group = line; group < std::min(letters.size(), line + 60); group += 10)
            groups += " " + Lower(letters.substr(group, 10));
        char text[128];
        std::snprintf(text, sizeof text, "    %-66s%10zu\n", groups.c_str(), std::min(letters.size(), line + 60));
        entry += text;
    }
    return entry + "//\n";
}

std::string FastaEntry(const std::string& name, const std::string& letters, const std::vector<DrawnFeature>&)
{
    std::string entry = ">" + name + " Drawn entry.\n";
    for (std::size_t line = 0; line < letters.size(); line += 60)
        entry += letters.substr(line, 60) + "\n";
    return entry;
}

// How a drawn entry is written in a format, and whether the format keeps its features.
struct SourceFormat {
    const char* suffix;
    std::string (*entry)(const std::string&, const std::string&, const std::vector<DrawnFeature>&);
    bool keepsFeatures;
};

void showValue(const SourceFormat& format, std::ostream& out)
{
    out << format.suffix;
}

const std::vector<SourceFormat> kSourceFormats = {
    {"gb", GenBankEntry, true}, {"embl", EmblEntry, true}, {"fasta", FastaEntry, false}};

} // namespace

// An entry drawn at random, in GenBank, EMBL or FASTA, opened and saved in each format, is read
// back with the same letters and name, and with the same features where the format keeps them.
RC_GTEST_FIXTURE_PROP(FlatFileDocument, AnEntrySavedInEachFormatIsReadBackAsItWasHeld, ())
{
    const SourceFormat source = *rc::gen::elementOf(kSourceFormats);
    const std::string name = *rc::gen::resize(100, GeneratedSequences::Name(10));
    const std::string letters = *rc::gen::resize(100, GeneratedSequences::Bases(1, 200));
    const auto features = *rc::gen::resize(100, FeaturesOn(letters.size()));
    const std::string entry =
        folder.Write(std::string("drawn.") + source.suffix, source.entry(name, letters, features));
    for (const char* suffix : {"gb", "embl", "fasta", "seq"}) {
        FakeHost openingHost;
        FakeMessages openingMessages;
        FakeProgress openingProgress;
        PSequenceDoc opening{openingHost, openingMessages, openingProgress};
        const PSequence& record = Open(opening, entry);
        Reading held = Held(record);
        RC_ASSERT(held.letters == letters);
        RC_ASSERT(held.features.size() == (source.keepsFeatures ? features.size() : 0u));
        RC_ASSERT(record.GetName() == name);
        const std::string saved = std::string("saved.") + suffix;
        openingHost.saveAnswer = PFileLocation{folder.path, suffix, saved};
        RC_ASSERT(opening.DoSaveAs());
        FakeHost otherHost;
        FakeMessages otherMessages;
        FakeProgress otherProgress;
        PSequenceDoc other{otherHost, otherMessages, otherProgress};
        const PSequence& read = Open(other, folder.File(saved));
        if (std::string(suffix) == "fasta")
            held.features.clear();
        RC_ASSERT(Held(read) == held);
        // The program's own file keeps the header it was read with and takes a name from a
        // LOCUS line alone: under a kept EMBL or FASTA header its record goes by the file's name.
        const bool namedByFile = std::string(suffix) == "seq" && std::string(source.suffix) != "gb";
        RC_ASSERT(read.GetName() == (namedByFile ? saved : name));
    }
}
