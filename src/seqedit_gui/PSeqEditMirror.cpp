#include "seqedit_gui/PSeqEditMirror.h"

#include "seqedit_gui/PSeqComplement.h"

#include "store/PSequenceDoc.h"

void PSeqEditMirror::Apply(PSequenceDoc& doc, const Context& context, std::size_t start, std::size_t end,
                           std::string_view typed)
{
    const std::string complement = PSeqComplement::Of(typed);
    doc.GetForms().TypeIn({start, end, typed, complement, context.antisenseShown, context.translatedDna});
}
