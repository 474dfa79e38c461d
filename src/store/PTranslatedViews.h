#pragma once
// The forms of the current sequence made from one another: the original text (view 0), its
// DNA form (view 1), RNA form (view 2) and protein form (view 3). An edit of one makes the
// forms made from it stale; a stale form is made again when it is next chosen, never before.

#include <string>

class PSequenceDoc;

class PTranslatedViews {
public:
    // After an edit of the shown text: the forms made from it are stale.
    static void MarkOtherViewsStale(PSequenceDoc& doc);
    // The view list's entry ("Original DNA", "Translated Protein", ...) is chosen; isNew when it
    // differs from the entry chosen before, since choosing the shown form again makes nothing.
    // A stale form is made again first; then the shown view and the kind of the shown text
    // follow the entry. originalDnaListed: the list's first entry is "Original DNA".
    static void Choose(PSequenceDoc& doc, const std::string& entry, bool isNew, bool originalDnaListed);

private:
    static void MakeProteinForm(PSequenceDoc& doc, bool originalDnaListed);
    static void MakeDnaForm(PSequenceDoc& doc, bool originalDnaListed);
    static void TranslateOriginal(PSequenceDoc& doc);
    // The DNA form from the original RNA or protein, and its anti-sense strand.
    static void DnaFormFromOriginal(PSequenceDoc& doc);
    // The DNA form back-translated from the protein form, and its anti-sense strand.
    static void DnaFormFromProtein(PSequenceDoc& doc);
    static void SetDnaForm(PSequenceDoc& doc, std::string dna);
    static void Show(PSequenceDoc& doc, int view);
};
