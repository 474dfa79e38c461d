// The forms of the current sequence made from one another: an edit makes the others stale, and
// a stale form is made again when it is chosen, the chosen form deciding the kind of text shown.
#include "StoreFakes.h"
#include "StandardCode.h"

#include "store/PPreferences.h"
#include "store/PShownForms.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// MASIDRSIDACMQ, codon by codon; the edit puts CCT (P) after the second GCT.
const std::string kDna = "ATGGCTAGCATTGACCGTTCGATCGATGCTTGCATGCAG";
const std::string kEditedDna = "ATGGCTAGCATTGACCGTTCGATCGATGCTCCTTGCATGCAG";

class TranslatedViewsTest : public testing::Test {
protected:
    void SetUp() override
    {
        PPreferences::SetCurrent(std::make_unique<PPreferences>());
        forms.UseSettings(1, StandardCodeFromSource());
        Load(kDna, PSequenceDoc::kDNA);
    }
    void TearDown() override { PPreferences::SetCurrent(nullptr); }

    void Load(const std::string& text, int kind)
    {
        auto record = std::make_unique<PSequence>();
        record->SetDisplayName("shown", nullptr);
        record->SetText(text);
        doc.GetSequenceList().clear();
        doc.GetSequenceList().push_back(std::move(record));
        doc.ShowRecord(*doc.GetSequenceList().front(), kind, {});
    }

    // The user types the text over the one shown: it changes, and the forms made from it go stale.
    void Edit(const std::string& text)
    {
        const bool translation = doc.GetViewIndex() != 0;
        forms.TypeIn({0, doc.GetShownText().size(), text, {}, false, doc.GetViewIndex() == PSequenceDoc::kDNA});
        doc.EditShownText(translation);
    }

    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    PSequenceDoc doc{host, messages, progress};
    PShownForms& forms = doc.GetForms();
};

// Whatever form was edited, the form chosen next is made from the text as edited.
TEST_F(TranslatedViewsTest, AFormChosenAfterAnEditOfItsSourceIsMadeFromTheEditedSource)
{
    struct Case {
        int kind;
        std::string original;
        const char* editedEntry;
        std::string edited;
        const char* chosen;
        std::string expected;
    };
    const Case cases[] = {
        {PSequenceDoc::kDNA, kDna, "Original DNA", kEditedDna, "Translated Protein", "MASIDRSIDAPCMQ"},
        {PSequenceDoc::kDNA, kDna, "Original DNA", kEditedDna, "Translated RNA",
         "AUGGCUAGCAUUGACCGUUCGAUCGAUGCUCCUUGCAUGCAG"},
        // The protein is translated afresh and back-translated: M ATG, W TGG.
        {PSequenceDoc::kDNA, kDna, "Original DNA", "ATGTGG", "Translated DNA", "ATGTGG"},
        {PSequenceDoc::kDNA, "ATGAAATGG", "Translated Protein", "MW", "Translated DNA", "ATGTGG"},
        {PSequenceDoc::kDNA, "ATGAAATGG", "Translated DNA", "ATGTGGTGG", "Translated Protein", "MWW"},
        {PSequenceDoc::kProtein, "MKW", "Original Protein", "WM", "Translated DNA", "TGGATG"},
        {PSequenceDoc::kRNA, "AUGAAA", "Original RNA", "AUGUGG", "Translated DNA", "ATGTGG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.editedEntry) + " -> " + c.chosen);
        Load(c.original, c.kind);
        const bool originalDna = c.kind == PSequenceDoc::kDNA;
        // Every form made once before the edit.
        if (c.kind != PSequenceDoc::kProtein)
            forms.ToProtein(originalDna, false);
        forms.ToDna(false);
        doc.ChooseForm(c.editedEntry, true, originalDna);
        Edit(c.edited);
        doc.ChooseForm(c.chosen, true, originalDna);
        EXPECT_EQ(doc.GetShownText(), c.expected);
    }
}

TEST_F(TranslatedViewsTest, AnEditOfTheOriginalDnaIsTranslatedWhenTheProteinIsChosenAgain)
{
    forms.ToProtein(true, false);
    ASSERT_EQ(doc.GetViewText(PSequenceDoc::kProtein), "MASIDRSIDACMQ");
    doc.ChooseForm("Original DNA", true, true);
    Edit(kEditedDna);
    doc.ChooseForm("Translated Protein", true, true);
    EXPECT_EQ(doc.GetShownText(), "MASIDRSIDAPCMQ");
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kProtein);
    EXPECT_FALSE(forms.IsProteinFormStale());
}

