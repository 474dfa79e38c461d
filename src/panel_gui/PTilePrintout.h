#pragma once
// A page of the Tiling Panel's printed report, drawn on the printer's port in its units: the
// title, the heading, the map in strips as the window's map draws itself, and the rows of the
// table as the window's table shows them, in columns as wide as their widest text.
#include "panel_gui/PTileReport.h"
#include "platform/toolkit/XvtTypes.h"

#include <cstddef>
#include <string>
#include <vector>

class PTileDesign;
class PTileMap;
class PTileTableSource;
struct PPrintPage;

class PTilePrintout {
public:
    // The map's strips are this many of the printer's units for one screen unit, per dot per inch.
    static constexpr double kMapScalePerDotsPerInch = 0.01;
    // The map takes at most this many strips.
    static constexpr std::size_t kMostStrips = 4;

    PTilePrintout(const PTileMap& map, const PTileTableSource& source, const PTileDesign& design,
                  std::vector<std::string> heading);

    // Draws the page (from 0); the number of pages the report has.
    std::size_t DrawPage(WINDOW port, const PPrintPage& page, std::size_t number) const;

private:
    struct Sheet;
    struct MapPlan {
        std::vector<PTileReport::Stretch> strips;
        double scale;
        long stripHeight;
    };

    // The strips that fit the first page under the heading, leaving room for a few rows.
    MapPlan PlanMap(const Sheet& sheet) const;
    // Where the table's title row stands on the first page, under the heading and the map.
    long TableTop(const Sheet& sheet) const;
    void DrawHeadingAndMap(const Sheet& sheet) const;
    // The left edge of each column from the margin: the widths of the longest texts before it
    // and the gaps that spread them over the printable width.
    std::vector<long> ColumnEdges(WINDOW port, double letter, long printable) const;
    void DrawRows(const Sheet& sheet, long top, const PTileReport::Page& rows) const;

    const PTileMap& map;
    const PTileDesign& design;
    std::vector<std::string> heading;
    std::vector<std::string> titles;
    // The table's texts, a row of cells for each of its rows.
    std::vector<std::vector<std::string>> rows;
};
