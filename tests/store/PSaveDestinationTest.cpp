/*
 * Checks where a sequence is saved, in which format, and when a save is refused or turned into a
 * Save As. ForSave answers for the editor's Save and returns nothing when the user has to choose a
 * file. For a Save As, OwnFile and SaveAsOffer fill the box, SaveAsTypes lists its formats and
 * ForSaveAs turns the answer into a destination; ForRequested serves the saves left by the close
 * prompts. CannotHold tells whether a destination's format can take what is shown. The tests run
 * tables of cases over the defaults of Record and Dna.
 */
#include "store/PSaveDestination.h"
#include "store/PSequenceDoc.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Layout = PSequence::SourceLayout;
using Gap = PSequence::ReadGap;

// An empty path makes a record that has no file yet. The layout and the read gap are what can
// forbid writing over the file it came from.
PSequence Record(const std::string& path, Layout layout = Layout::Own, Gap gap = Gap::None)
{
    PSequence record;
    record.SetDisplayName("pTEST1", nullptr);
    record.SetFilePath(path);
    record.SetSourceLayout(layout);
    record.SetReadGap(gap);
    return record;
}

// The plain case, a DNA sequence shown as DNA. The tests change single fields on a copy, so each
// row differs from this setting only in what it is about.
PSaveDestination::Setting Dna()
{
    PSaveDestination::Setting setting;
    setting.defaultFolder = "/home/user";
    setting.originalKind = PSequenceDoc::kDNA;
    setting.shownKind = PSequenceDoc::kDNA;
    return setting;
}

const char* const kChooseFile = " Choose a file to save the sequence in.";