// The RNA form stands for the DNA as it is now: chosen after an edit of the original it is made
// again, and To DNA from it carries the edit on.
TEST_F(TranslatedViewsTest, AnEditOfTheOriginalDnaRemakesTheRnaFormWhenChosen)
{
    forms.ToProtein(true, false);
    ASSERT_EQ(doc.GetViewText(PSequenceDoc::kRNA), "AUGGCUAGCAUUGACCGUUCGAUCGAUGCUUGCAUGCAG");
    doc.ChooseForm("Original DNA", true, true);
    Edit(kEditedDna);
    doc.ChooseForm("Translated RNA", true, true);
    EXPECT_EQ(doc.GetShownText(), "AUGGCUAGCAUUGACCGUUCGAUCGAUGCUCCUUGCAUGCAG");
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kRNA);
    forms.RnaToDna();
    EXPECT_EQ(doc.GetShownText(), kEditedDna);
}

// The list tells the window of every click; only a new choice makes the form, so that a click
// on the protein shown translates nothing, even when another frame has made it stale.
TEST_F(TranslatedViewsTest, TheShownFormChosenAgainIsNotMadeAgain)
{
    forms.ToProtein(true, false);
    forms.UseSettings(2, StandardCodeFromSource());
    doc.ChooseForm("Translated Protein", false, true);
    EXPECT_EQ(doc.GetShownText(), "MASIDRSIDACMQ");
    EXPECT_TRUE(forms.IsProteinFormStale());
    doc.ChooseForm("Translated Protein", true, true);
    EXPECT_EQ(doc.GetShownText(), "WLALTVRSMLAC");
}

// After an edit of the original DNA both forms are stale: the DNA form is the back-translation
// of the protein translated afresh from the original, fourteen codons from ATG on.
TEST_F(TranslatedViewsTest, AnEditOfTheOriginalRemakesTheProteinAndThenTheDnaForm)
{
    forms.ToProtein(true, false);
    forms.ToDna(false);
    doc.ChooseForm("Original DNA", true, true);
    Edit(kEditedDna);
    doc.ChooseForm("Translated DNA", true, true);
    EXPECT_EQ(doc.GetViewText(PSequenceDoc::kProtein), "MASIDRSIDAPCMQ");
    EXPECT_EQ(doc.GetShownText().size(), 42u);
    EXPECT_EQ(doc.GetShownText().substr(0, 3), "ATG");
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kDNA);
    EXPECT_FALSE(forms.IsProteinFormStale());
    EXPECT_FALSE(forms.IsDnaFormStale());
}

// An edited protein form stays what the user typed while the original is unchanged; the DNA
// form is made again from it.
TEST_F(TranslatedViewsTest, AnEditedProteinFormIsKeptAndItsDnaFormFollowsIt)
{
    forms.ToProtein(true, false);
    forms.ToDna(false);
    doc.ChooseForm("Translated Protein", true, true);
    Edit("MM");
    EXPECT_TRUE(forms.IsDnaFormStale());
    doc.ChooseForm("Original DNA", true, true);
    doc.ChooseForm("Translated Protein", true, true);
    EXPECT_EQ(doc.GetShownText(), "MM");
    doc.ChooseForm("Translated DNA", true, true);
    EXPECT_EQ(doc.GetShownText(), "ATGATG");
}

