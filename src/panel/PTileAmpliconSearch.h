#pragma once

#include "panel/PTileDesign.h"
#include "panel/PTileDocHost.h"
#include "panel/PTilePoolDimers.h"
#include "panel/PTilePrimerCheck.h"
#include "search/PSearchCriteria.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class PCPrimer;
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
// made again after primers are banned search no window twice. A Find that looked at none of the
// primers banned since finds the same again, so each ban names the first Find it can change.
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

    // The pool's primers stay for the dimer checks of the amplicons after it. The Finds are
    // counted from 0.
    Outcome Find(const Window& window, int pool);
    // No amplicon may take these primers (5' to 3') from now on. The first Find that looked at
    // one of them, or the count of Finds when none did: the Finds before it find the same again.
    std::size_t Ban(const std::set<std::string>& primers);
    // Back to where the search stood before that Find, its pools holding the design's primers
    // before that place.
    void RewindTo(std::size_t find, std::size_t primers);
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
    struct Candidate {
        Found found;
        // The primers' ids, left and right.
        std::array<std::uint32_t, 2> ids;
    };
    struct Listing {
        std::vector<Candidate> suited;
        std::optional<std::size_t> unsuitedAfter;
    };
    using ListingKey = std::tuple<int32_t, int32_t, int>;

    std::unique_ptr<PSearchCriteria> CriteriaAt(int level) const;
    Stretch OpenStretch(const Window& window);
    const Listing& ListingOf(const Window& window, int level, Stretch& stretch);
    Listing Search(const Stretch& stretch, const Window& window, int level);
    // Of the level's pairs, the first that is not banned and fits its pool; none otherwise, the
    // reason of the refusals kept in `reason`.
    Outcome Choose(const Listing& listing, int pool, int level, PTileDesign::GapReason& reason);
    bool Suits(const PPair& pair, int32_t offset) const;
    std::uint32_t IdOf(const std::string& primer);
    // The Find under way has looked at the candidate's primers.
    void Examine(const Candidate& candidate);
    bool IsBanned(const Candidate& candidate) const;
    PTileDesign::Primer MakePrimer(const PCPrimer& primer, int32_t offset) const;

    const PTileRequest& itsRequest;
    const PTileReference& itsReference;
    PTilePrimerCheck itsCheck;
    PTilePoolDimers itsDimers;
    // Each primer of the listings by its letters; by id, whether it made a stray product with
    // its pool in an earlier layout and the first Find that looked at it.
    std::unordered_map<std::string, std::uint32_t> itsIds;
    std::vector<bool> itsBanned;
    std::vector<std::size_t> itsFirstFind;
    // The ids in the order of their first Find, to forget the Finds from one on.
    std::vector<std::uint32_t> itsExamined;
    std::size_t itsFinds = 0;
    const PPreferences& itsPreferences;
    PTileDocHost itsHost;
    // The reference's letters as the searches read them.
    std::string itsCoded;
    float itsReferenceTm = 0;
    std::map<ListingKey, Listing> itsListings;
};
