#include "seqedit_gui/PSeqEditMirror.h"

#include "seqedit_gui/PSeqComplement.h"

#include "store/PSequenceDoc.h"

#include <algorithm>

void PSeqEditMirror::Apply(PSequenceDoc& doc, const Context& context, std::size_t start, std::size_t end,
                           std::string_view typed)
{
    const std::string complement = PSeqComplement::Of(typed);
    // Both strands take the edit at the same places; the record notes it once.
    const std::size_t shownLength = doc.GetShownText().size();
    const std::size_t from = std::min(start, shownLength);
    doc.NoteShownEdit(from, std::clamp(end, from, shownLength), typed.size());
    doc.GetForms().TypeIn({start, end, typed, complement, context.antisenseShown, context.translatedDna});
}
