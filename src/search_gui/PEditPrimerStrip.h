#pragma once
// The template under the Edit Primer window's DNA line: bars over the columns where the primer
// pairs with the template, the template stretch between its end labels, its translation, a
// ruler and the base numbers. Everything is state, drawn in the paint; column k of every row
// stands under column k of the DNA line.
#include "platform/classlib/PWR_CSubview.h"

#include <cstdint>
#include <string>
#include <vector>

class PEditPrimerStrip : public PWR_CSubview {
public:
    struct Content {
        // The strand the primer pairs with, from the primer's position.
        std::string templateRow;
        std::string translationRow;
        std::string numberRow;
        // The template's user numbers of the stretch's columns, for the ruler.
        long firstNumber = 1;
        long firstBaseNumber = 1;
        // The columns that get a bar.
        std::vector<std::int32_t> matchColumns;
        // A sense primer pairs with the anti-sense strand.
        bool sensePrimer = true;
    };

    // letterLeft: the window x of the DNA line's first letter.
    PEditPrimerStrip(PWR_CSubview* enclosure, const PWR_CRect& region, int letterLeft);

    void SetContent(Content content);
    void SetMatchColumns(std::vector<std::int32_t> columns);
    const Content& GetContent() const { return content; }
    void Draw(const PWR_CRect& clip) override;

    // The columns whose template base equals the primer's letter, a plain base, for the
    // columns that the line shows.
    static std::vector<std::int32_t> MatchColumns(const std::string& strand, std::int32_t position,
                                                  const std::string& primer, std::int32_t visibleColumns);
    static UNITS NeededHeight();

private:
    void DrawRows(WINDOW port) const;
    void DrawRuler(WINDOW port) const;

    Content content;
    int letterLeft;
};
