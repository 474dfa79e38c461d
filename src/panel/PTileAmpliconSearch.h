#pragma once

#include "panel/PTileDesign.h"
#include "panel/PTileDocHost.h"
#include "panel/PTilePoolDimers.h"
#include "panel/PTilePrimerCheck.h"
#include "search/PSearchCriteria.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class PCPrimer;
class PLoadedBackground;
class PPair;
class PPreferences;
class PPrimerDesignDoc;
class PTileReference;
class PTileRequest;

// One amplicon of a panel: the program's pair search over the stretch of the reference (IUPAC
// letters where the genomes vary) the amplicon can reach, its left primer starting within a
// window, the stringency relaxed level by level until a pair passes; of the pairs found, the
// first by rating whose primers suit the genomes, are not banned and form no dimer with their
// pool is taken. The pairs a window's search passes at a level are kept, so that the layouts
// made again after primers are banned search no window twice.
// The Tm the levels centre on is the whole reference's, so that every amplicon of the panel
// is held to the same Tm.
class PTileAmpliconSearch {
public:
    struct Window {
        // The left primer starts from `earliest` to `latest`, 0-based.
        int32_t earliest = 0;
        int32_t latest = 0;
    };
    struct Found {
        PTileDesign::Amplicon amplicon;
        PTileDesign::Primer left;
        PTileDesign::Primer right;
    };
    struct Outcome {
        std::optional<Found> found;
        // Why none was found.
        PTileDesign::GapReason reason = PTileDesign::GapReason::kNoPrimerPasses;
    };

    PTileAmpliconSearch(const PTileRequest& request, const PTileReference& reference, const PPreferences& preferences,
                        const AnalysisConditions& conditions);
    ~PTileAmpliconSearch();
    PTileAmpliconSearch(const PTileAmpliconSearch&) = delete;
    PTileAmpliconSearch& operator=(const PTileAmpliconSearch&) = delete;

    void UseBackgrounds(PLoadedBackground* backgrounds) { itsBackgrounds = backgrounds; }
    // Starts a layout again with empty pools; the primers (5' to 3') no amplicon may take.
    void Restart(std::set<std::string> banned);
    // The pool's primers stay for the dimer checks of the amplicons after it.
    Outcome Find(const Window& window, int pool);
    // The found pair's primers joined the design at those places.
    void Placed(long left, long right) { itsDimers.AddJudged({left, right}); }
    const PTilePoolDimers& Dimers() const { return itsDimers; }

private:
    // The stretch of the reference a window's amplicons can lie on, as a design document.
    struct Stretch {
        int32_t offset = 0;
        std::unique_ptr<PPrimerDesignDoc> document;
    };

    // The pairs of one window's search at one level with their left primer in the window, in
    // the order of their rating: those that suit the genomes, and how many of these came before
    // the first that did not.
    struct Listing {
        std::vector<Found> suited;
        std::optional<std::size_t> unsuitedAfter;
    };
    using ListingKey = std::tuple<int32_t, int32_t, int>;

    std::unique_ptr<PSearchCriteria> CriteriaAt(int level) const;
    Stretch OpenStretch(const Window& window);
    const Listing& ListingOf(const Window& window, int level, Stretch& stretch);
    Listing Search(const Stretch& stretch, const Window& window, int level) const;
    // Of the level's pairs, the first that is not banned and fits its pool; none otherwise, the
    // reason of the refusals kept in `reason`.
    Outcome Choose(const Listing& listing, int pool, int level, PTileDesign::GapReason& reason);
    bool Suits(const PPair& pair, int32_t offset) const;
    PTileDesign::Primer MakePrimer(const PCPrimer& primer, int32_t offset) const;

    const PTileRequest& itsRequest;
    const PTileReference& itsReference;
    PTilePrimerCheck itsCheck;
    PTilePoolDimers itsDimers;
    // Primers that made stray products with their pool in an earlier layout.
    std::set<std::string> itsBanned;
    const PPreferences& itsPreferences;
    PTileDocHost itsHost;
    // The reference's letters as the searches read them.
    std::string itsCoded;
    PLoadedBackground* itsBackgrounds = nullptr;
    float itsReferenceTm = 0;
    std::map<ListingKey, Listing> itsListings;
};
