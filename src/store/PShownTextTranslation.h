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
    // as T, and a DNA text also gets its RNA form.
    static void ToProtein(PSequenceDoc& doc);
    // The shown protein as DNA, each amino acid its table's degenerate codon; the complement of
    // the DNA becomes the current text.
    static void ToDna(PSequenceDoc& doc);
};
