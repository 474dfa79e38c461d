#include "store/PShownTextTranslation.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"
#include "seqedit/POrganism.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

std::string Replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

void Show(PSequenceDoc& doc, int kind)
{
    doc.SetViewIndex(static_cast<std::size_t>(kind));
    doc.SetShownKind(kind);
}

bool IsProteinToMake(const PSequenceDoc& doc)
{
    return doc.IsProteinViewStale() || doc.IsDnaViewStale() || doc.GetViewText(PSequenceDoc::kProtein).empty();
}

} // namespace

void PShownTextTranslation::UseSettings(PSequenceDoc& doc, int frame, const POrganism& table)
{
    bool changed = false;
    if (doc.GetReadingFrame() != frame) {
        doc.SetReadingFrame(frame);
        changed = true;
    }
    if (doc.GetCodonTable() == nullptr || !(doc.GetCodonTable()->GetName() == table.GetName())) {
        doc.SetCodonTable(std::make_unique<POrganism>(table));
        changed = true;
    }
    if (changed)
        doc.SetViewMode();
}

void PShownTextTranslation::RnaToDna(PSequenceDoc& doc)
{
    doc.SetViewText(PSequenceDoc::kDNA, Replaced(doc.GetShownText(), 'U', 'T'));
    Show(doc, PSequenceDoc::kDNA);
}

void PShownTextTranslation::ToProtein(PSequenceDoc& doc, bool fromOriginal, bool proteinListed)
{
    const std::string shown = doc.GetShownText();
    if (doc.GetShownKind() == PSequenceDoc::kDNA)
        doc.MakeRnaForm(doc.GetViewIndex());
    const bool translate = fromOriginal ? !doc.IsKeptTranslationCurrent() : IsProteinToMake(doc);
    if (translate) {
        std::string protein;
        doc.TranslateDna(shown, protein, doc.GetCodonTable(), static_cast<std::size_t>(doc.GetReadingFrame()), false);
        // What was kept may be a translation of the DNA form.
        if (fromOriginal)
            doc.KeepTranslation(protein);
        doc.SetViewText(PSequenceDoc::kProtein, std::move(protein));
        doc.SetTranslatedFromOriginal(fromOriginal);
    } else if (fromOriginal) {
        doc.SetViewText(PSequenceDoc::kProtein, *doc.GetViewMode());
    }
    doc.SetProteinViewStale(false);
    if (proteinListed && (fromOriginal || translate))
        doc.SetDnaViewStale(true);
    Show(doc, PSequenceDoc::kProtein);
}

void PShownTextTranslation::ToDna(PSequenceDoc& doc, bool dnaListed)
{
    std::string dna;
    doc.MakeCodonText(doc.GetShownText(), dna, doc.GetCodonTable(), true);
    doc.SetViewText(PSequenceDoc::kDNA, dna);
    doc.SetDnaViewStale(false);
    if (dnaListed)
        doc.SetProteinViewStale(true);
    Show(doc, PSequenceDoc::kDNA);
    std::string complement;
    doc.LoadAntisense(dna, complement, false);
    doc.SetCurrentText(std::move(complement));
}
