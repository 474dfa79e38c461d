#pragma once
// Turns the sequence document's shown text into another form, in its view texts (1 the DNA
// form, 2 the RNA form, 3 the protein form), and shows that form.
class POrganism;
class PSequenceDoc;

class PShownTextTranslation {
public:
    // The reading frame and codon table become the document's; a change drops the stored
    // protein translation, which no longer matches them.
    static void UseSettings(PSequenceDoc& doc, int frame, const POrganism& table);
    // An RNA text as DNA: each U becomes T.
    static void RnaToDna(PSequenceDoc& doc);
    // The shown DNA or RNA text translated in the document's frame with its table; U is read
    // as T, and a DNA text also gets its RNA form. fromOriginal: the original DNA is shown, and
    // its kept translation serves while it is current. Otherwise the protein form is made
    // again only when it or the DNA form is stale. proteinListed: the view list holds
    // "Translated Protein", whose DNA form no longer matches a protein made here.
    static void ToProtein(PSequenceDoc& doc, bool fromOriginal, bool proteinListed);
    // The shown protein as DNA, each amino acid its table's degenerate codon; the complement of
    // the DNA becomes the current text. dnaListed: the view list holds "Translated DNA".
    static void ToDna(PSequenceDoc& doc, bool dnaListed);
};
