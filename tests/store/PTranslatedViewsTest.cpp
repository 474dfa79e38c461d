// The forms of the current sequence made from one another: an edit makes the others stale, and
// a stale form is made again when it is chosen, the chosen form deciding the kind of text shown.
#include "StoreFakes.h"
#include "StandardCode.h"

#include "store/PShownTextTranslation.h"
#include "store/PTranslatedViews.h"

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
        doc.SetCodonTable(std::make_unique<POrganism>(StandardCodeFromSource()));
        Load(kDna, PSequenceDoc::kDNA);
    }

    void Load(const std::string& text, int kind)
    {
        doc.SetViewText(0, text);
        doc.SetOriginalKind(kind);
        doc.SetShownKind(kind);
        doc.SetViewIndex(0);
    }

    // The user types into the text shown: it changes, and the forms made from it go stale.
    void Edit(const std::string& text)
    {
        doc.SetViewText(doc.GetViewIndex(), text);
        PTranslatedViews::MarkOtherViewsStale(doc);
    }

    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    PSequenceDoc doc{host, messages, progress};
};

TEST_F(TranslatedViewsTest, AnEditOfTheOriginalDnaIsTranslatedWhenTheProteinIsChosenAgain)
{
    PShownTextTranslation::ToProtein(doc, true, false);
    ASSERT_EQ(doc.GetViewText(PSequenceDoc::kProtein), "MASIDRSIDACMQ");
    PTranslatedViews::Choose(doc, "Original DNA", true, true);
    Edit(kEditedDna);
    PTranslatedViews::Choose(doc, "Translated Protein", true, true);
    EXPECT_EQ(doc.GetShownText(), "MASIDRSIDAPCMQ");
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kProtein);
    EXPECT_FALSE(doc.IsProteinViewStale());
}

// The RNA form stands for the DNA as it is now: chosen after an edit of the original it is made
// again, and To DNA from it carries the edit on.
TEST_F(TranslatedViewsTest, AnEditOfTheOriginalDnaRemakesTheRnaFormWhenChosen)
{
    PShownTextTranslation::ToProtein(doc, true, false);
    ASSERT_EQ(doc.GetViewText(PSequenceDoc::kRNA), "AUGGCUAGCAUUGACCGUUCGAUCGAUGCUUGCAUGCAG");
    PTranslatedViews::Choose(doc, "Original DNA", true, true);
    Edit(kEditedDna);
    PTranslatedViews::Choose(doc, "Translated RNA", true, true);
    EXPECT_EQ(doc.GetShownText(), "AUGGCUAGCAUUGACCGUUCGAUCGAUGCUCCUUGCAUGCAG");
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kRNA);
    PShownTextTranslation::RnaToDna(doc);
    EXPECT_EQ(doc.GetShownText(), kEditedDna);
}

// The list tells the window of every click; only a new choice makes the form, so that a click
// on the protein shown translates nothing, even when another frame has made it stale.
TEST_F(TranslatedViewsTest, TheShownFormChosenAgainIsNotMadeAgain)
{
    PShownTextTranslation::ToProtein(doc, true, false);
    doc.SetReadingFrame(2);
    doc.SetViewMode();
    PTranslatedViews::Choose(doc, "Translated Protein", false, true);
    EXPECT_EQ(doc.GetShownText(), "MASIDRSIDACMQ");
    EXPECT_TRUE(doc.IsProteinViewStale());
    PTranslatedViews::Choose(doc, "Translated Protein", true, true);
    EXPECT_EQ(doc.GetShownText(), "WLALTVRSMLAC");
}

// After an edit of the original DNA both forms are stale: the DNA form is the back-translation
// of the protein translated afresh from the original, fourteen codons from ATG on.
TEST_F(TranslatedViewsTest, AnEditOfTheOriginalRemakesTheProteinAndThenTheDnaForm)
{
    PShownTextTranslation::ToProtein(doc, true, false);
    PShownTextTranslation::ToDna(doc, false);
    PTranslatedViews::Choose(doc, "Original DNA", true, true);
    Edit(kEditedDna);
    PTranslatedViews::Choose(doc, "Translated DNA", true, true);
    EXPECT_EQ(doc.GetViewText(PSequenceDoc::kProtein), "MASIDRSIDAPCMQ");
    EXPECT_EQ(doc.GetShownText().size(), 42u);
    EXPECT_EQ(doc.GetShownText().substr(0, 3), "ATG");
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kDNA);
    EXPECT_FALSE(doc.IsProteinViewStale());
    EXPECT_FALSE(doc.IsDnaViewStale());
}

// An edited protein form stays what the user typed while the original is unchanged; the DNA
// form is made again from it.
TEST_F(TranslatedViewsTest, AnEditedProteinFormIsKeptAndItsDnaFormFollowsIt)
{
    PShownTextTranslation::ToProtein(doc, true, false);
    PShownTextTranslation::ToDna(doc, false);
    PTranslatedViews::Choose(doc, "Translated Protein", true, true);
    Edit("MM");
    EXPECT_TRUE(doc.IsDnaViewStale());
    PTranslatedViews::Choose(doc, "Original DNA", true, true);
    PTranslatedViews::Choose(doc, "Translated Protein", true, true);
    EXPECT_EQ(doc.GetShownText(), "MM");
    PTranslatedViews::Choose(doc, "Translated DNA", true, true);
    EXPECT_EQ(doc.GetShownText(), "ATGATG");
}

