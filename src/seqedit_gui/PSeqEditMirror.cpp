#include "seqedit_gui/PSeqEditMirror.h"

#include "seqedit_gui/PSeqComplement.h"

#include "store/PSequence.h"
#include "store/PSequenceDoc.h"

#include <algorithm>

namespace {
constexpr std::size_t translatedRnaView = 2;
} // namespace

void PSeqEditMirror::Apply(PSequenceDoc& doc, const Context& context, std::size_t start, std::size_t end,
                           std::string_view typed)
{
    const std::string complement = PSeqComplement::Of(typed);
    const std::string_view sameStrand = typed;
    const std::string_view otherStrand = complement;
    const std::size_t viewIndex = doc.GetViewIndex();

    // Both strands take the edit at the same places; the record notes it once.
    const std::size_t shownLength = doc.GetViewText(viewIndex).size();
    const std::size_t from = std::min(start, shownLength);
    doc.NoteShownEdit(from, std::clamp(end, from, shownLength), typed.size());
    if (!context.antisenseShown) {
        std::string shown = doc.GetViewText(viewIndex);
        Replace(shown, start, end, typed);
        doc.SetViewText(viewIndex, std::move(shown));
    }
    if (!context.translatedDna && doc.GetShownKind() == PSequenceDoc::kDNA) {
        std::string antisense = doc.GetAntisense();
        Replace(antisense, start, end, context.antisenseShown ? sameStrand : otherStrand);
        doc.SetAntisense(std::move(antisense));
    }
    if (context.translatedDna) {
        std::string current = doc.GetCurrentText();
        Replace(current, start, end, context.antisenseShown ? sameStrand : otherStrand);
        doc.SetCurrentText(std::move(current));
    }
    if (context.antisenseShown) {
        std::string sense = doc.GetViewText(viewIndex);
        Replace(sense, start, end, otherStrand);
        doc.SetViewText(viewIndex, std::move(sense));
    }
    if (context.translatedDna) {
        std::string rna = doc.GetViewText(translatedRnaView);
        Replace(rna, start, end, context.antisenseShown ? otherStrand : sameStrand);
        doc.SetViewText(translatedRnaView, std::move(rna));
    }
}

// A string that has fallen behind the shown one takes the edit at its end.
void PSeqEditMirror::Replace(std::string& target, std::size_t start, std::size_t end, std::string_view text)
{
    start = std::min(start, target.size());
    end = std::clamp(end, start, target.size());
    target.replace(start, end - start, text);
}
