#include "store/PShownForms.h"

#include "store/PCodonTranslator.h"
#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "store/PSequenceDocListener.h"
#include "store/PSequenceWindow.h"
#include "seqedit/POrganism.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kOriginalView = 0;
constexpr std::size_t kDnaView = PSequenceDoc::kDNA;
constexpr std::size_t kRnaView = PSequenceDoc::kRNA;
constexpr std::size_t kProteinView = PSequenceDoc::kProtein;

std::string Replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// A string that has fallen behind the shown one takes the edit at its end.
void Replace(std::string& target, std::size_t start, std::size_t end, std::string_view text)
{
    start = std::min(start, target.size());
    end = std::clamp(end, start, target.size());
    target.replace(start, end - start, text);
}

} // namespace

PShownForms::PShownForms(PSequenceDoc& document) : doc(document) {}

PShownForms::~PShownForms() = default;

void PShownForms::Show(const PSequence& record, int kind, std::vector<std::string> header)
{
    DropKeptTranslation();
    originalKind = shownKind = kind;
    viewIndex = kOriginalView;
    for (std::string& text : viewTexts)
        text.clear();
    viewTexts[kOriginalView] = record.GetText();
    rnaStale = false;
    rnaSourceView = kOriginalView;
    antisense = Complement(viewTexts[kOriginalView]);
    firstBaseNumber = record.GetFirstBaseNumber();
    headerLines = std::move(header);
}

void PShownForms::ShowAlignment(bool fresh)
{
    if (fresh) {
        DropKeptTranslation();
        for (std::string& text : viewTexts)
            text.clear();
        dnaComplement.clear();
        antisense.clear();
    }
    originalKind = shownKind = PSequenceDoc::kNothing;
    viewIndex = kOriginalView;
    firstBaseNumber = 1;
    headerLines.clear();
}

void PShownForms::ReadAs(int kind)
{
    originalKind = shownKind = kind;
}

void PShownForms::PutBack(const Choice& choice)
{
    viewIndex = choice.view < kViewCount ? choice.view : kOriginalView;
    originalKind = choice.originalKind;
    shownKind = choice.shownKind;
}

void PShownForms::TakeOriginal(const PSequence& record)
{
    viewTexts[kOriginalView] = record.GetText();
    if (originalKind == PSequenceDoc::kDNA)
        antisense = Complement(viewTexts[kOriginalView]);
}

void PShownForms::MatchAntisense()
{
    if (antisense.size() != GetShownText().size())
        antisense = Complement(GetShownText());
}

void PShownForms::TakeHeader(std::vector<std::string> header)
{
    headerLines = std::move(header);
}

void PShownForms::TypeIn(const Edit& edit)
{
    const std::string_view sameStrand = edit.typed;
    const std::string_view otherStrand = edit.complement;
    if (!edit.antisenseShown)
        Replace(viewTexts[viewIndex], edit.start, edit.end, sameStrand);
    if (!edit.translatedDna && shownKind == PSequenceDoc::kDNA)
        Replace(antisense, edit.start, edit.end, edit.antisenseShown ? sameStrand : otherStrand);
    if (edit.translatedDna)
        Replace(dnaComplement, edit.start, edit.end, edit.antisenseShown ? sameStrand : otherStrand);
    if (edit.antisenseShown)
        Replace(viewTexts[viewIndex], edit.start, edit.end, otherStrand);
    if (edit.translatedDna)
        Replace(viewTexts[kRnaView], edit.start, edit.end, edit.antisenseShown ? otherStrand : sameStrand);
}

void PShownForms::MarkEdited(bool translationEdited)
{
    switch (viewIndex) {
    case kProteinView:
        dnaStale = true;
        proteinStale = false;
        translatedFromOriginal = false;
        break;
    case kDnaView:
        proteinStale = true;
        dnaStale = false;
        MarkRnaStale(kDnaView);
        break;
    case kOriginalView:
        proteinStale = true;
        dnaStale = true;
        MarkRnaStale(kOriginalView);
        if (shownKind == PSequenceDoc::kDNA)
            translatedFromOriginal = false;
        break;
    default:
        break;
    }
    if (!translationEdited && keptTranslation)
        DropKeptTranslation();
}