// Another reading frame drops the kept translation; with no DNA form made, the protein is made
// again from the original: ATG GCT AGC ... read from its second letter.
TEST_F(TranslatedViewsTest, AProteinWithoutADnaFormIsMadeAgainFromTheOriginal)
{
    forms.ToProtein(true, false);
    doc.ChooseForm("Original DNA", true, true);
    forms.UseSettings(2, StandardCodeFromSource());
    doc.ChooseForm("Translated Protein", true, true);
    EXPECT_EQ(doc.GetShownText(), "WLALTVRSMLAC");
}

// A translation of the DNA form kept while the frame changed is no translation of the original:
// To Protein from the original keeps its own, and shows it again the next time.
TEST_F(TranslatedViewsTest, ToProteinFromTheOriginalKeepsItsOwnTranslation)
{
    forms.ToProtein(true, false);
    forms.ToDna(false);
    forms.UseSettings(2, StandardCodeFromSource());
    forms.ToProtein(false, true);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        doc.ChooseForm("Original DNA", true, true);
        forms.ToProtein(true, true);
        EXPECT_EQ(doc.GetShownText(), "WLALTVRSMLAC");
    }
}

TEST_F(TranslatedViewsTest, AnEditMarksTheFormsMadeFromTheEditedText)
{
    struct Case {
        const char* entry;
        bool proteinStale;
        bool dnaStale;
        bool fromOriginal;
    };
    // Before: every form made, the protein translated from the original, none stale.
    const Case cases[] = {
        {"Translated Protein", false, true, false},
        {"Translated DNA", true, false, true},
        {"Original DNA", true, true, false},
        {"Translated RNA", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Load(kDna, PSequenceDoc::kDNA);
        forms.ToProtein(true, false);
        forms.ToDna(false);
        doc.ChooseForm(c.entry, false, true);
        ASSERT_FALSE(forms.IsProteinFormStale());
        ASSERT_FALSE(forms.IsDnaFormStale());
        ASSERT_TRUE(forms.IsTranslatedFromOriginal());
        forms.MarkEdited(true);
        EXPECT_EQ(forms.IsProteinFormStale(), c.proteinStale);
        EXPECT_EQ(forms.IsDnaFormStale(), c.dnaStale);
        EXPECT_EQ(forms.IsTranslatedFromOriginal(), c.fromOriginal);
    }
}

// The kind of the text shown follows the entry: a protein chosen back after To DNA is a protein.
TEST_F(TranslatedViewsTest, TheChosenEntryDecidesTheKindShown)
{
    Load("MKW", PSequenceDoc::kProtein);
    forms.ToDna(false);
    ASSERT_EQ(doc.GetShownKind(), PSequenceDoc::kDNA);
    ASSERT_EQ(doc.GetShownText(), "ATGAARTGG");
    doc.ChooseForm("Original Protein", true, false);
    EXPECT_EQ(doc.GetViewIndex(), 0u);
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kProtein);
    EXPECT_EQ(doc.GetShownText(), "MKW");
    doc.ChooseForm("Translated DNA", true, false);
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kDNA);
    EXPECT_EQ(doc.GetShownText(), "ATGAARTGG");
}

// An original protein edited: the DNA form is made from it again.
TEST_F(TranslatedViewsTest, AnEditedOriginalProteinGivesANewDnaForm)
{
    Load("MKW", PSequenceDoc::kProtein);
    forms.ToDna(false);
    doc.ChooseForm("Original Protein", true, false);
    Edit("MW");
    doc.ChooseForm("Translated DNA", true, false);
    EXPECT_EQ(doc.GetShownText(), "ATGTGG");
}

// Dropping the kept translation of the original (a new sequence, another table) leaves the
// protein form to be made again.
TEST_F(TranslatedViewsTest, DroppingTheKeptTranslationMakesTheProteinStale)
{
    forms.ToProtein(true, false);
    ASSERT_TRUE(forms.IsTranslatedFromOriginal());
    ASSERT_FALSE(forms.IsProteinFormStale());
    forms.DropKeptTranslation();
    EXPECT_EQ(forms.GetKeptTranslation(), nullptr);
    EXPECT_FALSE(forms.IsTranslatedFromOriginal());
    EXPECT_TRUE(forms.IsProteinFormStale());
}

} // namespace
