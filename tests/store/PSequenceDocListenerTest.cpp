// Windows follow the sequence document by listening: each change is told once it is done.
#include "StoreFakes.h"
#include "StandardCode.h"
#include "StoreTestFiles.h"

#include "store/PPreferences.h"
#include "store/PSequenceDocListener.h"

#include <gtest/gtest.h>

namespace {

// Writes down each call as a word in one list, so a test can check the order of the news as well
// as its kind.
class Hearing : public PSequenceDocListener {
public:
    void RecordReplaced() override { heard.emplace_back("replaced"); }
    void ShownTextEdited() override { heard.emplace_back("edited"); }
    void FormsChanged() override { heard.emplace_back("forms"); }
    void Saved() override { heard.emplace_back("saved"); }

    std::vector<std::string> heard;
};

// Installs current preferences before each test and clears them after, since they outlive the
// fixture. The fakes are declared before doc because doc is built from them.
class DocumentListeners : public testing::Test {
protected:
    void SetUp() override { PPreferences::SetCurrent(std::make_unique<PPreferences>()); }
    void TearDown() override { PPreferences::SetCurrent(nullptr); }

    // Puts a record in the document's list without showing it. The list owns it through a pointer,
    // so the reference stays good when more records are added.
    PSequence& Add(const std::string& name, const std::string& letters)
    {
        auto record = std::make_unique<PSequence>();
        record->SetDisplayName(name, nullptr);
        record->SetText(letters);
        record->SetDNA(true);
        doc.GetSequenceList().push_back(std::move(record));
        return *doc.GetSequenceList().back();
    }

    FakeHost host;
    FakeMessages messages;
    FakeProgress progress;
    PSequenceDoc doc{host, messages, progress};
    TempFolder folder;
};

TEST_F(DocumentListeners, AListenerHearsAReplaceAnEditAndASave)
{
    Hearing listener;
    doc.AddListener(listener);
    // Adding the same listener twice must not tell it twice: one replace is heard below.
    doc.AddListener(listener);
    PSequence& record = Add("first", "ACGT");
    doc.ShowRecord(record, PSequenceDoc::kDNA, {});
    EXPECT_EQ(listener.heard, std::vector<std::string>{"replaced"});

    doc.GetForms().TypeIn({4, 4, "T", "A", false, false});
    doc.EditShownText(false);
    EXPECT_TRUE(record.IsModified());
    doc.ChooseForm("Original DNA", false, true);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"replaced", "edited", "forms"}));

    record.SetFilePath(folder.File("first.seq"));
    ASSERT_TRUE(doc.Save());
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"replaced", "edited", "forms", "saved"}));
    EXPECT_FALSE(record.IsModified());

    doc.RemoveListener(listener);
    // This replace comes after the removal, so the count stays at four.
    doc.ShowRecord(Add("second", "GG"), PSequenceDoc::kDNA, {});
    EXPECT_EQ(listener.heard.size(), 4u);
}

// A translation and a change of the reading frame or codon table are changes of the forms; a
// frame chosen again unchanged is none.
TEST_F(DocumentListeners, AListenerHearsTheFormsTranslatedAndTheSettingsChanged)
{
    Hearing listener;
    doc.ShowRecord(Add("first", "ATGAAA"), PSequenceDoc::kDNA, {});
    // Added after the record is shown, so that replace is not heard.
    doc.AddListener(listener);
    const POrganism standard = StandardCodeFromSource();
    doc.GetForms().UseSettings(2, standard);
    // The same frame and code again changes nothing and is not told; the second "forms" comes from
    // ToProtein.
    doc.GetForms().UseSettings(2, standard);
    doc.GetForms().ToProtein(true, false);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"forms", "forms"}));
    doc.RemoveListener(listener);
}

// A listener that leaves while it hears does not stop the others hearing.
TEST_F(DocumentListeners, AListenerMayLeaveWhileItHears)
{
    class Leaving : public Hearing {
    public:
        explicit Leaving(PSequenceDoc& doc) : doc(doc) {}
        void RecordReplaced() override
        {
            Hearing::RecordReplaced();
            // Takes itself off the list while the document is still going through it.
            doc.RemoveListener(*this);
        }
        PSequenceDoc& doc;
    };
    Leaving leaving(doc);
    Hearing staying;
    // The one that leaves comes first, so staying is still waiting for its turn when the list
    // changes.
    doc.AddListener(leaving);
    doc.AddListener(staying);
    doc.ShowRecord(Add("first", "ACGT"), PSequenceDoc::kDNA, {});
    // The second replace shows that leaving is really gone: it has heard one, staying two.
    doc.ShowRecord(Add("second", "GG"), PSequenceDoc::kDNA, {});
    EXPECT_EQ(leaving.heard, std::vector<std::string>{"replaced"});
    EXPECT_EQ(staying.heard, (std::vector<std::string>{"replaced", "replaced"}));
}

// A listener that another removes while the change is told does not hear that change: it may
// be on its way out.
TEST_F(DocumentListeners, AListenerRemovedByAnotherDuringAChangeDoesNotHearIt)
{
    class Removing : public Hearing {
    public:
        Removing(PSequenceDoc& doc, PSequenceDocListener& other) : doc(doc), other(other) {}
        void RecordReplaced() override
        {
            Hearing::RecordReplaced();
            doc.RemoveListener(other);
        }
        PSequenceDoc& doc;
        PSequenceDocListener& other;
    };
    Hearing removed;
    Removing removing(doc, removed);
    // removing is told first and takes removed off before its turn, so the document has to check
    // that a listener is still there before telling it.
    doc.AddListener(removing);
    doc.AddListener(removed);
    doc.ShowRecord(Add("first", "ACGT"), PSequenceDoc::kDNA, {});
    EXPECT_EQ(removing.heard, std::vector<std::string>{"replaced"});
    EXPECT_TRUE(removed.heard.empty());
    doc.RemoveListener(removing);
}

} // namespace