void PShownForms::Choose(const std::string& entry, bool isNew, bool originalDnaListed)
{
    if (entry == "Translated Protein") {
        if (isNew && proteinStale)
            MakeProteinForm(originalDnaListed);
        ShowView(PSequenceDoc::kProtein);
    } else if (entry == "Translated RNA") {
        // Never older than the DNA text it stands for.
        if (rnaStale)
            MakeRnaForm(rnaSourceView);
        ShowView(PSequenceDoc::kRNA);
    } else if (entry == "Translated DNA") {
        if (isNew && dnaStale)
            MakeDnaForm(originalDnaListed);
        ShowView(PSequenceDoc::kDNA);
    } else {
        viewIndex = kOriginalView;
        shownKind = entry == "Original DNA" ? PSequenceDoc::kDNA : originalKind;
    }
}

void PShownForms::Release()
{
    DropKeptTranslation();
    firstBaseNumber = 1;
    viewIndex = kOriginalView;
    shownKind = originalKind;
    for (std::size_t index = 1; index < kViewCount; ++index)
        viewTexts[index].clear();
    rnaStale = false;
    rnaSourceView = kOriginalView;
}

void PShownForms::UseSettings(int frame, const POrganism& table)
{
    bool changed = false;
    if (readingFrame != frame) {
        readingFrame = frame >= 1 && frame <= 3 ? frame : 1;
        changed = true;
    }
    if (codonTable == nullptr || !(codonTable->GetName() == table.GetName())) {
        codonTable = std::make_unique<POrganism>(table);
        changed = true;
    }
    if (!changed)
        return;
    DropKeptTranslation();
    AnnounceChange();
}

void PShownForms::UseCodonTable(std::unique_ptr<POrganism> table)
{
    DropKeptTranslation();
    codonTable = std::move(table);
    AnnounceChange();
}

void PShownForms::DropKeptTranslation()
{
    keptTranslation.reset();
    translatedFromOriginal = false;
    proteinStale = true;
    if (PSequenceWindow* window = doc.GetWindow())
        window->SetShowSense(true);
}

void PShownForms::RnaToDna()
{
    viewTexts[kDnaView] = Replaced(GetShownText(), 'U', 'T');
    ShowView(PSequenceDoc::kDNA);
    AnnounceChange();
}

void PShownForms::ToProtein(bool fromOriginal, bool proteinListed)
{
    const std::string shown = GetShownText();
    if (shownKind == PSequenceDoc::kDNA)
        MakeRnaForm(viewIndex);
    const bool proteinToMake = proteinStale || dnaStale || viewTexts[kProteinView].empty();
    const bool translate = fromOriginal ? !IsKeptTranslationCurrent() : proteinToMake;
    if (translate) {
        std::string protein;
        TranslateDna(shown, protein, codonTable.get(), static_cast<std::size_t>(readingFrame), false);
        // What was kept may be a translation of the DNA form.
        if (fromOriginal)
            keptTranslation = protein;
        viewTexts[kProteinView] = std::move(protein);
        translatedFromOriginal = fromOriginal;
    } else if (fromOriginal) {
        viewTexts[kProteinView] = *keptTranslation;
    }
    proteinStale = false;
    if (proteinListed && (fromOriginal || translate))
        dnaStale = true;
    ShowView(PSequenceDoc::kProtein);
    AnnounceChange();
}

void PShownForms::ToDna(bool dnaListed)
{
    std::string dna;
    MakeCodonText(GetShownText(), dna, codonTable.get(), true);
    viewTexts[kDnaView] = dna;
    dnaStale = false;
    if (dnaListed)
        proteinStale = true;
    ShowView(PSequenceDoc::kDNA);
    dnaComplement = Complement(dna);
    AnnounceChange();
}

void PShownForms::Renumber(long number)
{
    firstBaseNumber = number == 0 ? 1 : number;
}

void PShownForms::GroupBy(int size)
{
    groupSize = size == 3 ? 3 : 10;
}

void PShownForms::TranslateDna(std::string_view text, std::string& output, const POrganism* table,
                               std::size_t start, bool spacing)
{
    if (const PSequenceWindow* window = doc.GetWindow(); window && window->ShowsBothStrands())
        viewTexts[kRnaView] = std::string(text);
    output = PCodonTranslator::Translate(text, table, start, spacing);
    if (!spacing && !keptTranslation)
        keptTranslation = output;
}

