#include "store/PLayoutScan.h"

#include "store/PSequenceLayout.h"

bool PLayoutScan::EndedEarly() const
{
    const bool closedByDoubleSlash =
        fileFormat == PSequenceLayout::kGenBank || fileFormat == PSequenceLayout::kEmbl;
    return markerLine != 0 && closedByDoubleSlash && !entryEnded;
}