// The editor's Save: its own file, or a Save As (told why when the file may not be written over).
TEST(SaveDestination, SaveGoesToTheRecordsOwnFileOnlyWhenItMayBeWrittenOver)
{
    struct Case {
        const char* name;
        std::string path;
        Layout layout;
        Gap gap;
        bool translated;
        bool newSequence;
        bool closeTarget;
        const char* destination; // nullptr: a Save As
        bool withOrigin;
        // Empty together with a null destination means a Save As that needs no explaining.
        std::string refusal;
        PSaveFormat::Kind format = PSaveFormat::Kind::Own;
    };
    // A record with a path is saved there even when it is new or another file was chosen at close;
    // in those two rows the origin is written as well. GenBank and FASTA files are written back in
    // their own format. A PIR file, or one with more entries than were read, is not written over,
    // since that would change or lose what it holds.
    const Case cases[] = {
        {"own file", "/data/a.seq", Layout::Own, Gap::None, false, false, false, "/data/a.seq", false, ""},
        {"new sequence", "/data/a.seq", Layout::Own, Gap::None, false, true, false, "/data/a.seq", true, ""},
        {"file chosen at close", "/data/a.seq", Layout::Own, Gap::None, false, false, true, "/data/a.seq", true, ""},
        {"no file yet", "", Layout::Own, Gap::None, false, false, false, nullptr, false, ""},
        {"translation shown", "/data/a.seq", Layout::Own, Gap::None, true, false, false, nullptr, false, ""},
        {"GenBank file", "/data/a.gb", Layout::GenBank, Gap::None, false, false, false, "/data/a.gb", false, "",
         PSaveFormat::Kind::GenBank},
        {"FASTA file", "/data/a.fa", Layout::Fasta, Gap::None, false, false, false, "/data/a.fa", false, "",
         PSaveFormat::Kind::Fasta},
        {"PIR file", "/data/a.pir", Layout::Pir, Gap::None, false, false, false, nullptr, false,
         "a.pir is a PIR file; saving over it would rewrite it in this program's own layout, which other programs "
         "read differently." + std::string(kChooseFile)},
        {"more entries", "/data/two.seq", Layout::Own, Gap::MoreEntries, false, false, false, nullptr, false,
         "two.seq holds more than the one entry that was read; saving over it would lose the others." +
             std::string(kChooseFile)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PSequence record = Record(c.path, c.layout, c.gap);
        PSaveDestination::Setting setting = Dna();
        setting.translated = c.translated;
        setting.newSequence = c.newSequence;
        if (c.closeTarget)
            setting.closeTarget = PFileLocation{"/elsewhere", "seq", "chosen.seq"};
        // ForSave has to clear old text as well as set it: the rows without a refusal expect an
        // empty string.
        std::string refusal = "left from before";
        const std::optional<PSaveDestination> destination = PSaveDestination::ForSave(&record, setting, refusal);
        EXPECT_EQ(refusal, c.refusal);
        ASSERT_EQ(destination.has_value(), c.destination != nullptr);
        if (!destination)
            continue;
        EXPECT_EQ(destination->GetPath(), c.destination);
        // The type follows the DNA kind and not the file's suffix: a.gb and a.fa also give seq,
        // and only the format tells them apart.
        EXPECT_EQ(destination->GetFile().type, "seq");
        EXPECT_EQ(destination->WritesOrigin(), c.withOrigin);
        EXPECT_EQ(destination->GetFormat(), c.format);
    }
}

// Save As: what the box offers, and what its answer becomes.
TEST(SaveDestination, SaveAsOffersTheFileTheShownTextBelongsTo)
{
    struct Case {
        const char* name;
        std::string path; // the record's; "-" for no record shown
        Layout layout;
        int originalKind;
        int shownKind;
        bool translated;
        PFileLocation offer;
        Gap gap = Gap::None;
    };
    // A FASTA file keeps its name, but x.fa with several entries is offered as x.fasta, so
    // accepting the offer does not hit the original. A PIR file gets the suffix of its kind. A new
    // record goes to the default folder, and so does a translation, whose name carries no suffix,
    // instead of next to its DNA file. With no record, the document's file gives folder and name
    // while its type aln turns into seq.
    const Case cases[] = {
        {"own file", "/data/a.seq", Layout::Own, PSequenceDoc::kDNA, PSequenceDoc::kDNA, false, {"/data", "seq", "a.seq"}},
        {"FASTA file keeps its format", "/data/x.fa", Layout::Fasta, PSequenceDoc::kDNA, PSequenceDoc::kDNA, false,
         {"/data", "fasta", "x.fa"}},
        {"FASTA file of several entries keeps its format", "/data/x.fa", Layout::Fasta, PSequenceDoc::kDNA,
         PSequenceDoc::kDNA, false, {"/data", "fasta", "x.fasta"}, Gap::MoreEntries},
        {"PIR file gets the suffix of its kind", "/data/x.pir", Layout::Pir, PSequenceDoc::kProtein,
         PSequenceDoc::kProtein, false, {"/data", "pro", "x.pro"}},
        {"new RNA", "", Layout::Own, PSequenceDoc::kRNA, PSequenceDoc::kRNA, false, {"/home/user", "rna", "pTEST1.rna"}},
        {"protein translation", "/data/abc.seq", Layout::Own, PSequenceDoc::kDNA, PSequenceDoc::kProtein, true,
         {"/home/user", "pro", "abc"}},
        {"no record: the document's file", "-", Layout::Own, PSequenceDoc::kDNA, PSequenceDoc::kDNA, false,
         {"/aligned", "seq", "pair"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PSequence record = Record(c.path == "-" ? "" : c.path, c.layout, c.gap);
        const PSequence* shown = c.path == "-" ? nullptr : &record;
        PSaveDestination::Setting setting = Dna();
        setting.originalKind = c.originalKind;
        setting.shownKind = c.shownKind;
        setting.translated = c.translated;
        // The offer takes two steps: OwnFile decides which file the shown text belongs to, and
        // SaveAsOffer makes the proposal from that.
        const PFileLocation own =
            PSaveDestination::OwnFile(shown, PFileLocation{"/aligned", "aln", "pair"}, setting);
        const PFileLocation offer = PSaveDestination::SaveAsOffer(shown, own, "pTEST1", setting);
        EXPECT_EQ(offer.folder, c.offer.folder);
        EXPECT_EQ(offer.type, c.offer.type);
        EXPECT_EQ(offer.name, c.offer.name);
    }

    // A name without a suffix takes the type's, so mine becomes mine.pro; gene.txt keeps its own;
    // and a folder ending in a slash does not get a second one.
    const std::pair<PFileLocation, std::string> answers[] = {
        {{"/out", "pro", "mine"}, "/out/mine.pro"},
        {{"/out", "seq", "gene.txt"}, "/out/gene.txt"},
        {{"/out/", "seq", "NewSequence.seq"}, "/out/NewSequence.seq"},
    };
    for (const auto& [chosen, path] : answers) {
        PSaveDestination::Setting setting = Dna();
        setting.newSequence = true;
        const PSaveDestination destination = PSaveDestination::ForSaveAs(chosen, nullptr, setting);
        EXPECT_EQ(destination.GetPath(), path);
        EXPECT_TRUE(destination.WritesOrigin());
        EXPECT_EQ(destination.GetFormat(), PSaveFormat::Kind::Own);
    }
}

// The name chosen in Save As picks the format by its suffix; the kind's own suffix picks the
// program's layout; any other keeps the format the shown file was read in.
TEST(SaveDestination, SaveAsWritesTheFormatTheChosenNameAsksFor)
{
    const PSequence fasta = Record("/data/x.fa", Layout::Fasta);
    // The suffix is matched without regard to case, as x.GBK shows. x.txt and x name no format, so
    // the FASTA of the shown file stays.
    const std::pair<std::string, PSaveFormat::Kind> answers[] = {
        {"x.gb", PSaveFormat::Kind::GenBank},   {"x.GBK", PSaveFormat::Kind::GenBank},
        {"x.embl", PSaveFormat::Kind::Embl},    {"x.fasta", PSaveFormat::Kind::Fasta},
        {"x.seq", PSaveFormat::Kind::Own},      {"x.txt", PSaveFormat::Kind::Fasta},
        {"x", PSaveFormat::Kind::Fasta},
    };
    for (const auto& [name, format] : answers) {
        SCOPED_TRACE(name);
        // The box's type is fasta in every row, so the rows that give another format show the name
        // deciding over it.
        const PSaveDestination destination = PSaveDestination::ForSaveAs({"/out", "fasta", name}, &fasta, Dna());
        EXPECT_EQ(destination.GetFormat(), format);
    }
    // A translation is written in the program's own layout unless its name asks otherwise.
    PSaveDestination::Setting translated = Dna();
    // The shown record is still the FASTA file, yet p.txt gives the own layout: the translated
    // text does not take over that file's format.
    translated.translated = true;
    EXPECT_EQ(PSaveDestination::ForSaveAs({"/out", "pro", "p.txt"}, &fasta, translated).GetFormat(),
              PSaveFormat::Kind::Own);
}

// The type list of the Save As box: the file's own format first (also when the file may not be
// written over), the program's layout for the shown kind first when there is none, the other
// formats after.
TEST(SaveDestination, SaveAsListsTheFormatsTheFileKeepsFirst)
{
    const std::string genBank = "GenBank (*.gb *.gbk)";
    const std::string embl = "EMBL (*.embl)";
    const std::string fasta = "FASTA (*.fasta *.fa)";
    const PSequence genBankFile = Record("/data/a.gb", Layout::GenBank);
    const PSequence twoEntries = Record("/data/two.gb", Layout::GenBank, Gap::MoreEntries);
    const PSequence ownFile = Record("/data/a.seq", Layout::Own);
    PSaveDestination::Setting translated = Dna();
    translated.translated = true;
    // SaveAsTypes names the own layout by the shown kind, so a translation lists *.pro where the
    // DNA lists *.seq.
    translated.shownKind = PSequenceDoc::kProtein;
    struct Case {
        const char* name;
        const PSequence* record;
        PSaveDestination::Setting setting;
        // A format the caller wants at the top; without one the record and the setting decide.
        std::optional<PSaveFormat::Kind> first;
        std::vector<std::string> types;
    };
    // Whichever entry leads, the other formats keep the order GenBank, EMBL, FASTA, and the own
    // layout goes last when it does not lead. The translation of a GenBank file starts with *.pro
    // and not with GenBank, unless a format is asked for.
    const Case cases[] = {
        {"GenBank file", &genBankFile, Dna(), std::nullopt, {genBank, embl, fasta, "*.seq (*.seq)"}},
        {"own layout", &ownFile, Dna(), std::nullopt, {"*.seq (*.seq)", genBank, embl, fasta}},
        {"no record", nullptr, Dna(), std::nullopt, {"*.seq (*.seq)", genBank, embl, fasta}},
        {"file not written over", &twoEntries, Dna(), std::nullopt, {genBank, embl, fasta, "*.seq (*.seq)"}},
        {"translation", &genBankFile, translated, std::nullopt, {"*.pro (*.pro)", genBank, embl, fasta}},
        {"FASTA asked first", &genBankFile, translated, PSaveFormat::Kind::Fasta,
         {fasta, genBank, embl, "*.pro (*.pro)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PSaveDestination::SaveAsTypes(c.record, c.setting, c.first), c.types);
    }
}

// The chosen type decides the format; a name without a suffix takes the type's, a known suffix
// typed in the name wins over the type.
TEST(SaveDestination, SaveAsWritesTheChosenTypesFormat)
{
    const PSequence genBankFile = Record("/data/a.gb", Layout::GenBank);
    struct Case {
        const char* type;
        const char* name;
        const char* path;
        PSaveFormat::Kind format;
    };
    // The same type with different names shows the order of the rules: embl with copy writes
    // copy.embl, with copy.txt it keeps the name and still writes EMBL, and with copy.fa it writes
    // FASTA. seq with copy.txt gives the own layout although the shown file is GenBank, so the
    // chosen type goes before the file's format.
    const Case cases[] = {
        {"embl", "copy", "/out/copy.embl", PSaveFormat::Kind::Embl},
        {"fasta", "copy", "/out/copy.fasta", PSaveFormat::Kind::Fasta},
        {"seq", "copy", "/out/copy.seq", PSaveFormat::Kind::Own},
        {"embl", "copy.txt", "/out/copy.txt", PSaveFormat::Kind::Embl},
        {"seq", "copy.txt", "/out/copy.txt", PSaveFormat::Kind::Own},
        {"embl", "copy.fa", "/out/copy.fa", PSaveFormat::Kind::Fasta},
        {"fasta", "copy.seq", "/out/copy.seq", PSaveFormat::Kind::Own},
        {"seq", "copy.gbk", "/out/copy.gbk", PSaveFormat::Kind::GenBank},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.name);
        const PSaveDestination destination = PSaveDestination::ForSaveAs({"/out", c.type, c.name}, &genBankFile, Dna());
        EXPECT_EQ(destination.GetPath(), c.path);
        EXPECT_EQ(destination.GetFormat(), c.format);
    }
}

// A protein has no place in EMBL, nor a translation in its DNA's GenBank record; the refusal
// names the formats that keep every letter.
TEST(SaveDestination, AFormatThatCannotHoldTheProteinIsRefused)
{
    PSaveDestination::Setting protein = Dna();
    // A protein read as such has both kinds set to protein, while a translation keeps DNA as its
    // original kind. GenBank takes the first and refuses the second.
    protein.originalKind = protein.shownKind = PSequenceDoc::kProtein;
    PSaveDestination::Setting translated = Dna();
    translated.translated = true;
    translated.shownKind = PSequenceDoc::kProtein;
    const std::string keepers = " Save it as FASTA or in the program's protein layout (.pro), which keep every letter.";
    struct Case {
        const char* name;
        PSaveDestination::Setting setting;
        PSaveFormat::Kind format;
        std::string refusal;
    };
    const Case cases[] = {
        {"protein as EMBL", protein, PSaveFormat::Kind::Embl,
         "EMBL files hold nucleotide sequences only, so the protein was not saved as x.out." + keepers},
        {"translation as EMBL", translated, PSaveFormat::Kind::Embl,
         "EMBL files hold nucleotide sequences only, so the protein was not saved as x.out." + keepers},
        {"translation as GenBank", translated, PSaveFormat::Kind::GenBank,
         "The translated protein was not saved as x.out: the GenBank record's header and features describe the "
         "DNA, not the protein." + keepers},
        {"protein as GenBank", protein, PSaveFormat::Kind::GenBank, ""},
        {"translation as FASTA", translated, PSaveFormat::Kind::Fasta, ""},
        {"translation in own layout", translated, PSaveFormat::Kind::Own, ""},
        {"DNA as EMBL", Dna(), PSaveFormat::Kind::Embl, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built directly rather than by ForSaveAs, so the format is the row's and not derived from
        // a name; x.out is the name the refusals quote.
        const PSaveDestination destination({"/out", "", "x.out"}, false, PSaveDestination::Naming::OwnFile, c.format);
        EXPECT_EQ(destination.CannotHold(c.setting), c.refusal);
    }
}

// After the close prompts: the own file, the file chosen for an alignment row, the file chosen
// for a sequence that had none.
TEST(SaveDestination, ARequestedSaveGoesWhereTheClosePromptsSentIt)
{
    const PFileLocation chosen{"/chosen", "seq", "target.seq"};
    struct Case {
        const char* name;
        std::string path;
        bool fixedName;
        bool closeTarget;
        std::string destination;
        bool withOrigin;
        PSaveDestination::Naming naming;
        int rowPathsTaken;
    };
    // A record with a path keeps it, and a close target then only makes the origin be written.
    // Without a path a fixed name decides first: the alignment row goes to the path handed out for
    // it although another target was chosen. A plain new sequence takes the chosen target, and
    // with none chosen the destination's path is empty.
    const Case cases[] = {
        {"own file", "/data/a.seq", false, false, "/data/a.seq", false, PSaveDestination::Naming::OwnFile, 0},
        {"own file, a target chosen for another", "/data/a.seq", false, true, "/data/a.seq", true,
         PSaveDestination::Naming::OwnFile, 0},
        {"new sequence", "", false, true, "/chosen/target.seq", true, PSaveDestination::Naming::CloseTarget, 0},
        {"new sequence, nothing chosen", "", false, false, "", false, PSaveDestination::Naming::OwnFile, 0},
        {"alignment row", "", true, true, "/rows/row1.seq", true, PSaveDestination::Naming::AlignmentRow, 1},
        {"alignment row already saved", "/rows/row1.seq", true, false, "/rows/row1.seq", false,
         PSaveDestination::Naming::OwnFile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PSequence record = Record(c.path);
        if (c.fixedName)
            record.SetNameFixed();
        PSaveDestination::Setting setting = Dna();
        if (c.closeTarget)
            setting.closeTarget = chosen;
        int taken = 0;
        // Counts how often a row path is asked for: once for the row without a file, and not at
        // all in the other cases.
        const PSaveDestination destination = PSaveDestination::ForRequested(record, setting, [&taken] {
            ++taken;
            return std::string("/rows/row1.seq");
        });
        EXPECT_EQ(destination.GetPath(), c.destination);
        EXPECT_EQ(destination.WritesOrigin(), c.withOrigin);
        EXPECT_EQ(destination.GetNaming(), c.naming);
        EXPECT_EQ(taken, c.rowPathsTaken);
    }
}

} // namespace