void PShownForms::MakeCodonText(std::string_view aminoAcids, std::string& output, const POrganism* table, bool dna)
{
    output = PCodonTranslator::CodonText(aminoAcids, table, dna, dna ? viewTexts[kRnaView] : viewTexts[kDnaView]);
    viewTexts[kRnaView] = output;
}

void PShownForms::MarkRnaStale(std::size_t changedView)
{
    if (changedView == rnaSourceView)
        rnaStale = true;
}

// The RNA form is the DNA text of the source view with U for T.
void PShownForms::MakeRnaForm(std::size_t sourceView)
{
    rnaSourceView = sourceView < kViewCount ? sourceView : kOriginalView;
    viewTexts[kRnaView] = Replaced(viewTexts[rnaSourceView], 'T', 'U');
    rnaStale = false;
}

// Made from the DNA form while that is current, else from the original: translated from an
// original DNA, through a DNA form made afresh from an original RNA or protein.
void PShownForms::MakeProteinForm(bool originalDnaListed)
{
    const bool fromOriginal = dnaStale || viewTexts[kDnaView].empty();
    if (fromOriginal && originalDnaListed) {
        if (IsKeptTranslationCurrent())
            viewTexts[kProteinView] = *keptTranslation;
        else
            TranslateOriginal();
    } else if (fromOriginal) {
        if (!IsKeptTranslationCurrent()) {
            DnaFormFromOriginal();
            viewTexts[kProteinView] = Translated(kDnaView);
            dnaStale = false;
        }
    } else {
        viewTexts[kProteinView] = Translated(kDnaView);
        translatedFromOriginal = false;
    }
    proteinStale = false;
}

// Back-translated from the protein form while that is current; else an original DNA is
// translated afresh first, and an original RNA or protein gives the DNA form directly.
void PShownForms::MakeDnaForm(bool originalDnaListed)
{
    const bool fromOriginal = proteinStale || viewTexts[kProteinView].empty();
    if (fromOriginal && originalDnaListed) {
        TranslateOriginal();
        proteinStale = false;
        DnaFormFromProtein();
    } else if (fromOriginal) {
        DnaFormFromOriginal();
    } else {
        DnaFormFromProtein();
    }
    dnaStale = false;
}

std::string PShownForms::Translated(std::size_t view)
{
    const std::string source = viewTexts[view];
    std::string protein;
    TranslateDna(source, protein, codonTable.get(), static_cast<std::size_t>(readingFrame), false);
    return protein;
}

// The translation of the original is kept for the next time it is asked for unchanged.
void PShownForms::TranslateOriginal()
{
    std::string protein = Translated(kOriginalView);
    keptTranslation = protein;
    translatedFromOriginal = true;
    viewTexts[kProteinView] = std::move(protein);
}

// An RNA reads as DNA with T for U; a protein as its codons.
void PShownForms::DnaFormFromOriginal()
{
    std::string dna = viewTexts[kOriginalView];
    if (originalKind == PSequenceDoc::kRNA)
        std::replace(dna.begin(), dna.end(), 'U', 'T');
    else
        MakeCodonText(viewTexts[kOriginalView], dna, codonTable.get(), true);
    SetDnaForm(std::move(dna));
}

void PShownForms::DnaFormFromProtein()
{
    const std::string protein = viewTexts[kProteinView];
    std::string dna;
    MakeCodonText(protein, dna, codonTable.get(), true);
    SetDnaForm(std::move(dna));
}

// The anti-sense strand of the DNA form is what the anti-sense view of it shows.
void PShownForms::SetDnaForm(std::string dna)
{
    dnaComplement = Complement(dna);
    viewTexts[kDnaView] = std::move(dna);
    MarkRnaStale(kDnaView);
}

// The kinds of text number as the views that hold them.
void PShownForms::ShowView(int view)
{
    viewIndex = static_cast<std::size_t>(view);
    shownKind = view;
}

void PShownForms::AnnounceChange()
{
    doc.Announce(&PSequenceDocListener::FormsChanged);
}

std::string PShownForms::Complement(std::string_view text) const
{
    std::string complement;
    doc.LoadAntisense(text, complement, false);
    return complement;
}
