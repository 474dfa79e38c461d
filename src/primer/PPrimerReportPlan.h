#pragma once

#include <array>
#include <cstddef>
#include <vector>

// Where everything of a printed primer analysis report stands, page by page: the primer blocks,
// the properties table, the section headings and every secondary structure. Positions are
// baselines in the printer's units. Nothing is ever cut at a page's bottom or left out: a part
// that does not fit below what a page holds starts the next page, and every page takes at
// least one part, so the report always moves on and has as many pages as it needs.
class PPrimerReportPlan {
public:
    enum class Primers { kSense, kAntisense, kPair };
    // Places of the sense and anti-sense primer, then the pair's.
    enum Owner { kSenseOwner, kAntisenseOwner, kPairOwner };
    // Structure kinds; the pair has only cross dimers.
    static constexpr int kCrossDimerKind = 3;

    enum class Part {
        kSenseBlock,
        kAntisenseBlock,
        kProperties,
        // Of a pair on an alignment: the product size of the aligned sequences `index` to
        // `index + kind - 1`, under the table's title and heads.
        kProductSizes,
        kHeading,
        kStructure,
        // A list without structures: its one none-found line.
        kNoneFound,
        // Listing all, a pair without cross dimers: the line that ends the report.
        kNoCrossDimers,
    };

    struct Element {
        Part part = Part::kSenseBlock;
        double y = 0;
        Owner owner = kSenseOwner;
        int kind = 0;
        std::size_t index = 0;
    };
    using Page = std::vector<Element>;

    struct Geometry {
        // The page's top margin and the lowest baseline allowed.
        double top = 0;
        double bottom = 0;
        double lineHeight = 1;
    };

    // How many hairpins, dimers and false priming sites each primer has, and cross dimers.
    struct Counts {
        std::array<std::size_t, 3> sense{};
        std::array<std::size_t, 3> antisense{};
        std::size_t crossDimers = 0;
    };

    // alignedRows: the number of aligned sequences when the primers stand on an alignment's
    // consensus, else 0.
    PPrimerReportPlan(Primers primers, bool all, const Counts& counts, const Geometry& geometry,
                      std::size_t alignedRows = 0);

    std::size_t GetPageCount() const { return pages.size(); }
    // An index beyond the last page gives an empty page.
    const Page& GetPage(std::size_t index) const;

    // Lines a structure needs from its first line down before one is begun.
    static constexpr int kItemRoom = 6;
    // From the table's top to its first row, and from row to row.
    double ProductHeadHeight() const;
    double ProductRowHeight() const;

private:
    void PlaceBlock(Part part, double before, double extent, double after);
    void PlaceProductSizes(std::size_t rows);
    void PlaceSection(Owner owner, const std::array<std::size_t, 3>& lists);
    void PlaceCrossDimers(std::size_t count);
    void PlaceItem(Element element, bool lastOfList, bool blankAfterList);
    void Heading(Owner owner);
    void StartPage();
    void Add(Element element);
    bool Full() const { return y + 1 > geometry.bottom; }
    bool NoRoomForItem() const { return y + kItemRoom * geometry.lineHeight > geometry.bottom; }

    bool all;
    Geometry geometry;
    std::vector<Page> pages;
    double y = 0;
    bool pageHasContent = false;
};
