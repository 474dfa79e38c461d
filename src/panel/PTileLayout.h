#pragma once

#include "panel/PTileDesign.h"
#include "panel/PTileRequest.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class PTileAmpliconSearch;
class PTileProgress;
class PTileReference;

// A panel laid out left to right over each region, amplicon by amplicon as the search finds
// them: each left primer within a window two primers wide that keeps the overlap, retried back
// to the last amplicon before the tiling leaves a gap. Where the layout stood before each Find
// is kept, so that a layout made again after primers are banned goes back to the first Find the
// bans can change and keeps every amplicon and gap before it.
class PTileLayout {
public:
    PTileLayout(const PTileRequest& request, const PTileReference& reference);

    // Lays out from where the layout stands to the end of the last region; false when
    // cancelled, the amplicons placed so far kept.
    bool Continue(PTileAmpliconSearch& search, PTileProgress& progress);
    // Back to where the layout stood before that Find (counted from 0), the search with it.
    void RewindTo(std::size_t find, PTileAmpliconSearch& search);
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
    // Where the layout stood before a Find.
    struct Mark {
        std::size_t region;
        Cursor cursor;
        std::size_t amplicons;
        std::size_t gaps;
    };

    void EnterRegion(std::size_t region);
    // False when cancelled.
    bool TileRegion(PTileAmpliconSearch& search, PTileProgress& progress);
    void Place(const PTileDesign::Amplicon& amplicon, const PTileDesign::Primer& left,
               const PTileDesign::Primer& right, PTileAmpliconSearch& search);

    const PTileRequest& itsRequest;
    int32_t itsReferenceLength;
    std::vector<PTileRequest::Range> itsRegions;
    int64_t itsTotal = 0;
    PTileDesign itsDesign;
    std::size_t itsRegion = 0;
    Cursor itsCursor;
    // One for each Find so far.
    std::vector<Mark> itsMarks;
};
