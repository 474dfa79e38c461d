#pragma once

#include "panel/PTileAmpliconSearch.h"
#include "panel/PTileDesign.h"
#include "panel/PTileRequest.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class PTileProgress;
class PTileReference;

// A panel laid out left to right over each region, amplicon by amplicon as the search finds
// them: each left primer within a window two primers wide that keeps the overlap, retried back
// to the last amplicon before the tiling leaves a gap.
class PTileLayout {
public:
    PTileLayout(const PTileRequest& request, const PTileReference& reference);

    // Lays out from where the layout stands to the end of the last region; false when
    // cancelled, the amplicons placed so far kept.
    bool Continue(PTileAmpliconSearch& search, PTileProgress& progress);
    PTileDesign& Design() { return itsDesign; }
    const PTileDesign& Design() const { return itsDesign; }
    // The bases of the regions.
    int64_t Total() const { return itsTotal; }

private:
    // Where the layout stands within a region.
    struct Cursor {
        int64_t doneBefore = 0;
        int pool = 1;
        // Bases before this one are covered.
        int32_t covered = 0;
        // The next left primer starts after this base and not after `latest`.
        int32_t floor = -1;
        int32_t latest = 0;
        // Where the window that found nothing ended, while the one before it is tried.
        std::optional<int32_t> retreatedFrom;
        // Why the windows since the last amplicon found none.
        std::optional<PTileDesign::GapReason> failure;
    };

    void EnterRegion(std::size_t region);
    // False when cancelled.
    bool TileRegion(PTileAmpliconSearch& search, PTileProgress& progress);
    void Place(const PTileAmpliconSearch::Found& found, PTileAmpliconSearch& search);

    const PTileRequest& itsRequest;
    int32_t itsReferenceLength;
    std::vector<PTileRequest::Range> itsRegions;
    int64_t itsTotal = 0;
    PTileDesign itsDesign;
    std::size_t itsRegion = 0;
    Cursor itsCursor;
};
