#pragma once

#include "panel/PTileDesign.h"
#include "panel/PTileDocHost.h"
#include "panel/PTilePoolDimers.h"
#include "panel/PTilePoolSites.h"
#include "panel/PTilePrimerCheck.h"
#include "search/PSearchCriteria.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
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
// first by rating whose primers suit the genomes, form no dimer with their pool and make no
// stray product with it is taken, so that each amplicon placed is final. The search pairs only
// primers that suit the genomes, form no dimer with the pool and make no product with it, as
// the pairs it lists are mostly made of its few best primers: were those to conflict with the
// pool, every pair listed would. Only where no such pair is found are the pairs of every primer
// judged, to name the reason. A pair whose primers also anneal further along the reference is
// taken only when no pair of any level that does not fits: its sites would keep the pool's
// later amplicons off the bases around them.
// The Tm the levels centre on is the whole reference's, so that every amplicon of the panel
// is held to the same Tm.
class PTileAmpliconSearch {
public:
    struct Window {
        // The left primer starts from `earliest` to `latest`, 0-based.
        int32_t earliest = 0;
        int32_t latest = 0;
        // The amplicon should end at or after this base, 0-based exclusive; one that does not is
        // taken only where none does.
        int32_t reach = 0;
        // The amplicon ends after this base, 0-based exclusive: one ending within the bases
        // already covered would add none and leave its neighbours apart.
        int32_t covered = -1;
        // The amplicon ends before this base, 0-based exclusive: a pair chosen again that ends
        // with or past the amplicon after it would hold that one whole.
        int32_t endsBefore = std::numeric_limits<int32_t>::max();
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

    // The pool's primers stay for the checks of the amplicons after it. The pairs passed over
    // are not taken, so that an amplicon can be chosen again.
    Outcome Find(const Window& window, int pool, const std::vector<PTilePoolSites::Pair>& passedOver = {});
    // What the primers a replacement should keep clear of (5' to 3') were kept out by.
    struct KeptClear {
        std::vector<std::string> primers;
        bool byProducts = false;
    };
    // As Find, but only pairs whose primers pass and that end at or after the window's reach, and
    // whose primers each form a dimer below the threshold, or make a product, with no more than
    // half of those to be kept clear.
    Outcome FindReaching(const Window& window, int pool, const std::vector<PTilePoolSites::Pair>& passedOver,
                         const KeptClear& keptClear);
    // Why no pair reaching the window's reach passes, whatever the pool: its primers fail the
    // criteria or lie on variable positions; none where one passes.
    std::optional<PTileDesign::GapReason> WhyNoneReaches(const Window& window);
    // A Find's verdicts on the primers of one strand that pass the criteria and suit the genomes.
    struct PoolVerdicts {
        // The primers (5' to 3') refused only for their dimers with the pool, and those refused
        // only for their products with it.
        std::vector<std::string> refused;
        std::vector<std::string> makingProducts;
        bool anyFits = false;
    };
    // The verdicts of a Find over the window, forward first; what it finds is not taken.
    std::array<PoolVerdicts, 2> VerdictsOfPool(const Window& window, int pool);
    // The design's places of the pool's primers that form a dimer below the threshold with the primer.
    std::vector<long> DimerBlockers(int pool, const std::string& primer);
    // The bases of the pool's amplicons whose primers' stray sites make a product with the
    // primer; none where a primer's own site makes one.
    std::optional<std::vector<PTilePoolSites::Owner>> ProductBlockers(int pool, const std::string& primer);
    // The bases of the pool's amplicons whose primers' sites, their own or stray ones, make a
    // product with the primer.
    std::vector<PTilePoolSites::Owner> ProductMakers(int pool, const std::string& primer);
    // The design's last amplicon is the one last found.
    void Placed(const PTileDesign& design);
    // The design's amplicon at `place` (from 0) leaves its pool, or joins it again as the one last
    // found; it may not be in its pool's worst dimer.
    void WithdrawOne(const PTileDesign& design, std::size_t place);
    void Replaced(const PTileDesign& design, std::size_t place);
    // The design's amplicon at `place`, withdrawn before, joins its pool again, the pools' dimers
    // then as `dimers` holds.
    void RejoinOne(const PTileDesign& design, std::size_t place, PTilePoolDimers::State dimers);
    // The design's amplicons from `first` on leave their pools, or join them again, the pools'
    // dimers then as `dimers` holds.
    void Withdraw(const PTileDesign& design, std::size_t first, const PTilePoolDimers::Mark& dimers);
    void Rejoin(const PTileDesign& design, std::size_t first, PTilePoolDimers::State dimers);
    // As Withdraw, the pools' members leaving by their places in the design, from the mark's on;
    // false, and nothing changed, where one of them is in a pool's worst dimer.
    bool WithdrawFrom(const PTileDesign& design, const PTileDesign::Mark& mark);
    // The design's amplicons from `first` on leave the pools' sites; their primers stay.
    void LeaveSites(const PTileDesign& design, std::size_t first);
    static PTilePoolSites::Pair PairOf(const Found& found);
    static PTilePoolSites::Pair PairOf(const PTileDesign& design, const PTileDesign::Amplicon& amplicon);
    const PTilePoolDimers& Dimers() const { return itsDimers; }

private:
    // The stretch of the reference a window's amplicons can lie on, as a design document.
    struct Stretch {
        int32_t offset = 0;
        std::unique_ptr<PPrimerDesignDoc> document;
    };

