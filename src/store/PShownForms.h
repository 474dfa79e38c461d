#pragma once
// What the windows show of the current sequence: its text in each form (view 0 the original,
// 1 its DNA form, 2 its RNA form, 3 its protein form), the form chosen, the kinds, both strands,
// the reading frame and codon table, the kept translation, the numbering and the header. A form
// made from another goes stale when that one changes, and is made again when it is next chosen:
// no form is shown older than the text it was made from. Changes come only by the operations.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class POrganism;
class PSequence;
class PSequenceDoc;

class PShownForms {
public:
    static constexpr std::size_t kViewCount = 4;

    // The form chosen and the kinds: what a read that gave nothing puts back.
    struct Choice {
        std::size_t view = 0;
        int originalKind = 0;
        int shownKind = 0;
    };
    // One edit of the shown text: start..end (start <= end; equal inserts) becomes typed, and
    // the strand beside it takes complement.
    struct Edit {
        std::size_t start = 0;
        std::size_t end = 0;
        std::string_view typed;
        std::string_view complement;
        bool antisenseShown = false;
        bool translatedDna = false;
    };

    // The document lends its window (which may show both strands) and its anti-sense reading.
    explicit PShownForms(PSequenceDoc& doc);
    ~PShownForms();
    PShownForms(const PShownForms&) = delete;
    PShownForms& operator=(const PShownForms&) = delete;

    const std::string& GetViewText(std::size_t index) const { return viewTexts[index]; }
    const std::string& GetShownText() const { return viewTexts[viewIndex]; }
    std::size_t GetViewIndex() const { return viewIndex; }
    Choice GetChoice() const { return {viewIndex, originalKind, shownKind}; }
    int GetOriginalKind() const { return originalKind; }
    int GetShownKind() const { return shownKind; }
    // The anti-sense strand of the original; the complement of the DNA form.
    const std::string& GetAntisense() const { return antisense; }
    const std::string& GetDnaComplement() const { return dnaComplement; }
    int GetReadingFrame() const { return readingFrame; }
    const POrganism* GetCodonTable() const { return codonTable.get(); }
    long GetFirstBaseNumber() const { return firstBaseNumber; }
    const std::vector<std::string>& GetHeaderLines() const { return headerLines; }
    int GetGroupSize() const { return groupSize; }
    // The translation of the original kept for the next time it is asked for unchanged.
    const std::string* GetKeptTranslation() const { return keptTranslation ? &*keptTranslation : nullptr; }
    bool IsTranslatedFromOriginal() const { return translatedFromOriginal; }
    bool IsProteinFormStale() const { return proteinStale; }
    bool IsDnaFormStale() const { return dnaStale; }
    bool IsRnaFormStale() const { return rnaStale; }

    // The record's letters become the original, of the kind; the other forms are empty until
    // chosen; its anti-sense strand, numbering and header come with it.
    void Show(const PSequence& record, int kind, std::vector<std::string> header);
    // An alignment is shown: no kind, the first view, numbered from 1, no header. fresh: a newly
    // taken alignment, whose views hold nothing of the sequence before.
    void ShowAlignment(bool fresh);
    // The records read next are of the kind, and shown as it.
    void ReadAs(int kind);
    // The original is the form shown, as every read leaves it.
    void ShowOriginal() { viewIndex = 0; }
    void PutBack(const Choice& choice);
    // The original goes back to the record's letters (a discarded change).
    void TakeOriginal(const PSequence& record);
    // The anti-sense strand is made again when it no longer matches the shown text in length.
    void MatchAntisense();
    // The header of the shown record as last written.
    void TakeHeader(std::vector<std::string> header);

    // One edit of the shown text, and of every text beside it letter by letter.
    void TypeIn(const Edit& edit);
    // After the edits: the forms made from the shown one are stale; an edit of the original also
    // drops its kept translation.
    void MarkEdited(bool translationEdited);
    // The view list's entry ("Original DNA", "Translated Protein", ...) is chosen; isNew when it
    // differs from the entry chosen before, since choosing the shown form again makes nothing.
    // A stale form is made again first; then the shown view and kind follow the entry.
    // originalDnaListed: the list's first entry is "Original DNA".
    void Choose(const std::string& entry, bool isNew, bool originalDnaListed);
    // Only the original is kept, shown as itself and numbered from 1.
    void Release();

    // The translations and the settings below are announced to the document's listeners as a
    // change of the forms. The reading frame and table become these; a change drops the kept
    // translation.
    void UseSettings(int frame, const POrganism& table);
    // The table (perhaps edited under its old name) replaces the one in use.
    void UseCodonTable(std::unique_ptr<POrganism> table);
    // Drops the kept translation of the original: the protein form must be made again.
    void DropKeptTranslation();
    // An RNA text as DNA: each U becomes T.
    void RnaToDna();
    // The shown DNA or RNA translated in the frame with the table; U reads as T, and a DNA text
    // also gets its RNA form. fromOriginal: the original DNA is shown, and its kept translation
    // serves while it is current; otherwise the protein form is made again only when it or the
    // DNA form is stale. proteinListed: the view list holds "Translated Protein", whose DNA form
    // no longer matches a protein made here.
    void ToProtein(bool fromOriginal, bool proteinListed);
    // The shown protein as DNA, each amino acid its table's degenerate codon, with its
    // complement. dnaListed: the view list holds "Translated DNA".
    void ToDna(bool dnaListed);
    // Numbers the shown letters from the number (0 reads as 1).
    void Renumber(long number);
    // Groups the shown letters by 3 or else by 10.
    void GroupBy(int size);

    // Text services that leave their work in the RNA view, which a window showing both strands
    // draws from; a translation without spacing is kept while none is.
    void TranslateDna(std::string_view text, std::string& output, const POrganism* table, std::size_t start,
                      bool spacing);
    void MakeCodonText(std::string_view aminoAcids, std::string& output, const POrganism* table, bool dna);

private:
    void MarkRnaStale(std::size_t changedView);
    void MakeRnaForm(std::size_t sourceView);
    void MakeProteinForm(bool originalDnaListed);
    void MakeDnaForm(bool originalDnaListed);
    std::string Translated(std::size_t view);
    void TranslateOriginal();
    // The DNA form from the original RNA or protein, respectively from the protein form.
    void DnaFormFromOriginal();
    void DnaFormFromProtein();
    void SetDnaForm(std::string dna);
    void ShowView(int view);
    bool IsKeptTranslationCurrent() const { return translatedFromOriginal && keptTranslation; }
    std::string Complement(std::string_view text) const;
    void AnnounceChange();

    PSequenceDoc& doc;
    std::array<std::string, kViewCount> viewTexts;
    std::size_t viewIndex = 0;
    int originalKind = 0;
    int shownKind = 0;
    std::string antisense;
    std::string dnaComplement;
    int readingFrame = 1;
    std::unique_ptr<POrganism> codonTable;
    long firstBaseNumber = 1;
    std::vector<std::string> headerLines;
    int groupSize = 10;
    std::optional<std::string> keptTranslation;
    bool translatedFromOriginal = false;
    bool proteinStale = true;
    bool dnaStale = false;
    bool rnaStale = false;
    std::size_t rnaSourceView = 0;
};
