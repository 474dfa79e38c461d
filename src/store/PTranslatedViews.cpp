#include "store/PTranslatedViews.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kOriginalView = 0;

std::string Translated(PSequenceDoc& doc, std::size_t view)
{
    const std::string source = doc.GetViewText(view);
    std::string protein;
    doc.TranslateDna(source, protein, doc.GetCodonTable(), static_cast<std::size_t>(doc.GetReadingFrame()), false);
    return protein;
}

} // namespace

void PTranslatedViews::MarkOtherViewsStale(PSequenceDoc& doc)
{
    switch (doc.GetViewIndex()) {
    case PSequenceDoc::kProtein:
        doc.SetDnaViewStale(true);
        doc.SetProteinViewStale(false);
        doc.SetTranslatedFromOriginal(false);
        break;
    case PSequenceDoc::kDNA:
        doc.SetProteinViewStale(true);
        doc.SetDnaViewStale(false);
        doc.MarkRnaFormStale(PSequenceDoc::kDNA);
        break;
    case kOriginalView:
        doc.SetProteinViewStale(true);
        doc.SetDnaViewStale(true);
        doc.MarkRnaFormStale(kOriginalView);
        if (doc.GetShownKind() == PSequenceDoc::kDNA)
            doc.SetTranslatedFromOriginal(false);
        break;
    default:
        break;
    }
}

void PTranslatedViews::Choose(PSequenceDoc& doc, const std::string& entry, bool isNew, bool originalDnaListed)
{
    if (entry == "Translated Protein") {
        if (isNew && doc.IsProteinViewStale())
            MakeProteinForm(doc, originalDnaListed);
        Show(doc, PSequenceDoc::kProtein);
    } else if (entry == "Translated RNA") {
        // Never older than the DNA text it stands for.
        if (doc.IsRnaViewStale())
            doc.MakeRnaForm(doc.GetRnaSourceView());
        Show(doc, PSequenceDoc::kRNA);
    } else if (entry == "Translated DNA") {
        if (isNew && doc.IsDnaViewStale())
            MakeDnaForm(doc, originalDnaListed);
        Show(doc, PSequenceDoc::kDNA);
    } else {
        doc.SetViewIndex(kOriginalView);
        doc.SetShownKind(entry == "Original DNA" ? PSequenceDoc::kDNA : doc.GetOriginalKind());
    }
}

// Made from the DNA form while that is current, else from the original: translated from an
// original DNA, through a DNA form made afresh from an original RNA or protein.
void PTranslatedViews::MakeProteinForm(PSequenceDoc& doc, bool originalDnaListed)
{
    const bool fromOriginal = doc.IsDnaViewStale() || doc.GetViewText(PSequenceDoc::kDNA).empty();
    if (fromOriginal && originalDnaListed) {
        if (doc.IsKeptTranslationCurrent())
            doc.SetViewText(PSequenceDoc::kProtein, *doc.GetViewMode());
        else
            TranslateOriginal(doc);
    } else if (fromOriginal) {
        if (!doc.IsKeptTranslationCurrent()) {
            DnaFormFromOriginal(doc);
            doc.SetViewText(PSequenceDoc::kProtein, Translated(doc, PSequenceDoc::kDNA));
            doc.SetDnaViewStale(false);
        }
    } else {
        doc.SetViewText(PSequenceDoc::kProtein, Translated(doc, PSequenceDoc::kDNA));
        doc.SetTranslatedFromOriginal(false);
    }
    doc.SetProteinViewStale(false);
}

// Back-translated from the protein form while that is current; else an original DNA is
// translated afresh first, and an original RNA or protein gives the DNA form directly.
void PTranslatedViews::MakeDnaForm(PSequenceDoc& doc, bool originalDnaListed)
{
    const bool fromOriginal = doc.IsProteinViewStale() || doc.GetViewText(PSequenceDoc::kProtein).empty();
    if (fromOriginal && originalDnaListed) {
        TranslateOriginal(doc);
        doc.SetProteinViewStale(false);
        DnaFormFromProtein(doc);
    } else if (fromOriginal) {
        DnaFormFromOriginal(doc);
    } else {
        DnaFormFromProtein(doc);
    }
    doc.SetDnaViewStale(false);
}

// The translation of the original is kept for the next time it is asked for unchanged.
void PTranslatedViews::TranslateOriginal(PSequenceDoc& doc)
{
    std::string protein = Translated(doc, kOriginalView);
    doc.KeepTranslation(protein);
    doc.SetTranslatedFromOriginal(true);
    doc.SetViewText(PSequenceDoc::kProtein, std::move(protein));
}

// An RNA reads as DNA with T for U; a protein as its codons.
void PTranslatedViews::DnaFormFromOriginal(PSequenceDoc& doc)
{
    std::string dna = doc.GetViewText(kOriginalView);
    if (doc.GetOriginalKind() == PSequenceDoc::kRNA)
        std::replace(dna.begin(), dna.end(), 'U', 'T');
    else
        doc.MakeCodonText(doc.GetViewText(kOriginalView), dna, doc.GetCodonTable(), true);
    SetDnaForm(doc, std::move(dna));
}

void PTranslatedViews::DnaFormFromProtein(PSequenceDoc& doc)
{
    const std::string protein = doc.GetViewText(PSequenceDoc::kProtein);
    std::string dna;
    doc.MakeCodonText(protein, dna, doc.GetCodonTable(), true);
    SetDnaForm(doc, std::move(dna));
}

// The anti-sense strand of the DNA form is what the anti-sense view of it shows.
void PTranslatedViews::SetDnaForm(PSequenceDoc& doc, std::string dna)
{
    std::string antisense;
    doc.LoadAntisense(dna, antisense, false);
    doc.SetViewText(PSequenceDoc::kDNA, std::move(dna));
    doc.SetCurrentText(std::move(antisense));
    doc.MarkRnaFormStale(PSequenceDoc::kDNA);
}

// The kinds of text number as the views that hold them.
void PTranslatedViews::Show(PSequenceDoc& doc, int view)
{
    doc.SetViewIndex(static_cast<std::size_t>(view));
    doc.SetShownKind(view);
}