    // The pairs of one window's search at one level, in the order of their rating: those that suit
    // the genomes, and how many of these came before the first that did not.
    struct Listing {
        std::vector<Found> suited;
        std::optional<std::size_t> unsuitedAfter;
    };

    // Which primers the search pairs: each left primer starts within the window, where asked each
    // right one ends at or after the window's reach and, where the primers are judged, each
    // primer passes.
    struct Pairing {
        Window window;
        int pool = 1;
        bool judgesPrimers = true;
        bool reaches = true;
        const std::vector<PTilePoolSites::Pair>* passedOver = nullptr;
        // Primers a judged primer may not keep out, most of them, as FindReaching says.
        const KeptClear* keptClear = nullptr;
    };

    std::unique_ptr<PSearchCriteria> CriteriaAt(int level) const;
    Stretch OpenStretch(const Window& window);
    // The levels searched as the pairing asks, until a pair is taken.
    Outcome FindAmong(Stretch& stretch, const Pairing& pairing, PTileDesign::GapReason& reason);
    Listing Search(const Stretch& stretch, const Pairing& pairing, int level);
    // Forgets the verdicts of the last Find.
    void BeginFind();
    // Whether the pool's products alone keep out every primer of a strand that suits the genomes.
    bool ProductsKeepAStrandOut() const;
    bool Vetoes(const PCPrimer& primer, int32_t offset, const Pairing& pairing);
    // Whether the primer suits the genomes, keeps clear what the pairing asks, forms no dimer with
    // the pool and, as far as known, makes no product with it.
    bool Passes(const PCPrimer& primer, int32_t offset, const Pairing& pairing);
    // Of the level's pairs that leave the reference ahead clear of their sites, or of those that
    // do not, the first not passed over that fits its pool; none otherwise, the reason of the
    // refusals kept in `reason`.
    Outcome Choose(const Listing& listing, const Pairing& pairing, int level, bool clear,
                   PTileDesign::GapReason& reason);
    bool Suits(const PPair& pair, int32_t offset) const;
    PTileDesign::Primer MakePrimer(const PCPrimer& primer, int32_t offset) const;

    const PTileRequest& itsRequest;
    const PTileReference& itsReference;
    PTilePrimerCheck itsCheck;
    PTilePoolDimers itsDimers;
    PTilePoolSites itsSites;
    const PPreferences& itsPreferences;
    PTileDocHost itsHost;
    // The verdicts of Passes within one Find, by strand, start and length.
    std::map<std::tuple<bool, int32_t, int32_t>, bool> itsPasses;
    // Within one Find, by strand (forward first): whether some primer that suits the genomes was
    // judged, and whether one of those is not known to make a product with the pool.
    std::array<bool, 2> itsAnySuited{};
    std::array<bool, 2> itsAnyFreeOfProducts{};
    // Kept only while VerdictsOfPool asks.
    std::optional<std::array<PoolVerdicts, 2>> itsPoolVerdicts;
    // The reference's letters as the searches read them.
    std::string itsCoded;
    float itsReferenceTm = 0;
};