// Another reading frame drops the kept translation; with no DNA form made, the protein is made
// again from the original: ATG GCT AGC ... read from its second letter.
TEST_F(TranslatedViewsTest, AProteinWithoutADnaFormIsMadeAgainFromTheOriginal)
{
    PShownTextTranslation::ToProtein(doc, true, false);
    PTranslatedViews::Choose(doc, "Original DNA", true, true);
    doc.SetReadingFrame(2);
    doc.SetViewMode();
    PTranslatedViews::Choose(doc, "Translated Protein", true, true);
    EXPECT_EQ(doc.GetShownText(), "WLALTVRSMLAC");
}

// A translation of the DNA form kept while the frame changed is no translation of the original:
// To Protein from the original keeps its own, and shows it again the next time.
TEST_F(TranslatedViewsTest, ToProteinFromTheOriginalKeepsItsOwnTranslation)
{
    PShownTextTranslation::ToProtein(doc, true, false);
    PShownTextTranslation::ToDna(doc, false);
    doc.SetReadingFrame(2);
    doc.SetViewMode();
    PShownTextTranslation::ToProtein(doc, false, true);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        PTranslatedViews::Choose(doc, "Original DNA", true, true);
        PShownTextTranslation::ToProtein(doc, true, true);
        EXPECT_EQ(doc.GetShownText(), "WLALTVRSMLAC");
    }
}

TEST_F(TranslatedViewsTest, AnEditMarksTheFormsMadeFromTheEditedText)
{
    struct Case {
        std::size_t view;
        int kind;
        bool proteinStale;
        bool dnaStale;
        bool fromOriginal;
    };
    // Flags before: protein not stale, DNA not stale, protein translated from the original.
    const Case cases[] = {
        {3, PSequenceDoc::kProtein, false, true, false},  {1, PSequenceDoc::kDNA, true, false, true},
        {0, PSequenceDoc::kDNA, true, true, false},       {0, PSequenceDoc::kProtein, true, true, true},
        {2, PSequenceDoc::kRNA, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        doc.SetProteinViewStale(false);
        doc.SetDnaViewStale(false);
        doc.SetTranslatedFromOriginal(true);
        doc.SetViewIndex(c.view);
        doc.SetShownKind(c.kind);
        PTranslatedViews::MarkOtherViewsStale(doc);
        EXPECT_EQ(doc.IsProteinViewStale(), c.proteinStale);
        EXPECT_EQ(doc.IsDnaViewStale(), c.dnaStale);
        EXPECT_EQ(doc.IsTranslatedFromOriginal(), c.fromOriginal);
    }
}

// The kind of the text shown follows the entry: a protein chosen back after To DNA is a protein.
TEST_F(TranslatedViewsTest, TheChosenEntryDecidesTheKindShown)
{
    Load("MKW", PSequenceDoc::kProtein);
    PShownTextTranslation::ToDna(doc, false);
    ASSERT_EQ(doc.GetShownKind(), PSequenceDoc::kDNA);
    ASSERT_EQ(doc.GetShownText(), "ATGAARTGG");
    PTranslatedViews::Choose(doc, "Original Protein", true, false);
    EXPECT_EQ(doc.GetViewIndex(), 0u);
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kProtein);
    EXPECT_EQ(doc.GetShownText(), "MKW");
    PTranslatedViews::Choose(doc, "Translated DNA", true, false);
    EXPECT_EQ(doc.GetShownKind(), PSequenceDoc::kDNA);
    EXPECT_EQ(doc.GetShownText(), "ATGAARTGG");
}

// An original protein edited: the DNA form is made from it again.
TEST_F(TranslatedViewsTest, AnEditedOriginalProteinGivesANewDnaForm)
{
    Load("MKW", PSequenceDoc::kProtein);
    PShownTextTranslation::ToDna(doc, false);
    PTranslatedViews::Choose(doc, "Original Protein", true, false);
    Edit("MW");
    PTranslatedViews::Choose(doc, "Translated DNA", true, false);
    EXPECT_EQ(doc.GetShownText(), "ATGTGG");
}

// Dropping the kept translation of the original (a new sequence, another table) leaves the
// protein form to be made again.
TEST_F(TranslatedViewsTest, DroppingTheKeptTranslationMakesTheProteinStale)
{
    PShownTextTranslation::ToProtein(doc, true, false);
    ASSERT_TRUE(doc.IsTranslatedFromOriginal());
    ASSERT_FALSE(doc.IsProteinViewStale());
    doc.SetViewMode();
    EXPECT_EQ(doc.GetViewMode(), nullptr);
    EXPECT_FALSE(doc.IsTranslatedFromOriginal());
    EXPECT_TRUE(doc.IsProteinViewStale());
}

} // namespace
